// A brute force over placements of loaded widths on the two-lane example's
// roadway (curbs at 2 and 38: exactly three 12-ft lanes), on a 0.01-ft grid:
// the largest and smallest of an action over one, two and three loaded
// widths, each times the multiple presence factor of its count. The effect
// of one loaded width is worked once per grid point; three loaded widths on
// a roadway of exactly three lanes each keep to their own lane, so their
// best is each lane's best.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analysis/lrfd/lrfd_lanes.hpp"
#include "analysis/lrfd/lrfd_search.hpp"

namespace pierlive::testing_support {

struct GridExtremes {
  double most = -1e300;
  double least = 1e300;
};

inline GridExtremes three_lane_grid(const LrfdSetup& setup, const BeamRow& c, const BeamRow& a) {
  constexpr int kSteps = 2600;  // a loaded width's left edge from 2 to 28 by 0.01
  std::vector<double> effect(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i) {
    LanePlacement p;
    LaneRow u;
    u(1) = 2.0 + 0.01 * i;
    EXPECT_TRUE(place_lanes(1, u, 2.0, 38.0, 12.0, p, 1e-9));
    effect[static_cast<std::size_t>(i)] = lrfd_value(setup, c, a, p) / p.presence;
  }
  GridExtremes g;
  auto seen = [&](double v) { g.most = std::max(g.most, v), g.least = std::min(g.least, v); };
  for (int i = 0; i <= kSteps; ++i) seen(presence_factor(1) * effect[static_cast<std::size_t>(i)]);
  // Two loaded widths, 10 ft apart at the least, where their lanes fit.
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = i + 1000; j <= kSteps; ++j) {
      LaneRow u;
      u(1) = 2.0 + 0.01 * i;
      u(2) = 2.0 + 0.01 * j - 12.0;
      if (!lanes_fit_offsets(2, u, 2.0, 38.0, 12.0, 1e-9)) continue;
      seen(presence_factor(2) * (effect[static_cast<std::size_t>(i)] + effect[static_cast<std::size_t>(j)]));
    }
  }
  double hi3 = 0, lo3 = 0;
  for (int lane = 0; lane < 3; ++lane) {
    double hi = -1e300, lo = 1e300;
    for (int i = 1200 * lane; i <= 1200 * lane + 200; ++i) {
      hi = std::max(hi, effect[static_cast<std::size_t>(i)]);
      lo = std::min(lo, effect[static_cast<std::size_t>(i)]);
    }
    hi3 += hi, lo3 += lo;
  }
  seen(presence_factor(3) * hi3);
  seen(presence_factor(3) * lo3);
  return g;
}

}  // namespace pierlive::testing_support
