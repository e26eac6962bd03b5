// The tables a run may show on standard output: the envelope of the cases.
#pragma once

#include <string>

#include "model/envelope.hpp"

namespace pierlive {

// The envelope as a short table for standard output.
void append_envelope_table(std::string& out, const Envelope& envelope);

}  // namespace pierlive
