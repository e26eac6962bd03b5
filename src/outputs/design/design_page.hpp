// The design forces on the page: a figure of the cap (the cap line, the
// columns with their faces, the beams) over the moment and shear envelopes
// of Strength I and Service I along the whole cap, from the stations, each
// with its scale and a legend, the critical Strength I values labelled with
// their live load's case; then the design table.
#pragma once

#include <string>

#include "analysis/findings.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// The section id="design" of the page; one line when the cap has no actions.
void append_design_section(std::string& out, const RunResults& results, const Findings& findings);

}  // namespace pierlive
