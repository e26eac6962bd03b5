// The case table for spreadsheets and data frames: RFC 4180 text with one
// header row, then one row per case and beam.
#pragma once

#include <string>

#include "analysis/findings.hpp"

namespace pierlive {

inline constexpr std::string_view kCsvHeader = "case,family,trucks,beam,beam_position,fraction,p_load,feasible";

// Each case's fractions and P-loads as `side` states them: on the side
// outputs' lever rule.
void append_case_csv(std::string& out, const RunResults& results, const Findings& findings);

}  // namespace pierlive
