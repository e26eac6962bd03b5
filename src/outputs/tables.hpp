// The tables a run may show on standard output: the envelope of the cases.
#pragma once

#include <string>

#include "analysis/basis/load_basis.hpp"
#include "model/envelope.hpp"

namespace pierlive {

// The envelope as a short table for standard output: a title, the line
// naming `basis`, then one line per beam.
void append_envelope_table(std::string& out, const Envelope& envelope, const LoadBasis& basis);

}  // namespace pierlive
