// Design lanes of the AASHTO LRFD live load on the roadway, the multiple
// presence factor, the loads one lane carries, and the rule that decides
// whether a set of loaded widths can stand in lanes that do not overlap.
// Lengths in feet from the left deck edge, forces in kips.
#pragma once

#include <cstdint>

#include "model/fixed_arrays.hpp"

namespace pierlive {

// Loaded lanes a search places at most: 15 lanes are 30 wheel lines, the
// length of the engine's wheel lists. A roadway of more lanes (192 ft and
// wider) is searched with up to this many loaded and says so.
inline constexpr int kMaxLanes = 15;

inline constexpr double kStandardLane = 12.0;  // width of a design lane on a roadway over 24 ft
inline constexpr double kLoadedWidth = 10.0;   // the design vehicle and its lane load stand on 10 ft of the lane
inline constexpr double kNarrowestLane = 10.0;  // a roadway narrower than one loaded width has no design lane
inline constexpr double kWheelInset1 = 2.0;     // wheel lines 2 ft and 8 ft from the loaded width's left edge
inline constexpr double kWheelInset2 = 8.0;

// What one loaded lane carries: RT, the pier reaction of one design vehicle
// (before the dynamic allowance), RL, the pier reaction of the lane load,
// and IM, the dynamic allowance on the vehicle alone.
struct LrfdLoads {
  double truck = 0;      // RT, kips
  double lane = 0;       // RL, kips
  double impact = 0.33;  // IM

  // Each of the vehicle's two wheel lines carries half of (1 + IM) RT.
  double wheel_line() const { return (1.0 + impact) * truck / 2.0; }
  // The lane load is spread uniformly over the 10-ft loaded width.
  double lane_per_foot() const { return lane / kLoadedWidth; }
};

struct DesignLanes {
  std::int32_t count = 0;  // design lanes on the roadway; 0 below 10 ft
  double width = 0;        // width of each
};

// Lanes of a roadway w ft wide (curb line to curb line): floor(w/12) lanes
// 12 ft wide; from 20 to 24 ft two lanes of w/2; from 10 ft up to 20 ft one
// lane of min(12, w); none below 10 ft.
DesignLanes design_lanes(double roadway);

// The multiple presence factor m(n) of n loaded lanes: 1.2, 1.0, 0.85, and
// 0.65 for more than three.
double presence_factor(int loaded_lanes);

using LaneRow = Row<double, kMaxLanes>;
using LaneWheels = Row<double, 2 * kMaxLanes>;

// Loaded widths with left edges u(1) < ... < u(n) fit exactly when the lanes,
// each laid as far left as it can go, stay within the roadway:
// L(1) = max(left curb, u(1) - (lane - 10)), L(j+1) = max(L(j) + lane,
// u(j+1) - (lane - 10)), with L(j) <= u(j) for every j and L(n) + lane no
// further than the right curb. The edges are taken in ascending order
// whatever order they are given in; lane_left gets L(1..n) in that order.
// `slack` forgives a rounding error of that many feet.
bool lanes_fit(int n, const LaneRow& loaded_left, double left_curb, double right_curb, double lane,
               LaneRow& lane_left, double slack = 0);

// The same test in the offsets the search uses: with v(j) = u(j) - (j-1) x
// lane, the set fits exactly when every v(j) lies between the left curb and
// right curb - n x lane + (lane - 10), and no v(j) is more than lane - 10
// below an earlier one. Edges in ascending order.
bool lanes_fit_offsets(int n, const LaneRow& loaded_left, double left_curb, double right_curb, double lane,
                       double slack = 0);

// One placement of n loaded lanes: where each loaded width, its lane and
// its two wheel lines stand, and the presence factor it is worked with.
struct LanePlacement {
  std::int32_t lanes = 0;  // n
  double presence = 0;     // m(n)
  LaneRow loaded_left{};   // left edge of each loaded width, ascending
  LaneRow lane_left{};     // left edge of its lane, each as far left as it goes
  LaneWheels wheels{};     // wheel lines 1..2n, ascending
};

// A placement of the loaded widths u(1..n) (ascending): its lanes, wheel
// lines and presence factor. False, and the placement left empty, when they
// do not fit.
bool place_lanes(int n, const LaneRow& loaded_left, double left_curb, double right_curb, double lane,
                 LanePlacement& out, double slack = 0);

}  // namespace pierlive
