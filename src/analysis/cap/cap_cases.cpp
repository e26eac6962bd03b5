// The cap search's governing placements as cases, each with the P-loads the
// search found it with, so that its cards carry the values it governs.
#include "analysis/cap/cap_cases.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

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

double beyond_share(const CapExtreme& e, bool smallest, double magnitude) {
  if (!e.beyond) return 0;
  // The excess in the extreme's own direction, over the families' magnitude.
  const double excess = smallest ? e.families.value - e.value : e.value - e.families.value;
  const double base = std::abs(e.families.value);
  return base > kNoFamiliesShare * magnitude ? excess / base : std::numeric_limits<double>::infinity();
}

void make_cap_cases(const RunResults& results, const CapAnalysis& analysis, CapCases& out) {
  out.count = 0;
  out.added = 0;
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
      const CapActionSearch& both = search.action(a);
      const double magnitude = std::max(std::abs(both.largest.value), std::abs(both.smallest.value));
      out.share(k) = std::max(out.share(k), beyond_share(e, side == 1, magnitude));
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

  // Each placement as a case with the search's own loads: the fractions on
  // the search's rule, the P-loads as the search stated them (presence
  // factor included), the card entries from those P-loads.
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
    share_fractions(analysis.search_deck.rule, kept.wheel_lines, p.wheels, results.table.BEAMX, beams,
                    kept.fractions);
    kept.p_loads = p.p_loads;
    kept.fraction_sum = fraction_sum(kept.fractions, beams);
    kept.entries = card_entries(deck, FACE, kept.p_loads, kept.card);
    // Both lines' loads as the search found them, both on the cards.
    const AheadLine& ahead = analysis.search_deck.ahead;
    if (ahead.on()) {
      kept.ahead_beams = ahead.beams;
      share_fractions(analysis.search_deck.rule, kept.wheel_lines, p.wheels, ahead.beam_x, ahead.beams,
                      kept.ahead_fractions);
      kept.ahead_p_loads = p.ahead_p_loads;
      kept.entries =
          two_line_entries(deck, FACE, kept.p_loads, ahead.beams, ahead.beam_x, kept.ahead_p_loads, kept.card);
    }
  }
}

}  // namespace pierlive
