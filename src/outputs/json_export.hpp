// The whole run as one JSON document ("format": "pierlive/1"): the deck as
// read, the derived quantities, every case and the envelope.
#pragma once

#include <string>

#include "outputs/envelope.hpp"
#include "run/run_results.hpp"

namespace pierlive {

void append_run_json(std::string& out, const RunResults& results, const Envelope& envelope);

}  // namespace pierlive
