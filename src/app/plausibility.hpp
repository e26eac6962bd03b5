// Plausibility warnings of a deck the program accepts: its width, beams or
// columns outside it, a roadway without a design lane, and (from the command
// line) the report's cases that lose wheel lines beyond an outer beam. They
// join the run's warnings (model/run_warnings.hpp) and change nothing else.
#pragma once

#include "model/run_results.hpp"
#include "model/run_warnings.hpp"

namespace pierlive {

// A deck narrower than 6 ft or wider than 300 ft; a beam or a column centre
// outside the deck, 0 to WIDTH; a roadway narrower than one 12-ft lane
// (NLANE 0). For a deck read whole, its beams and columns placed. The first
// of these warnings that WIDTH read with implied decimals explains ends with
// its note from `implied`, in brackets; a field read so is no doubt by
// itself.
void add_deck_warnings(const RunResults& results, const ImpliedFields& implied, RunWarnings& warnings);

// The report's cases whose fractions add up to less than their wheel lines
// (a wheel line beyond an outer beam, which the rule of the cases gives to
// that beam whole, and a second one there): one line with their count and
// the largest shortfall of a beam's P-load against the statics rule.
void add_lost_wheel_lines_warning(const RunResults& results, RunWarnings& warnings);

}  // namespace pierlive
