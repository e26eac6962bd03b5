// The exact search for the governing truck placement of each cap action:
// candidate positions from the anchors, each truck's beam shares there, a
// dynamic programme over the candidates per action and extreme, and the
// comparison with the family cases.
#include "analysis/cap/cap_search.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "model/single_precision.hpp"

namespace pierlive {
namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

// One wheel line's shares on the search's rule, in double precision, as
// share_fractions works them before it rounds.
void add_wheel_share(const CapSearchDeck& sd, const BeamList& BEAMX, int beams, double w, TruckShare& share) {
  const WheelShare one = wheel_line_share(sd.rule, w, BEAMX, beams);
  for (int t = 0; t < one.terms; ++t) {
    share.beam[static_cast<std::size_t>(share.terms)] = one.beam[t];
    share.fraction[static_cast<std::size_t>(share.terms)] = one.fraction[t];
    ++share.terms;
  }
}

// The placement of the trucks a choice names, its P-loads and its value.
void restate(const CapModel& model, const CapSearchDeck& sd, const PresenceFactors& presence, const PitchChoice& pick,
             int n, int a, CapExtreme& out) {
  CapPlacement& at = out.at;
  at.trucks = n;
  at.wheels.clear();
  for (int k = 1; k <= n; ++k) {
    const double t = sd.position(pick.chosen(k, n));
    at.wheels(2 * k - 1) = single(t);
    at.wheels(2 * k) = single(t + kWheelSpacing);
  }
  placement_p_loads(sd, presence, at);
  const double v = action_of_loads(model, a, at.p_loads, at.ahead_p_loads);
  out.found = true;
  out.value = without_noise(model, a, v);
}

// The best count for one extreme: m(n) x best(n), fewer trucks kept on a tie.
int best_count(const PitchChoice& pick, const PresenceFactors& presence) {
  int chosen = 0;
  double best = 0;
  for (int n = 1; n <= pick.trucks; ++n) {
    if (!pick.possible(n)) continue;
    const double v = static_cast<double>(presence.of(n)) * pick.best(n);
    if (chosen == 0 || v > best + kTieShare * std::max(std::abs(v), std::abs(best))) {
      chosen = n;
      best = v;
    }
  }
  return chosen;
}

}  // namespace

void prepare_cap_search(const Deck& deck, const BeamList& BEAMX, LeverRule rule, CapSearchDeck& out) {
  prepare_cap_search(deck, BEAMX, AheadLine{}, rule, out);
}

