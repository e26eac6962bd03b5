// The placements of the position sweep that govern some beam beyond the
// five families, made into cases like the families' own: numbered on from
// the run's last case, with wheel lines, fractions, P-loads and card
// entries on the run's load basis, the loads the sweep found them with, so
// that the card file and the page show them as ordinary cases and each
// card reproduces the P-load it was kept for.
#pragma once

#include "model/run_results.hpp"
#include "analysis/sweep/position_sweep.hpp"
#include "analysis/basis/load_basis.hpp"
#include "model/envelope.hpp"

namespace pierlive {

// The sweep exceeds the families by more than this share: the beam is marked.
inline constexpr double kMarkedExcess = 0.01;

// sweep / family, or NaN when the families leave the beam unloaded.
double sweep_ratio(float family, float sweep);
bool sweep_marked(float family, float sweep);

// The placements that raise some beam's card entry (thousandths of its
// P-load) above that of every family case, each once, in beam order.
struct GoverningPlacements {
  std::int32_t count = 0;
  Row<SweepPlacement, kMaxBeams> at{};
  Row<std::int32_t, kMaxBeams> of_beam{};  // the placement k governing beam i; 0 where the families hold
};
GoverningPlacements governing_beyond_families(const SweepResult& sweep, const Envelope& families);

struct GoverningCases {
  LoadBasis basis;                  // the basis of the sweep and of the cases' P-loads
  GoverningPlacements placements;
  std::int32_t count = 0;           // = placements.count
  Row<CaseRecord, kMaxBeams> cases{};  // cases(k): placement k
  Row<std::int32_t, kMaxBeams> number{};  // its case number among the further cases; 0: not kept (the list full)
};

// `sweep` is the sweep on `basis`; `families` the envelope of the feasible
// family cases on that basis, which a placement must beat to govern.
void make_governing_cases(const RunResults& results, const SweepDeck& sd, const LoadBasis& basis,
                          const SweepResult& sweep, const Envelope& families, GoverningCases& out);

}  // namespace pierlive
