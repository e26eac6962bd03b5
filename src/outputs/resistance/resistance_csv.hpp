// The verdict's columns of the design CSV: per row the resistance of each
// face and in shear, the largest ratio of its checks with its verdict, and
// its lowest rating factors, empty where the row has none.
#pragma once

#include <string>

#include "analysis/resistance/resistance.hpp"

namespace pierlive {

// ",Mr+,Mr-,Vr,..." after the design CSV's own header.
std::string resistance_csv_header(const ResistanceFindings& r);
// The fields of row `row` (in the design's order: its sections, then its
// station actions), each after a comma.
std::string resistance_csv_fields(const ResistanceFindings& r, std::size_t row);

}  // namespace pierlive
