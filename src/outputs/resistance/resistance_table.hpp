// The verdict as tables for standard output, after the design forces:
// `CAP RESISTANCE AND CHECKS` (the inputs, the verdict and the D-regions
// first, then per section of the cap its resistance and the ratio of each
// check, then the governing ratio of each check over the sections and
// stations) and `LOAD RATING (LRFR)` (the lowest rating factor first, then
// per section its rating factors at inventory and operating level).
#pragma once

#include <string>

#include "analysis/resistance/resistance.hpp"

namespace pierlive {

// The summary lines an engineer reads first: "VERDICT: ...", then
// "D-REGIONS: ..." where there are any.
std::string verdict_lines(const ResistanceFindings& r, const DesignFindings& design);
// "LOWEST RATING FACTOR: ...", and the D-regions' lowest shear rating apart.
std::string rating_lines(const ResistanceFindings& r, const DesignFindings& design);
// A bar layout as it is written: "8#9", "2#5@6".
std::string bars_text(const BarLayer& bars);
std::string stirrups_text(const Stirrups& stirrups);

// `NCASE` numbers the further cases.
void append_resistance_tables(std::string& out, const ResistanceFindings& r, const DesignFindings& design, int NCASE);

}  // namespace pierlive
