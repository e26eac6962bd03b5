// The envelope is read off the P-loads the cases already hold; a tie for the
// largest (equal single-precision values) lists every case that reaches it.
#include "outputs/envelope.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace pierlive {

// Reads the envelope from the P-loads the table already holds, with the table's own case count.
Envelope compute_envelope(const CaseTable& table, int NBEAM) {
  return compute_envelope(table.PCASE, table.NCASE, NBEAM);
}

Envelope compute_envelope(const Table<float, kMaxBeams, kMaxCases>& loads, int NCASE, int NBEAM) {
  Envelope envelope;
  // With no cases the envelope is returned as default-constructed, before any beam count is set.
  if (NCASE <= 0) return envelope;
  envelope.beams = std::clamp(NBEAM, 0, kMaxBeams);
  // Cases are capped at kMaxCases and beams clamped to 0 through kMaxBeams, so every index stays
  // inside the table.
  const int cases = std::min(NCASE, kMaxCases);
  for (int i = 1; i <= envelope.beams; ++i) {
    BeamEnvelope& b = envelope.beam(i);
    // Both extremes start from case 1, so no sentinel value is needed.
    b.largest = b.smallest = loads(i, 1);
    for (int c = 2; c <= cases; ++c) {
      const float p = loads(i, c);
      b.largest = std::max(b.largest, p);
      b.smallest = std::min(b.smallest, p);
    }
    // A second pass lists every case equal to the largest; the exact float comparison makes equal
    // single-precision values tie, and they are listed in case order.
    for (int c = 1; c <= cases; ++c) {
      if (loads(i, c) == b.largest) b.governing(++b.governing_count) = c;
    }
  }
  return envelope;
}

void append_envelope_table(std::string& out, const Envelope& envelope) {
  auto to = std::back_inserter(out);
  fmt::format_to(to, " BEAM   LARGEST P-LOAD   SMALLEST P-LOAD   GOVERNING CASES\n");
  for (int i = 1; i <= envelope.beams; ++i) {
    const BeamEnvelope& b = envelope.beam(i);
    fmt::format_to(to, " {:4d}   {:14.3f}   {:15.3f}  ", i, b.largest, b.smallest);
    for (int k = 1; k <= b.governing_count; ++k) fmt::format_to(to, " {}", b.governing(k));
    out.push_back('\n');
  }
}

}  // namespace pierlive
