// The exact position sweep. For a row of n trucks with its first wheel line
// at s, wheel line k stands at s + o(k), o = 0, 6, 10, 16, 20, ... The row
// may stand from s = near curb line to s + o(2n) = far curb line. Every
// breakpoint s = B(i) - o(k) in that range (wheel line k on beam i), and
// both ends, is evaluated as it stands and moved by the smallest step a
// single-precision position allows to either side, which gives the limit
// from that side; a limit that exceeds the value at the breakpoint by more
// than kJump marks a jump of the rule, and is reported as such.
#include "analysis/sweep/position_sweep.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "cases/case_engine.hpp"
#include "model/single_precision.hpp"

namespace pierlive {
namespace {

// A fraction that rises by more than this at a breakpoint has jumped: a
// whole wheel line changed hands. Rounding moves a fraction far less.
constexpr float kJump = 1e-4f;

// Distance of wheel line k from the row's first wheel line.
constexpr double offset(int k) { return 10.0 * ((k - 1) / 2) + ((k - 1) % 2) * 6.0; }

struct Anchor {
  double s;  // first wheel line of the row
  int k;     // the wheel line that stands exactly at p
  float p;   // a beam or a curb line, in the layout's measure
};

void nudge(const WheelList& from, int lines, float toward, WheelList& to) {
  to = from;
  for (int j = 1; j <= lines; ++j) to(j) = std::nextafter(from(j), toward);
}

}  // namespace

SweepDeck prepare_sweep_deck(const Deck& deck, const BeamList& BEAMX) {
  SweepDeck sd;
  sd.NBEAM = std::clamp(deck.NBEAM, 2, kMaxBeams);
  sd.WIDTH = deck.WIDTH;
  sd.FORCE = deck.FORCE;
  sd.BEAMX = BEAMX;
  for (int i = 1; i <= sd.NBEAM; ++i) sd.D(i) = deck.D(i);
  // The mirror image as the right-curb cases see it: the right overhang
  // first, then D(NBEAM), ..., D(2).
  sd.D(sd.NBEAM + 1) = deck.WIDTH - BEAMX(sd.NBEAM);
  for (int i = 1; i <= sd.NBEAM; ++i) sd.DREV(i) = sd.D(sd.NBEAM + 2 - i);
  beam_positions(sd.DREV, sd.NBEAM, sd.BEAMXR);
  sd.lo[0] = deck.X1;
  sd.hi[0] = single(static_cast<double>(deck.WIDTH) - deck.X2);
  sd.lo[1] = deck.X2;
  sd.hi[1] = single(static_cast<double>(deck.WIDTH) - deck.X1);
  return sd;
}

void sweep_fractions(const SweepDeck& sd, LeverRule rule, Layout layout, int trucks, const WheelList& wheels,
                     BeamList& FRAC) {
  const int n = std::clamp(trucks, 0, kMaxWheelLines / 2);
  FRAC.clear();
  if (rule == LeverRule::Statics) {
    SweepPlacement at{layout, Approach::Exact, n, wheels};
    WheelList deck_measure;
    deck_wheels(sd, at, deck_measure);
    statics_fractions(2 * n, deck_measure, sd.BEAMX, sd.NBEAM, FRAC);
    return;
  }
  BeamList work{};
  const bool mirrored = layout == Layout::Mirrored;
  const BeamList& B = mirrored ? sd.BEAMXR : sd.BEAMX;
  const SpacingList& D = mirrored ? sd.DREV : sd.D;
  lever_fractions(n, wheels, B, D, sd.NBEAM, work);
  for (int i = 1; i <= sd.NBEAM; ++i) FRAC(mirrored ? sd.NBEAM + 1 - i : i) = work(i);
}

int deck_wheels(const SweepDeck& sd, const SweepPlacement& at, WheelList& out) {
  const int lines = std::clamp(2 * at.trucks, 0, kMaxWheelLines);
  out.clear();
  for (int k = 1; k <= lines; ++k) {
    out(k) = at.layout == Layout::Mirrored ? single(static_cast<double>(sd.WIDTH) - at.wheels(lines + 1 - k))
                                           : at.wheels(k);
  }
  return lines;
}

int largest_truck_count(const CaseTable& table) {
  int largest = 1;
  for (int c = 1; c <= std::min(table.NCASE, kMaxCases); ++c) largest = std::max(largest, table.NTRK(c));
  return std::min(largest, kMaxWheelLines / 2);
}

void run_sweep(const SweepDeck& sd, const LoadBasis& basis, int first_trucks, int last_trucks, SweepResult& out) {
  out = SweepResult{};
  out.beams = sd.NBEAM;
  const int first = std::max(first_trucks, 1);
  const int last = std::min(last_trucks, kMaxWheelLines / 2);
  out.largest_trucks = last;
  // The statically exact rule treats both outer beams alike: one layout.
  const int layouts = basis.rule == LeverRule::Statics ? 1 : 2;
  const double tie = std::fabs(static_cast<double>(sd.FORCE)) * 1e-6;
  // A few units in the last place of the deck's positions.
  const double row_rounding = 8.0 * std::numeric_limits<float>::epsilon() *
                              std::max(1.0, std::fabs(static_cast<double>(sd.WIDTH)));

  std::array<Anchor, kMaxWheelLines * kMaxBeams + 2> anchors;
  WheelList at, below, above;
  BeamList exact, low, high;
  for (int n = first; n <= last; ++n) {
    const int lines = 2 * n;
    const double length = offset(lines);
    const float factor = basis.presence.of(n);
    // P-load of a fraction as the cases form it, times the presence factor.
    auto load = [&](float fraction) {
      const float p = single(static_cast<double>(fraction) * sd.FORCE);
      return basis.presence.any() ? single(static_cast<double>(p) * factor) : p;
    };
    for (int l = 0; l < layouts; ++l) {
      const Layout layout = l == 0 ? Layout::FromLeft : Layout::Mirrored;
      const BeamList& B = l == 0 ? sd.BEAMX : sd.BEAMXR;
      const double lo = sd.lo[l], hi = sd.hi[l];
      // The row fits between the curbs; a row that exactly fills the
      // roadway may overshoot the far curb line by the rounding of the
      // single-precision positions, and is then a row from the near curb
      // (the families lay out that very row).
      const bool fills = hi - length < lo;
      if (fills && lo - (hi - length) > row_rounding) continue;

      std::size_t count = 0;
      anchors[count++] = {lo, 1, sd.lo[l]};
      if (!fills) anchors[count++] = {hi - length, lines, sd.hi[l]};
      for (int k = 1; k <= lines; ++k) {
        for (int i = 1; i <= sd.NBEAM; ++i) {
          const double s = B(i) - offset(k);
          if (s > lo && s < hi - length) anchors[count++] = {s, k, B(i)};
        }
      }
      std::sort(anchors.begin(), anchors.begin() + static_cast<std::ptrdiff_t>(count),
                [](const Anchor& a, const Anchor& b) { return a.s < b.s || (a.s == b.s && a.k < b.k); });

      for (std::size_t a = 0; a < count; ++a) {
        const Anchor& anchor = anchors[a];
        // The anchored wheel line stands exactly on its beam or curb line.
        at.clear();
        for (int j = 1; j <= lines; ++j) at(j) = single(anchor.p + (offset(j) - offset(anchor.k)));
        sweep_fractions(sd, basis.rule, layout, n, at, exact);
        nudge(at, lines, -INFINITY, below);
        nudge(at, lines, INFINITY, above);
        const bool has_low = below(1) >= sd.lo[l];
        const bool has_high = above(lines) <= sd.hi[l];
        if (has_low) sweep_fractions(sd, basis.rule, layout, n, below, low);
        if (has_high) sweep_fractions(sd, basis.rule, layout, n, above, high);
        out.placements += 1 + has_low + has_high;

        for (int i = 1; i <= sd.NBEAM; ++i) {
          // A step to either side that is no jump is a value attained at the
          // breakpoint itself, as near as single precision can stand a row.
          float value = exact(i);
          const bool jump_low = has_low && low(i) > exact(i) + kJump;
          const bool jump_high = has_high && high(i) > exact(i) + kJump;
          if (has_low && !jump_low) value = std::max(value, low(i));
          if (has_high && !jump_high) value = std::max(value, high(i));
          int side = 0;  // in the layout's measure: 0 at, -1 below, +1 above
          if (jump_low && low(i) > value) {
            value = low(i);
            side = -1;
          }
          if (jump_high && high(i) > value) {
            value = high(i);
            side = 1;
          }
          const float p = load(value);
          BeamSweep& best = out.beam(i);
          // Of two equal loads the first found stands (fewer trucks, further
          // left), except that a placement attained beats a limit.
          const bool better = p > best.largest + tie;
          const bool as_good_and_attained =
              side == 0 && best.at.approach != Approach::Exact && !(p < best.largest - tie);
          if (best.found && !better && !as_good_and_attained) continue;
          best.found = true;
          best.largest = p;
          best.at.layout = layout;
          best.at.trucks = n;
          best.at.wheels = at;
          best.at.approach = Approach::Exact;
          if (side != 0) {
            // The limit is given a hundredth inside the side it comes from.
            for (int j = 1; j <= lines; ++j) best.at.wheels(j) = single(static_cast<double>(at(j)) + side * kInside);
            const bool deck_left = (side < 0) == (layout == Layout::FromLeft);
            best.at.approach = deck_left ? Approach::FromLeft : Approach::FromRight;
          }
        }
      }
    }
  }
}

}  // namespace pierlive
