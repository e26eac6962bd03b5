// Design lanes, the multiple presence factor and the fit of loaded widths in
// floating lanes.
#include "analysis/lrfd/lrfd_lanes.hpp"

#include <algorithm>
#include <cmath>

namespace pierlive {

namespace {

// The first n edges in ascending order (n is at most a handful: insertion).
int sorted_edges(int n, const LaneRow& in, LaneRow& out) {
  const int m = std::clamp(n, 0, kMaxLanes);
  for (int j = 1; j <= m; ++j) {
    const double x = in(j);
    int i = j - 1;
    while (i >= 1 && out(i) > x) {
      out(i + 1) = out(i);
      --i;
    }
    out(i + 1) = x;
  }
  return m;
}

}  // namespace

DesignLanes design_lanes(double roadway) {
  DesignLanes lanes;
  if (!std::isfinite(roadway) || roadway < kNarrowestLane) return lanes;
  if (roadway < 20.0) {
    lanes.count = 1;
    lanes.width = std::min(kStandardLane, roadway);
  } else if (roadway <= 24.0) {
    lanes.count = 2;
    lanes.width = roadway / 2.0;
  } else {
    // floor(w/12) whole lanes; held within the 32-bit range for an absurd
    // roadway (only kMaxLanes of them are ever loaded).
    lanes.count = static_cast<std::int32_t>(std::min(std::floor(roadway / kStandardLane), 1.0e9));
    lanes.width = kStandardLane;
  }
  return lanes;
}

double presence_factor(int loaded_lanes) {
  if (loaded_lanes <= 0) return 0.0;
  if (loaded_lanes == 1) return 1.2;
  if (loaded_lanes == 2) return 1.0;
  if (loaded_lanes == 3) return 0.85;
  return 0.65;
}

bool lanes_fit(int n, const LaneRow& loaded_left, double left_curb, double right_curb, double lane,
               LaneRow& lane_left, double slack) {
  if (n < 1 || n > kMaxLanes) return false;
  LaneRow u;
  sorted_edges(n, loaded_left, u);
  // The loaded width may stand anywhere in its lane: the lane's left edge
  // lies between u - (lane - 10) and u. Laying each lane as far left as the
  // curb, the previous lane and its own loaded width allow leaves the most
  // room for the next; so the set fits exactly when this greedy layout does.
  const double play = lane - kLoadedWidth;
  double edge = 0;
  for (int j = 1; j <= n; ++j) {
    edge = j == 1 ? std::max(left_curb, u(1) - play) : std::max(edge + lane, u(j) - play);
    if (!(edge <= u(j) + slack)) return false;
    lane_left(j) = edge;
  }
  return edge + lane <= right_curb + slack;
}

bool lanes_fit_offsets(int n, const LaneRow& loaded_left, double left_curb, double right_curb, double lane,
                       double slack) {
  if (n < 1 || n > kMaxLanes) return false;
  LaneRow u;
  sorted_edges(n, loaded_left, u);
  const double play = lane - kLoadedWidth;
  const double high = right_curb - n * lane + play;
  double running_max = 0;
  for (int j = 1; j <= n; ++j) {
    const double v = u(j) - (j - 1) * lane;
    if (!(v >= left_curb - slack) || !(v <= high + slack)) return false;
    if (j > 1 && !(v >= running_max - play - slack)) return false;
    running_max = j == 1 ? v : std::max(running_max, v);
  }
  return true;
}

bool place_lanes(int n, const LaneRow& loaded_left, double left_curb, double right_curb, double lane,
                 LanePlacement& out, double slack) {
  out = LanePlacement{};
  LaneRow u, edges;
  if (!lanes_fit(n, loaded_left, left_curb, right_curb, lane, edges, slack)) return false;
  sorted_edges(n, loaded_left, u);
  out.lanes = n;
  out.presence = presence_factor(n);
  for (int j = 1; j <= n; ++j) {
    out.loaded_left(j) = u(j);
    out.lane_left(j) = edges(j);
    out.wheels(2 * j - 1) = u(j) + kWheelInset1;
    out.wheels(2 * j) = u(j) + kWheelInset2;
  }
  return true;
}

}  // namespace pierlive
