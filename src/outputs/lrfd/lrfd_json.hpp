// The JSON's "lrfd" member: the loads the LRFD loading used, the design
// lanes, and every action's LRFD largest and smallest with its bound, lanes
// loaded, placement and further case, beside the families' value; null when
// the run was not asked for it.
#pragma once

#include "analysis/findings.hpp"
#include "outputs/text/json_text.hpp"

namespace pierlive {

// `NCASE` numbers the further cases.
void append_lrfd_json(JsonText& json, const Findings& findings, int NCASE);

}  // namespace pierlive