void prepare_cap_search(const Deck& deck, const BeamList& BEAMX, const AheadLine& ahead, LeverRule rule,
                        CapSearchDeck& out) {
  CapSearchDeck& sd = out;
  sd.rule = rule;
  sd.ahead = ahead;
  sd.ahead.beams = std::clamp(ahead.beams, 0, kMaxBeams);
  sd.beams = std::clamp(deck.NBEAM, 0, kMaxBeams);
  // As the families and the sweep: at least one truck, even on a roadway
  // with no design lane.
  sd.trucks = std::clamp(deck.NTMAX, 1, kMaxTrucksInUse);
  sd.force = deck.FORCE;
  sd.BEAMX = BEAMX;
  sd.left_curb = deck.X1;
  sd.right_curb = single(static_cast<double>(deck.WIDTH) - deck.X2);
  sd.lo = sd.left_curb;
  sd.hi = static_cast<double>(sd.right_curb) - kWheelSpacing;
  sd.count = 0;
  // The lever rule needs two beams; a placement needs a truck that fits
  // between the curb lines; every position must be a number.
  bool usable = sd.beams >= 2 && sd.trucks >= 1 && std::isfinite(sd.lo) && std::isfinite(sd.hi) && sd.hi >= sd.lo;
  for (int i = 1; i <= sd.beams; ++i) usable = usable && std::isfinite(BEAMX(i));
  for (int i = 1; i <= sd.ahead.beams; ++i) usable = usable && std::isfinite(sd.ahead.beam_x(i));
  usable = usable && (sd.ahead.beams == 0 || sd.ahead.beams >= 2);
  if (!usable) return;

  // Anchors: a wheel line on a beam (left one: B, right one: B - 6) and a
  // truck against either curb line.
  std::array<double, kMaxAnchors> anchor{};
  int anchors = 0;
  for (int i = 1; i <= sd.beams; ++i) {
    anchor[static_cast<std::size_t>(anchors++)] = BEAMX(i);
    anchor[static_cast<std::size_t>(anchors++)] = static_cast<double>(BEAMX(i)) - kWheelSpacing;
  }
  for (int i = 1; i <= sd.ahead.beams; ++i) {
    anchor[static_cast<std::size_t>(anchors++)] = sd.ahead.beam_x(i);
    anchor[static_cast<std::size_t>(anchors++)] = static_cast<double>(sd.ahead.beam_x(i)) - kWheelSpacing;
  }
  anchor[static_cast<std::size_t>(anchors++)] = sd.lo;
  anchor[static_cast<std::size_t>(anchors++)] = sd.hi;
  // Each shifted by up to N - 1 pitches either way, kept within the range
  // (a position within the tolerance outside it is brought onto the limit).
  std::array<double, kMaxCandidates> raw{};
  int raws = 0;
  for (int k = 0; k < anchors; ++k) {
    for (int j = -(sd.trucks - 1); j <= sd.trucks - 1; ++j) {
      const double p = anchor[static_cast<std::size_t>(k)] + kTruckPitch * j;
      if (p < sd.lo - kPositionTolerance || p > sd.hi + kPositionTolerance) continue;
      raw[static_cast<std::size_t>(raws++)] = std::clamp(p, sd.lo, sd.hi);
    }
  }
  std::sort(raw.begin(), raw.begin() + raws);
  for (int r = 0; r < raws; ++r) {
    const double p = raw[static_cast<std::size_t>(r)];
    if (sd.count > 0 && p <= sd.position(sd.count) + kPositionTolerance) continue;
    sd.position(++sd.count) = p;
  }
  // The last candidate at least a pitch (less the tolerance) to the left of
  // each: the trucks before it in a placement stand there or further left.
  int p = 0;
  for (int m = 1; m <= sd.count; ++m) {
    while (p + 1 < m && sd.position(p + 1) <= sd.position(m) - kTruckPitch + kPositionTolerance) ++p;
    sd.before(m) = p;
  }
  for (int m = 1; m <= sd.count; ++m) {
    TruckShare& share = sd.share(m);
    share = TruckShare{};
    add_wheel_share(sd, sd.BEAMX, sd.beams, sd.position(m), share);
    add_wheel_share(sd, sd.BEAMX, sd.beams, sd.position(m) + kWheelSpacing, share);
    TruckShare& ahead_share = sd.ahead_share(m);
    ahead_share = TruckShare{};
    if (sd.ahead.beams == 0) continue;
    add_wheel_share(sd, sd.ahead.beam_x, sd.ahead.beams, sd.position(m), ahead_share);
    add_wheel_share(sd, sd.ahead.beam_x, sd.ahead.beams, sd.position(m) + kWheelSpacing, ahead_share);
  }
}

void choose_by_pitch(const CapSearchDeck& sd, const Row<double, kMaxCandidates>& value, int N, PitchWork& work,
                     PitchChoice& out) {
  const int M = std::clamp(sd.count, 0, kMaxCandidates);
  out = PitchChoice{};
  out.trucks = std::clamp(N, 0, kMaxTrucksInUse);
  auto took = [&](int n, int m) -> std::uint8_t& {
    return work.took[static_cast<std::size_t>(n - 1) * kMaxCandidates + static_cast<std::size_t>(m - 1)];
  };
  // row[n % 2][m]: the best sum of exactly n trucks among candidates 1..m
  // (minus infinity where they do not fit). With none, 0 everywhere. Either
  // candidate m is left out (the best among 1..m-1), or it takes the last
  // truck and the others stand among 1..before(m).
  std::fill(work.row[0].begin(), work.row[0].begin() + M + 1, 0.0);
  for (int n = 1; n <= out.trucks; ++n) {
    const auto& last = work.row[static_cast<std::size_t>((n - 1) % 2)];
    auto& next = work.row[static_cast<std::size_t>(n % 2)];
    next[0] = kMinusInfinity;
    for (int m = 1; m <= M; ++m) {
      const double skip = next[static_cast<std::size_t>(m - 1)];
      const double take = last[static_cast<std::size_t>(sd.before(m))] + value(m);
      // Strictly better only: of equal sums the last truck stays further left.
      const bool use = take > skip;
      next[static_cast<std::size_t>(m)] = use ? take : skip;
      took(n, m) = use ? 1 : 0;
    }
    out.best(n) = next[static_cast<std::size_t>(M)];
    out.possible(n) = M > 0 && std::isfinite(out.best(n));
  }
  // Read each count's trucks back from the right.
  for (int n = 1; n <= out.trucks; ++n) {
    if (!out.possible(n)) continue;
    int m = M, k = n;
    while (k > 0 && m > 0) {
      if (took(k, m)) {
        out.chosen(k, n) = m;
        m = sd.before(m);
        --k;
      } else {
        --m;
      }
    }
  }
}

