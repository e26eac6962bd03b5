// A governing placement becomes a case: the same lever rule as the cases
// gives its fractions, the wheel-line reaction its P-loads, and the column
// faces on the square section its card entries.
#include "sweep/governing_cases.hpp"

#include "outputs/envelope.hpp"
#include "run/single_precision.hpp"
#include "summary/pier_cards.hpp"

namespace pierlive {

void make_governing_cases(const RunResults& results, const SweepDeck& sd, const SweepResult& report_sweep,
                          GoverningCases& out) {
  out = GoverningCases{};
  const Envelope families = compute_envelope(results.table, results.deck.NBEAM);
  const GoverningPlacements found = governing_beyond_families(report_sweep, families);
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(results.deck, FACE);
  for (int k = 1; k <= found.count; ++k) {
    const SweepPlacement& at = found.at(k);
    CaseRecord& kept = out.cases(out.count + 1);
    kept.family = Family::Sweep;
    kept.trucks = at.trucks;
    kept.wheel_lines = deck_wheels(sd, at, kept.wheels);
    sweep_fractions(sd, LeverRule::Cases, at.layout, at.trucks, at.wheels, kept.fractions);
    // The beam's P-load: its wheel fraction times the wheel-line reaction.
    for (int i = 1; i <= sd.NBEAM; ++i) kept.p_loads(i) = single(static_cast<double>(kept.fractions(i)) * sd.FORCE);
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

}  // namespace pierlive
