// The envelope is read off the P-loads the cases already hold; a tie for the
// largest (equal single-precision values) lists every case that reaches it.
// An infeasible case never governs: it is listed apart where it would have.
#include "model/envelope.hpp"

#include <algorithm>

namespace pierlive {

Envelope compute_envelope(const CaseTable& table, int NBEAM, const CaseProblemList& problems) {
  return compute_envelope(table.PCASE, table.NCASE, NBEAM, problems);
}

Envelope compute_envelope(const Table<float, kMaxBeams, kMaxCases>& loads, int NCASE, int NBEAM,
                          const CaseProblemList& problems) {
  Envelope envelope;
  if (NCASE <= 0) return envelope;
  envelope.beams = std::clamp(NBEAM, 0, kMaxBeams);
  const int cases = std::min(NCASE, kMaxCases);
  for (int i = 1; i <= envelope.beams; ++i) {
    BeamEnvelope& b = envelope.beam(i);
    bool first = true;
    for (int c = 1; c <= cases; ++c) {
      if (!problems(c).feasible()) continue;
      const float p = loads(i, c);
      b.largest = first ? p : std::max(b.largest, p);
      b.smallest = first ? p : std::min(b.smallest, p);
      first = false;
    }
    for (int c = 1; c <= cases; ++c) {
      const float p = loads(i, c);
      if (!problems(c).feasible()) {
        if (p > b.largest) {
          b.exceeded_by(++b.exceeded_count) = c;
          b.exceeded_value(b.exceeded_count) = p;
        }
      } else if (p == b.largest) {
        b.governing(++b.governing_count) = c;
      }
    }
  }
  return envelope;
}

}  // namespace pierlive
