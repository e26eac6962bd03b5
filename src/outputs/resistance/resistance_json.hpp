// The JSON's "resistance" and "rating" members: the inputs (concrete,
// steel, bars, stirrups, zones, factors) and the section's properties; per
// section and station of the cap its bars, the resistance of each face, the
// shear resistance under each Strength I extreme, the crack control and each
// check's ratio and verdict; the governing item of each check and the
// verdict; and, for the rating, each rated action's factors with the lowest.
// Null when the run was not asked for them.
#pragma once

#include "analysis/findings.hpp"
#include "outputs/text/json_text.hpp"

namespace pierlive {

// `NCASE` numbers the further cases.
void append_resistance_json(JsonText& json, const Findings& findings, int NCASE);

}  // namespace pierlive
