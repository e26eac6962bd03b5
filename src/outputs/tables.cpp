// The envelope table: per beam the largest and smallest P-load and the cases
// that reach the largest.
#include "outputs/tables.hpp"

#include <fmt/core.h>

#include "outputs/sweep/sweep_table.hpp"

namespace pierlive {

void append_envelope_table(std::string& out, const Envelope& envelope, const LoadBasis& basis) {
  auto to = std::back_inserter(out);
  // The title, then the basis the loads stand on, as every table has them.
  fmt::format_to(to, " ENVELOPE OF THE FEASIBLE CASES\n{}\n", basis_line(basis));
  fmt::format_to(to, " BEAM   LARGEST P-LOAD   SMALLEST P-LOAD   GOVERNING CASES\n");
  for (int i = 1; i <= envelope.beams; ++i) {
    const BeamEnvelope& b = envelope.beam(i);
    fmt::format_to(to, " {:4d}   {:14.3f}   {:15.3f}  ", i, b.largest, b.smallest);
    for (int k = 1; k <= b.governing_count; ++k) fmt::format_to(to, " {}", b.governing(k));
    out.push_back('\n');
  }
}

}  // namespace pierlive
