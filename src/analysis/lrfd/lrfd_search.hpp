// The worst placement of AASHTO LRFD lane loads for any action of the pier
// that is linear in the beams' P-loads. An action is one coefficient per
// beam, c(b), and its value is the sum of c(b) x P(b); a beam's own P-load
// is the unit vector. Each loaded lane is a design vehicle (two wheel lines
// of (1 + IM) RT / 2, 2 ft and 8 ft from the left edge of its 10-ft loaded
// width) and the lane load RL / 10 per foot over the same 10 ft, shared
// among the beams by the statically exact lever rule (the rule
// `statics_fractions` applies to wheel lines), times the multiple presence
// factor of the number of loaded lanes. The search finds, for n = 1 to the
// number of lanes and every placement of n floating lanes, the largest and
// the smallest value exactly (a piecewise-quadratic dynamic programme, see
// lrfd_search.cpp), each with a bound for rounding. Lengths in feet from
// the left deck edge, forces in kips.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/lrfd/lrfd_lanes.hpp"
#include "model/deck.hpp"

namespace pierlive {

using BeamRow = Row<double, kMaxBeams>;  // one value per beam: positions, P-loads, an action's coefficients

enum class LrfdStatus : std::uint8_t {
  Searched,     // the extremes are found
  NoLane,       // the roadway is narrower than 10 ft: no design lane, no search
  BadGeometry,  // beams not strictly ascending, or a length or load that is not a finite number
  TooComplex,   // the work areas could not hold the search (never seen; no deck can overrun them)
};

// The ahead bearing line of a pier that carries two (the back span's beams
// and the ahead span's on one cap): its beams and its own loads per lane.
// A lane's wheel lines and lane load reach these beams by the same lever
// rule as the back line's, with these loads; an action is then one
// coefficient per beam of each line, and the effect of a lane the sum of
// both lines', still piecewise linear in the lane's position, so the search
// runs unchanged on the sum. No beam (beams 0): the pier has one line.
struct LrfdAheadLine {
  std::int32_t beams = 0;
  BeamRow beam_x{};            // strictly ascending
  double wheel_line = 0;       // (1 + IM) RT / 2 of the ahead line
  double lane_per_foot = 0;    // RL / 10 of the ahead line
};

// Everything a search needs that does not depend on the action.
struct LrfdSetup {
  LrfdStatus status = LrfdStatus::BadGeometry;
  double left_curb = 0, right_curb = 0;
  DesignLanes lanes{};              // design lanes of the roadway
  std::int32_t lanes_searched = 0;  // loaded lanes tried: 1 to min(lanes, kMaxLanes)
  std::int32_t beams = 0;
  BeamRow beam_x{};                 // beam positions, strictly ascending
  double wheel_line = 0;            // (1 + IM) RT / 2 on each wheel line
  double lane_per_foot = 0;         // RL / 10
  LrfdAheadLine ahead{};            // the ahead line, when the pier has two; the one above is the back line
};

// The setup of curb lines, beam positions beam_x(1..beams) and loads.
LrfdSetup lrfd_setup(double left_curb, double right_curb, int beams, const BeamRow& beam_x,
                     const LrfdLoads& loads);

// The same for a deck: curbs at X1 and WIDTH - X2, beams at the running sums
// of D(1..NBEAM).
LrfdSetup lrfd_setup(const Deck& deck, const LrfdLoads& loads);

// The ahead line of `setup`: beams beam_x(1..beams) under the loads of one
// lane `loads` (the same impact as the back line's, each line its own
// reactions). The setup's status becomes BadGeometry when a position or
// load is not a finite number or the beams do not ascend.
void lrfd_add_ahead_line(LrfdSetup& setup, int beams, const BeamRow& beam_x, const LrfdLoads& loads);

// P-loads of every beam under a placement (presence factor included).
void lrfd_beam_loads(const LrfdSetup& setup, const LanePlacement& placement, BeamRow& p_loads);
// The same for the ahead line's beams (none when the setup has one line).
void lrfd_ahead_beam_loads(const LrfdSetup& setup, const LanePlacement& placement, BeamRow& p_loads);

// The value of an action under a placement: sum of c(b) x P(b).
double lrfd_value(const LrfdSetup& setup, const BeamRow& action, const LanePlacement& placement);
// The same for an action of both lines: the back line's c(b) x P(b) and the
// ahead line's a(b) x P(b).
double lrfd_value(const LrfdSetup& setup, const BeamRow& action, const BeamRow& ahead_action,
                  const LanePlacement& placement);

struct LrfdExtreme {
  double value = 0;  // the action's value under `placement`
  // The true extreme lies within this of `value`: the largest is at most
  // value + bound, the smallest at least value - bound. The search is exact,
  // so this is an allowance for rounding. Never negative.
  double bound = 0;
  LanePlacement placement{};
};

struct LrfdResult {
  LrfdStatus status = LrfdStatus::BadGeometry;
  LrfdExtreme largest{};
  LrfdExtreme smallest{};
  std::int32_t pieces = 0;  // most pieces a function of the search had (a measure of its work)
  std::int32_t lanes_searched = 0;
  bool lanes_capped = false;  // the roadway has more lanes than the search loads
};

// A continuous function of one length, quadratic between breakpoints:
// piece i (0-based) runs from x[i] to x[i + 1] with the value
// c[i][0] + c[i][1] t + c[i][2] t^2, t = x - x[i].
struct PiecewiseQuadratic {
  static constexpr int kCap = 4096;  // several times what 20 beams and 15 lanes have been seen to need
  std::int32_t pieces = 0;
  bool overflow = false;  // a piece was refused for want of room: the function is incomplete
  std::array<double, kCap + 1> x{};
  std::array<std::array<double, 3>, kCap> c{};
};

// Where the best of a function up to w stands: from `from` on, at `at`, or
// at w itself when `at` is not a number.
struct ArgSegment {
  double from = 0;
  double at = 0;
};

// Work areas of the search, allocated once by the caller (about 1.2 MB:
// keep it off the stack) and reused for every action. Nothing in the
// search allocates.
struct LrfdWorkspace {
  static constexpr int kArgCap = 16384;
  PiecewiseQuadratic effect, steps, merged, lane_best, layer, running, next_running;
  std::array<std::int32_t, kMaxLanes + 1> arg_first{}, arg_count{};
  std::array<ArgSegment, kArgCap> args{};
};

// Largest and smallest value of `action` over n = 1..lanes_searched loaded
// lanes and every placement of them. No allocation.
void lrfd_search(const LrfdSetup& setup, const BeamRow& action, LrfdWorkspace& work, LrfdResult& out);
// The same for an action of both lines: coefficients `action` at the back
// line's beams and `ahead_action` at the ahead line's.
void lrfd_search(const LrfdSetup& setup, const BeamRow& action, const BeamRow& ahead_action, LrfdWorkspace& work,
                 LrfdResult& out);

}  // namespace pierlive
