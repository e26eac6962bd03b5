// The pier cap on the page: a figure of the cap to the scale of the case
// figures (the cap, the columns with their faces, the beams) over a moment
// diagram and a shear diagram, each with its scale and a legend: the
// families' envelope, the exact extremes and, with the LRFD loading, its
// envelope, every extreme labelled with its value and its case; then a
// table of every action.
#pragma once

#include <string>

#include "analysis/findings.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// The section id="cap" of the page; one line when the cap has no actions.
void append_cap_section(std::string& out, const RunResults& results, const Findings& findings);

// The cap actions of family case `c` on the findings' basis, as a table
// for the case's figure: a row of names over a row of values for each kind
// (reactions, face moments, beam moments, shears), ten to a row at most.
void append_case_cap_actions(std::string& out, const Findings& findings, int c);

}  // namespace pierlive
