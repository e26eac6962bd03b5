// The pier cap's actions as a plain-text table for standard output: per
// action the families' largest and smallest with the cases reaching them,
// the exact governing placement of each (truck count and wheel lines), and
// their ratio, with a mark where the placement goes more than 1% past the
// families; then a line counting those marks.
#pragma once

#include <string>

#include "analysis/cap/cap_search.hpp"

namespace pierlive {

void append_cap_table(std::string& out, const CapAnalysis& analysis);

}  // namespace pierlive
