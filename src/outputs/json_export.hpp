// The whole run as one JSON document ("format": "pierlive/1"): the deck as
// read, the derived quantities, every case and the envelope; the basis the
// side outputs state their P-loads on, and the position sweep when run.
#pragma once

#include <string>

#include "analysis/findings.hpp"

#include <string>


namespace pierlive {

// The document of a run and its findings: every case on the findings' basis,
// the envelope, the basis itself and the sweep when it was run.
void append_run_json(std::string& out, const RunResults& results, const Findings& findings);

}  // namespace pierlive
