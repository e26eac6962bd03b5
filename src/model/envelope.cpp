// The envelope is read off the P-loads the cases already hold; a tie for the
// largest (equal single-precision values) lists every case that reaches it.
#include "model/envelope.hpp"

#include <algorithm>

namespace pierlive {

Envelope compute_envelope(const CaseTable& table, int NBEAM) {
  return compute_envelope(table.PCASE, table.NCASE, NBEAM);
}

Envelope compute_envelope(const Table<float, kMaxBeams, kMaxCases>& loads, int NCASE, int NBEAM) {
  Envelope envelope;
  if (NCASE <= 0) return envelope;
  envelope.beams = std::clamp(NBEAM, 0, kMaxBeams);
  const int cases = std::min(NCASE, kMaxCases);
  for (int i = 1; i <= envelope.beams; ++i) {
    BeamEnvelope& b = envelope.beam(i);
    b.largest = b.smallest = loads(i, 1);
    for (int c = 2; c <= cases; ++c) {
      const float p = loads(i, c);
      b.largest = std::max(b.largest, p);
      b.smallest = std::min(b.smallest, p);
    }
    for (int c = 1; c <= cases; ++c) {
      if (loads(i, c) == b.largest) b.governing(++b.governing_count) = c;
    }
  }
  return envelope;
}

}  // namespace pierlive