void placement_p_loads(const CapSearchDeck& sd, const PresenceFactors& presence, int trucks, const WheelList& wheels,
                       BeamList& p_loads, float& factor) {
  const int n = std::clamp(trucks, 0, kMaxWheelLines / 2);
  BeamList fractions;
  share_fractions(sd.rule, 2 * n, wheels, sd.BEAMX, sd.beams, fractions);
  factor = presence.of(n);
  p_loads.clear();
  for (int i = 1; i <= sd.beams; ++i) {
    // As side_cases: the P-load as a float, then times the factor when
    // factors are given.
    const float p = single(static_cast<double>(fractions(i)) * sd.force);
    p_loads(i) = presence.any() ? single(static_cast<double>(p) * factor) : p;
  }
}

void placement_p_loads(const CapSearchDeck& sd, const PresenceFactors& presence, CapPlacement& at) {
  placement_p_loads(sd, presence, at.trucks, at.wheels, at.p_loads, at.factor);
  at.ahead_p_loads.clear();
  if (sd.ahead.beams == 0) return;
  // The ahead line as the back line: its fractions, its FORCE, the same factor.
  BeamList fractions;
  share_fractions(sd.rule, 2 * std::clamp(at.trucks, 0, kMaxWheelLines / 2), at.wheels, sd.ahead.beam_x,
                  sd.ahead.beams, fractions);
  for (int i = 1; i <= sd.ahead.beams; ++i) {
    const float p = single(static_cast<double>(fractions(i)) * sd.ahead.force);
    at.ahead_p_loads(i) = presence.any() ? single(static_cast<double>(p) * at.factor) : p;
  }
}

void cap_search(const CapModel& model, const CapSearchDeck& sd, const PresenceFactors& presence,
                CapSearchResult& out) {
  out.actions = model.ready() ? model.count : 0;
  out.largest_trucks = sd.trucks;
  out.candidates = sd.count;
  out.beyond = 0;
  PitchWork work;
  PitchChoice pick;
  Row<double, kMaxCandidates> value;
  for (int a = 1; a <= out.actions; ++a) {
    CapActionSearch& s = out.action(a);
    s = CapActionSearch{};
    if (sd.count == 0) continue;
    // FORCE x f at each candidate: the action of one truck standing there.
    for (int m = 1; m <= sd.count; ++m) {
      const TruckShare& share = sd.share(m);
      double f = 0;
      for (int t = 0; t < share.terms; ++t) {
        f += model.influence(share.beam[static_cast<std::size_t>(t)], a) * share.fraction[static_cast<std::size_t>(t)];
      }
      value(m) = static_cast<double>(sd.force) * f;
      if (sd.ahead.beams == 0) continue;
      const TruckShare& ahead = sd.ahead_share(m);
      double g = 0;
      for (int t = 0; t < ahead.terms; ++t) {
        g += model.ahead_influence(ahead.beam[static_cast<std::size_t>(t)], a) *
             ahead.fraction[static_cast<std::size_t>(t)];
      }
      value(m) += static_cast<double>(sd.ahead.force) * g;
    }
    choose_by_pitch(sd, value, sd.trucks, work, pick);
    if (const int n = best_count(pick, presence); n > 0) restate(model, sd, presence, pick, n, a, s.largest);
    // The smallest is the largest of the negated values.
    for (int m = 1; m <= sd.count; ++m) value(m) = -value(m);
    choose_by_pitch(sd, value, sd.trucks, work, pick);
    if (const int n = best_count(pick, presence); n > 0) restate(model, sd, presence, pick, n, a, s.smallest);
  }
}

