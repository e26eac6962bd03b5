// The design forces as CSV, for a spreadsheet or a plot: one row per
// section of the cap and per station action (x, where, action, kind, DC,
// DW, LL largest and smallest, each combination's largest and smallest).
#pragma once

#include <string>

#include "analysis/design/design_forces.hpp"
#include "analysis/resistance/resistance.hpp"

namespace pierlive {

// With `verdict` on, each row gains the verdict's columns
// (outputs/resistance/resistance_csv.hpp).
void append_design_csv(std::string& out, const DesignFindings& design, const ResistanceFindings* verdict = nullptr);

}  // namespace pierlive
