// The cap analysis of a run and its governing placements as cases. A
// placement is found on the statics rule with presence factors; its case is
// stated as the report states every case (the lever rule of the cases,
// unfactored), so that its cards read like the families' cards.
#include "analysis/cap/cap_cases.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cases/case_engine.hpp"
#include "model/pier_geometry.hpp"
#include "model/single_precision.hpp"

namespace pierlive {
namespace {

bool same_placement(const CapPlacement& a, const CapPlacement& b) {
  if (a.trucks != b.trucks) return false;
  for (int k = 1; k <= 2 * a.trucks; ++k) {
    if (a.wheels(k) != b.wheels(k)) return false;
  }
  return true;
}

}  // namespace

void analyse_cap_for_run(const RunResults& results, const LoadBasis& basis, const SideCases& side,
                         const Row<bool, kMaxCases>& feasible, CapAnalysis& out, const FrameParameters& support) {
  out.basis = basis;
  build_cap_model(results.deck, results.table.BEAMX, support, out.model);
  prepare_cap_search(results.deck, results.table.BEAMX, out.search_deck);
  out.families = side;
  cap_case_envelope(out.model, side.factored, side.count, feasible, out.family_envelope);
  // The exact search shares wheel lines by statics, whatever the lever rule
  // of the families: its placements stand anywhere, and a wheel line beyond
  // an outer beam is then carried as the cap carries it. It is compared with
  // the families' own wheel lines on the same rule and factors.
  cap_search(out.model, out.search_deck, basis.presence, out.search);
  const LoadBasis statics{LeverRule::Statics, basis.presence};
  if (basis.rule == LeverRule::Statics) {
    out.families_on_statics = side;
    out.comparison_envelope = out.family_envelope;
  } else {
    side_cases(results.table, results.deck, statics, out.families_on_statics);
    cap_case_envelope(out.model, out.families_on_statics.factored, out.families_on_statics.count, feasible,
                      out.comparison_envelope);
  }
  compare_with_families(out.comparison_envelope, out.search);
  column_forces(out.model, out.search, out.columns);
}

double beyond_share(const CapExtreme& e, bool smallest) {
  if (!e.beyond) return 0;
  // The excess in the extreme's own direction, over the families' magnitude.
  const double excess = smallest ? e.families.value - e.value : e.value - e.families.value;
  const double base = std::abs(e.families.value);
  return base > 0 ? excess / base : std::numeric_limits<double>::infinity();
}

void make_cap_cases(const RunResults& results, const CapAnalysis& analysis, int first_number, CapCases& out) {
  out.count = 0;
  out.first_number = first_number;
  const CapSearchResult& search = analysis.search;
  for (int a = 1; a <= search.actions; ++a) out.largest_case(a) = out.smallest_case(a) = 0;

  // Each placement beyond the families once, with the largest share it
  // beats them by over the actions it governs.
  for (int a = 1; a <= search.actions; ++a) {
    for (int side = 0; side < 2; ++side) {
      const CapExtreme& e = side == 0 ? search.action(a).largest : search.action(a).smallest;
      if (!e.found || !e.beyond) continue;
      int k = 1;
      while (k <= out.count && !same_placement(out.at(k), e.at)) ++k;
      if (k > out.count) {
        out.at(++out.count) = e.at;
        out.share(k) = 0;
      }
      out.share(k) = std::max(out.share(k), beyond_share(e, side == 1));
      (side == 0 ? out.largest_case(a) : out.smallest_case(a)) = k;
    }
  }

  // The most important first: by share, descending; equal shares keep the
  // order of the actions (a stable sort of the case numbers).
  std::array<std::int32_t, kMaxCapCases> order{};
  for (int k = 1; k <= out.count; ++k) order[static_cast<std::size_t>(k - 1)] = k;
  std::stable_sort(order.begin(), order.begin() + out.count,
                   [&](std::int32_t x, std::int32_t y) { return out.share(x) > out.share(y); });
  std::array<std::int32_t, kMaxCapCases + 1> renumber{};
  Row<CapPlacement, kMaxCapCases> at = out.at;
  Row<double, kMaxCapCases> share = out.share;
  for (int j = 1; j <= out.count; ++j) {
    const int k = order[static_cast<std::size_t>(j - 1)];
    renumber[static_cast<std::size_t>(k)] = j;
    out.at(j) = at(k);
    out.share(j) = share(k);
  }
  for (int a = 1; a <= search.actions; ++a) {
    out.largest_case(a) = renumber[static_cast<std::size_t>(out.largest_case(a))];
    out.smallest_case(a) = renumber[static_cast<std::size_t>(out.smallest_case(a))];
  }

  // Each placement as a case on the report's rule, unfactored.
  const Deck& deck = results.deck;
  const int beams = std::clamp(deck.NBEAM, 0, kMaxBeams);
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(deck, FACE);
  for (int j = 1; j <= out.count; ++j) {
    const CapPlacement& p = out.at(j);
    CaseRecord& kept = out.cases(j);
    kept = CaseRecord{};
    kept.family = Family::Cap;
    kept.trucks = p.trucks;
    kept.wheel_lines = 2 * p.trucks;
    kept.wheels = p.wheels;
    lever_fractions(p.trucks, p.wheels, results.table.BEAMX, deck.D, beams, kept.fractions);
    // The beam's P-load: its wheel fraction times the wheel-line reaction.
    for (int i = 1; i <= beams; ++i) kept.p_loads(i) = single(static_cast<double>(kept.fractions(i)) * deck.FORCE);
    kept.fraction_sum = fraction_sum(kept.fractions, beams);
    kept.entries = card_entries(deck, FACE, kept.p_loads, kept.card);
  }
}

}  // namespace pierlive
