// The pier reaction of one lane of AASHTO LRFD live load, worked out from the
// spans either side of the pier: the design truck, the design tandem, the
// lane load, and the interior-pier loading of two design trucks. The pier
// stands between two simple spans (it takes the sum of their end reactions)
// or is the middle support of a two-span continuous beam of uniform
// stiffness. Lengths in feet, forces in kips, per lane.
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

// What a lane carries under the design loading: RT the larger of truck and
// tandem, RL the lane load.
LrfdLoads design_lane_loads(const PierReactions& r, double impact = 0.33);

// And under the interior-pier alternative: 90% of the two trucks and 90% of
// the lane load. The caller envelopes the two loadings.
LrfdLoads two_truck_lane_loads(const PierReactions& r, double impact = 0.33);

}  // namespace pierlive
