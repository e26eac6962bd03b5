// A governing placement becomes a case on the run's load basis: the
// basis's lever rule gives its fractions, the wheel-line reaction and the
// presence factor its P-loads (as the sweep found them), and the column
// faces on the square section its card entries.
#include "analysis/sweep/governing_cases.hpp"

#include <cmath>

#include "model/envelope.hpp"
#include "model/single_precision.hpp"
#include "model/pier_geometry.hpp"

namespace pierlive {

namespace {

bool same_placement(const SweepPlacement& a, const SweepPlacement& b) {
  if (a.layout != b.layout || a.approach != b.approach || a.trucks != b.trucks) return false;
  for (int k = 1; k <= 2 * a.trucks; ++k) {
    if (a.wheels(k) != b.wheels(k)) return false;
  }
  return true;
}

}  // namespace

void make_governing_cases(const RunResults& results, const SweepDeck& sd, const LoadBasis& basis,
                          const SweepResult& sweep, const Envelope& families, GoverningCases& out) {
  out = GoverningCases{};
  out.basis = basis;
  const GoverningPlacements found = governing_beyond_families(sweep, families);
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(results.deck, FACE);
  for (int k = 1; k <= found.count; ++k) {
    const SweepPlacement& at = found.at(k);
    CaseRecord& kept = out.cases(out.count + 1);
    kept.family = Family::Sweep;
    kept.trucks = at.trucks;
    kept.wheel_lines = deck_wheels(sd, at, kept.wheels);
    sweep_fractions(sd, basis.rule, at.layout, at.trucks, at.wheels, kept.fractions);
    // The beam's P-load: its wheel fraction times the wheel-line reaction,
    // times the presence factor of the truck count when the basis has them,
    // each product kept as a float, as the sweep states it.
    const float factor = basis.presence.of(at.trucks);
    for (int i = 1; i <= sd.NBEAM; ++i) {
      const float p = single(static_cast<double>(kept.fractions(i)) * sd.FORCE);
      kept.p_loads(i) = basis.presence.any() ? single(static_cast<double>(p) * factor) : p;
    }

    kept.fraction_sum = fraction_sum(kept.fractions, sd.NBEAM);
    kept.entries = card_entries(results.deck, FACE, kept.p_loads, kept.card);

    // A one-sided limit is drawn and carded a hundredth inside, where the
    // load is a little less: the placement is kept only where its card
    // still raises a beam it governs above the families.
    bool raises = false;
    for (int i = 1; i <= sd.NBEAM; ++i) {
      raises = raises || (found.of_beam(i) == k &&
                          card_thousandths(kept.p_loads(i)) > card_thousandths(families.beam(i).largest));
    }
    if (!raises) continue;
    ++out.count;
    out.placements.at(out.count) = at;
    for (int i = 1; i <= sd.NBEAM; ++i) {
      if (found.of_beam(i) == k) out.placements.of_beam(i) = out.count;
    }
  }
  out.placements.count = out.count;
}

double sweep_ratio(float family, float sweep) {
  return family > 0 ? static_cast<double>(sweep) / family : std::nan("");
}

bool sweep_marked(float family, float sweep) {
  return family > 0 ? sweep > family * (1.0 + kMarkedExcess) : sweep > 0;
}

GoverningPlacements governing_beyond_families(const SweepResult& sweep, const Envelope& families) {
  GoverningPlacements g;
  for (int i = 1; i <= sweep.beams; ++i) {
    const BeamSweep& s = sweep.beam(i);
    if (!s.found || card_thousandths(s.largest) <= card_thousandths(families.beam(i).largest)) continue;
    int k = 1;
    while (k <= g.count && !same_placement(g.at(k), s.at)) ++k;
    if (k > g.count) g.at(++g.count) = s.at;
    g.of_beam(i) = k;
  }
  return g;
}

}  // namespace pierlive
