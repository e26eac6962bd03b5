// The page's section of the verdict: a figure of the cap over three
// diagrams along it, the Strength I moment envelope with the resistances
// Mr+ and -Mr- as step lines following the bar zones, the Strength I shear
// envelope with +/- phi Vn, and the inventory and operating rating factors;
// the D-regions shaded, every ratio above 1 and rating factor below 1
// marked; then the verdict's lines and the table of the sections.
#pragma once

#include <string>

#include "analysis/findings.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// The section id="resistance" of the page.
void append_resistance_section(std::string& out, const RunResults& results, const Findings& findings);

}  // namespace pierlive
