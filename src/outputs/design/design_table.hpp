// The design forces as a table for standard output: a header naming every
// load and factor used, then per section of the cap (each reaction, column
// face, column centre and beam, each face shear) the DC, DW and LL effects,
// each combination's largest and smallest, the live load's further case and
// the actions concurrent with the first combination's extremes.
#pragma once

#include <string>

#include "analysis/design/design_forces.hpp"

namespace pierlive {

// The lines naming the loads, the cap's weight and every combination's
// factors, as the table, the CSV and the page head them.
std::string design_loads_text(const DesignFindings& design);

// `NCASE` numbers the further cases.
void append_design_table(std::string& out, const DesignFindings& design, int NCASE);

}  // namespace pierlive
