// The pier cap in the run's JSON: the member "cap" (null unless the cap was
// asked for) with the model, its sections, the influence coefficients, each
// family case's actions, the envelope over the feasible cases and the exact
// governing placements; and, in each cap case of "cases", the actions it
// governs.
#pragma once

#include "analysis/findings.hpp"
#include "outputs/text/json_text.hpp"

namespace pierlive {

void cap_json(JsonText& json, const Findings& findings);

// Within the object of case number `c`: "governs", the actions a cap case
// governs beyond the families; nothing for any other case.
void cap_case_json(JsonText& json, const Findings& findings, int c);

}  // namespace pierlive