void compare_with_families(const CapModel& model, const CapCaseEnvelope& families, CapSearchResult& out) {
  out.beyond = 0;
  const int actions = std::min({out.actions, families.actions, model.count});
  for (int a = 1; a <= actions; ++a) {
    CapActionSearch& s = out.action(a);
    const ActionEnvelope& f = families.action(a);
    s.largest.families = f.largest;
    s.smallest.families = f.smallest;
    // Differences within the tie share of the action's scale are no excess.
    const double scale = std::max({std::abs(f.largest.value), std::abs(f.smallest.value),
                                   std::abs(s.largest.value), std::abs(s.smallest.value)});
    const double tie = kTieShare * scale;
    for (int side = 0; side < 2; ++side) {
      CapExtreme& e = side == 0 ? s.largest : s.smallest;
      const bool usable = e.found && e.families.found;
      e.ratio = usable && e.families.value != 0 ? e.value / e.families.value : std::nan("");
      // How far the placement goes past the families, in the extreme's
      // direction: above for the largest, below for the smallest.
      // It counts when it is more than 1% of their value and more than
      // kBeyondScaleShare of the action's scale: a difference of two values
      // that are both nothing, next to the action's scale, is no excess.
      const double excess = side == 0 ? e.value - e.families.value : e.families.value - e.value;
      e.beyond = usable && excess > kBeyondShare * std::abs(e.families.value) + tie &&
                 excess > kBeyondScaleShare * action_scale(model, a);
      out.beyond += e.beyond ? 1 : 0;
    }
  }
}

void column_forces(const CapModel& model, const CapSearchResult& search, ColumnForces& out) {
  out.columns = 0;
  if (!model.ready() || !model.on_frame()) return;
  out.columns = model.columns;
  for (int k = 1; k <= model.columns; ++k) {
    const std::string suffix = std::to_string(k);
    const int N = find_cap_action(model, "N" + suffix), MT = find_cap_action(model, "MT" + suffix),
              MB = find_cap_action(model, "MB" + suffix);
    const int governing[3] = {N, MT, MB};
    for (int g = 0; g < 3; ++g) {
      for (int side = 0; side < 2; ++side) {
        ColumnForceRow& row = out.row(2 * g + side + 1, k);
        row = ColumnForceRow{};
        row.action = governing[g];
        row.smallest = side == 1;
        if (row.action == 0 || row.action > search.actions) continue;
        const CapExtreme& e = side == 0 ? search.action(row.action).largest : search.action(row.action).smallest;
        if (!e.found) continue;
        // The other forces under the same placement's P-loads.
        CapActionValues v;
        cap_actions(model, e.at.p_loads, e.at.ahead_p_loads, v);
        row.found = true;
        row.N = v(N);
        row.MT = v(MT);
        row.MB = v(MB);
      }
    }
  }
}

void analyse_cap(const Deck& deck, const CaseTable& table, const LoadBasis& basis, const SideCases& side,
                 const Row<bool, kMaxCases>& feasible, CapAnalysis& out, const FrameParameters& support) {
  auto model = std::make_unique<CapModel>();
  build_cap_model(deck, table.BEAMX, support, *model);
  analyse_cap(*model, deck, table, AheadLine{}, basis, side, feasible, out);
}

void analyse_cap(const CapModel& model, const Deck& deck, const CaseTable& table, const AheadLine& ahead,
                 const LoadBasis& basis, const SideCases& side, const Row<bool, kMaxCases>& feasible,
                 CapAnalysis& out) {
  out.basis = basis;
  out.model = model;
  prepare_cap_search(deck, table.BEAMX, ahead, basis.rule, out.search_deck);
  out.families = side;
  cap_case_envelope(out.model, side.factored, side.ahead_factored, side.count, feasible, out.family_envelope);
  cap_search(out.model, out.search_deck, basis.presence, out.search);
  compare_with_families(out.model, out.family_envelope, out.search);
  column_forces(out.model, out.search, out.columns);
}

}  // namespace pierlive
