// The pier reaction of one lane of AASHTO LRFD live load, worked out from the
// spans either side of the pier: the design truck, the design tandem, the
// lane load, and the interior-pier loading of two design trucks. The pier
// stands between two simple spans (it takes the sum of their end reactions)
// or is the middle support of a two-span continuous beam of uniform
// stiffness. With two bearing lines on the pier, the back span's and the
// ahead span's, each line's part of every reaction. Lengths in feet, forces
// in kips, per lane.
#pragma once

#include <cstdint>

#include "analysis/lrfd/lrfd_lanes.hpp"

namespace pierlive {

enum class PierSupport : std::uint8_t {
  SimpleSpans,  // a simple span on either side; the pier carries both end reactions
  Continuous,   // middle support of a two-span continuous beam, uniform stiffness
};

struct PierSpans {
  PierSupport support = PierSupport::SimpleSpans;
  double left = 0;   // span to the left of the pier
  double right = 0;  // span to the right
};

// Design vehicles and lane load.
inline constexpr double kTruckFront = 8.0;    // kips, the lead axle
inline constexpr double kTruckAxle = 32.0;    // kips, each of the two rear axles
inline constexpr double kTruckFrontSpacing = 14.0;
inline constexpr double kTruckRearShortest = 14.0;  // the rear spacing varies from 14 to 30 ft
inline constexpr double kTruckRearLongest = 30.0;
inline constexpr double kTandemAxle = 25.0;
inline constexpr double kTandemSpacing = 4.0;
inline constexpr double kLaneLoad = 0.64;           // kips per foot of lane
inline constexpr double kTwoTruckGap = 50.0;        // least distance, lead axle of one to rear axle of the other
inline constexpr double kTwoTruckShare = 0.9;       // two trucks and the lane load both at 90%

struct PierReactions {
  double truck = 0;       // one design truck, worst rear spacing and position
  double tandem = 0;      // the design tandem, worst position
  double lane = 0;        // the lane load on both spans
  double two_trucks = 0;  // two design trucks (rear spacing 14 ft), before the 90%
};

// Ordinate of the pier reaction's influence line for a unit load at x, in
// feet from the pier, positive into the right span; zero off the spans.
double pier_influence(const PierSpans& spans, double x);

// The reactions of one lane. False (and all zero) when a span is not a
// positive finite length, or a reaction would not be finite.
bool pier_reactions(const PierSpans& spans, PierReactions& out);

// The reactions of one lane split between the two bearing lines: the back
// line takes what the back span (left, behind the pier) gives the pier, the
// ahead line what the ahead span (right) gives it.
//  - The lane load: each span's part of the integral of the influence line,
//    0.64 x L / 2 to each line for simple spans.
//  - Each vehicle (truck, tandem, two trucks) stands where the TOTAL pier
//    reaction is largest, the position `pier_reactions` finds (the same rear
//    spacings); each axle's part of the reaction, its load times the
//    ordinate under it, goes to the line of the span it stands on, and an
//    axle exactly over the pier gives half of its load to each line. Where
//    several positions give the same total to rounding (mirror images on
//    equal spans, or a stretch over which the total does not change), those
//    with an axle over a support or the two trucks at their least gap are
//    compared, and the one that puts more on the back line is taken.
// Each line's parts add up to the total of one lane.
struct LineReactions {
  PierReactions total{};  // as pier_reactions gives them
  PierReactions back{};   // the back span's line
  PierReactions ahead{};  // the ahead span's line
};

// False (and all zero) where pier_reactions is.
bool line_reactions(const PierSpans& spans, LineReactions& out);

// What a lane carries under the design loading: RT the larger of truck and
// tandem, RL the lane load.
LrfdLoads design_lane_loads(const PierReactions& r, double impact = 0.33);

// And under the interior-pier alternative: 90% of the two trucks and 90% of
// the lane load. The caller envelopes the two loadings.
LrfdLoads two_truck_lane_loads(const PierReactions& r, double impact = 0.33);

// The loads of one lane on each line.
struct LineLoads {
  LrfdLoads back{};
  LrfdLoads ahead{};
};

// The design loading on each line: the vehicle the total chooses (the
// tandem only where its total is larger than the truck's, as
// `design_lane_loads`), each line that vehicle's part and its lane load part.
LineLoads design_line_loads(const LineReactions& r, double impact = 0.33);

// The interior-pier alternative on each line: 90% of each line's part of
// the two trucks and of the lane load.
LineLoads two_truck_line_loads(const LineReactions& r, double impact = 0.33);

}  // namespace pierlive
