// Pier reactions of one lane from the spans: the influence line of the
// reaction, and the exact worst placement of each design vehicle on it.
#include "analysis/lrfd/span_reactions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace pierlive {

namespace {

// A cubic c0 + c1 t + c2 t^2 + c3 t^3 in a local variable t.
struct Cubic {
  double c0 = 0, c1 = 0, c2 = 0, c3 = 0;

  double at(double t) const { return ((c3 * t + c2) * t + c1) * t + c0; }
  // The same cubic in s = t - d: its Taylor coefficients at d.
  Cubic from(double d) const {
    return {at(d), c1 + (2.0 * c2 + 3.0 * c3 * d) * d, c2 + 3.0 * c3 * d, c3};
  }
  void add(const Cubic& o, double k) {
    c0 += k * o.c0;
    c1 += k * o.c1;
    c2 += k * o.c2;
    c3 += k * o.c3;
  }
  double integral(double len) const {
    return (((c3 / 4.0 * len + c2 / 3.0) * len + c1 / 2.0) * len + c0) * len;
  }
};

// The influence line of the pier reaction: a cubic over each span (linear
// for simple spans), zero beyond. Span 0 runs from -L1 to the pier in
// t = x + L1, span 1 from the pier to L2 in t = x.
struct Influence {
  double l1 = 0, l2 = 0;
  std::array<Cubic, 2> span{};
};

Influence influence_of(const PierSpans& s) {
  Influence in;
  const double l1 = s.left, l2 = s.right;
  in.l1 = l1;
  in.l2 = l2;
  if (s.support == PierSupport::SimpleSpans) {
    // Each simple span gives the pier its end reaction: a/L1 for a load a
    // from the far support of the left span, and likewise on the right.
    in.span[0] = {0.0, 1.0 / l1, 0.0, 0.0};
    in.span[1] = {1.0, -1.0 / l2, 0.0, 0.0};
  } else {
    // Two continuous spans, uniform EI. A unit load a from the left end of
    // the left span gives, by the three-moment equation (end moments zero),
    // the moment over the pier M = -a (L1^2 - a^2) / (2 L1 (L1 + L2)). The
    // pier reaction is the simple-span share a/L1 plus -M/L1 - M/L2, i.e.
    // a/L1 + a (L1^2 - a^2) / (2 L1^2 L2). The right span is its mirror
    // image: with c = L2 - x, c/L2 + c (L2^2 - c^2) / (2 L2^2 L1), which in
    // x is 1 + x (1/L1 - 1/L2) - 3x^2 / (2 L1 L2) + x^3 / (2 L1 L2^2).
    in.span[0] = {0.0, 1.0 / l1 + 1.0 / (2.0 * l2), 0.0, -1.0 / (2.0 * l1 * l1 * l2)};
    in.span[1] = {1.0, 1.0 / l1 - 1.0 / l2, -3.0 / (2.0 * l1 * l2), 1.0 / (2.0 * l1 * l2 * l2)};
  }
  return in;
}

double ordinate(const Influence& in, double x) {
  if (x >= -in.l1 && x < 0.0) return in.span[0].at(x + in.l1);
  if (x >= 0.0 && x <= in.l2) return in.span[1].at(x);
  return 0.0;
}

// A row of axles: axle i of load[i] stands at y + offset[i] when the row
// stands at y. Its effect f(y) = sum load[i] x eta(y + offset[i]).
struct Train {
  int axles = 0;
  std::array<double, 6> load{};
  std::array<double, 6> offset{};

  void add(double p, double o) {
    load[static_cast<std::size_t>(axles)] = p;
    offset[static_cast<std::size_t>(axles)] = o;
    ++axles;
  }
};

double effect(const Influence& in, const Train& t, double y) {
  double f = 0;
  for (int i = 0; i < t.axles; ++i) {
    const auto k = static_cast<std::size_t>(i);
    f += t.load[k] * ordinate(in, y + t.offset[k]);
  }
  return f;
}

// The effect of a row standing at y split between the two bearing lines:
// what its axles on the back span give and what those on the ahead span
// give, an axle exactly over the pier half to each.
struct Split {
  double y = 0;  // where the row stands (of a pair, the first row)
  double value = 0, back = 0, ahead = 0;
};

Split split_of(const Influence& in, const Train& t, double y) {
  Split s{y, effect(in, t, y), 0.0, 0.0};
  for (int i = 0; i < t.axles; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double x = y + t.offset[k];
    const double f = t.load[k] * ordinate(in, x);
    if (x < 0.0) {
      s.back += f;
    } else if (x > 0.0) {
      s.ahead += f;
    } else {
      s.back += 0.5 * f;
      s.ahead += 0.5 * f;
    }
  }
  return s;
}

// Two rows at once: the first's split and the second's added.
Split together(Split first, const Split& second) {
  first.value += second.value;
  first.back += second.back;
  first.ahead += second.ahead;
  return first;
}

// The largest effect of the positions looked at, and the position that
// gives it split between the lines. Of positions whose effects are equal to
// rounding (mirror images on equal spans, the ends of a stretch where the
// effect is constant), the one that puts more on the back line is kept.
struct Best {
  double largest = -std::numeric_limits<double>::infinity();
  bool placed = false;
  Split at{};

  void keep(const Split& s) {
    const double tie = 1e-9 * std::max(1.0, std::abs(at.value));
    if (!placed || s.value > at.value + tie || (s.value >= at.value - tie && s.back > at.back)) {
      at = s;
      placed = true;
    }
  }
  void offer(double value, const Split& s) {
    largest = std::max(largest, value);
    keep(s);
  }
  void merge(const Best& o) {
    largest = std::max(largest, o.largest);
    if (o.placed) keep(o.at);
  }
};

// A train joined to another shifted by g: both rows at once.
Train joined(const Train& a, const Train& b, double g) {
  Train t = a;
  for (int i = 0; i < b.axles; ++i) {
    const auto k = static_cast<std::size_t>(i);
    t.add(b.load[k], b.offset[k] + g);
  }
  return t;
}

// The positions in [lo, hi] where some axle passes a support: between two
// of them the effect is one cubic in the row's position.
int breakpoints(const Influence& in, const Train& t, double lo, double hi, std::array<double, 24>& pts) {
  int n = 0;
  pts[static_cast<std::size_t>(n++)] = lo;
  pts[static_cast<std::size_t>(n++)] = hi;
  const std::array<double, 3> supports{-in.l1, 0.0, in.l2};
  for (int i = 0; i < t.axles; ++i) {
    for (double s : supports) {
      const double y = s - t.offset[static_cast<std::size_t>(i)];
      if (y > lo && y < hi) pts[static_cast<std::size_t>(n++)] = y;
    }
  }
  std::sort(pts.begin(), pts.begin() + n);
  return n;
}

// The effect of the train on the piece [p, r] (no support passed inside),
// as a cubic in t = y - p.
Cubic piece_cubic(const Influence& in, const Train& t, double p, double r) {
  Cubic c;
  const double mid = 0.5 * (p + r);
  for (int i = 0; i < t.axles; ++i) {
    const double o = t.offset[static_cast<std::size_t>(i)];
    const double x = mid + o;
    if (x > -in.l1 && x < 0.0) c.add(in.span[0].from(p + o + in.l1), t.load[static_cast<std::size_t>(i)]);
    else if (x > 0.0 && x < in.l2) c.add(in.span[1].from(p + o), t.load[static_cast<std::size_t>(i)]);
  }
  return c;
}

// Roots of the cubic's derivative 3 c3 t^2 + 2 c2 t + c1 inside (0, len).
int stationary(const Cubic& c, double len, std::array<double, 2>& roots) {
  const double a = 3.0 * c.c3, b = 2.0 * c.c2, k = c.c1;
  int n = 0;
  auto keep = [&](double t) {
    if (t > 0.0 && t < len) roots[static_cast<std::size_t>(n++)] = t;
  };
  if (std::abs(a) * len <= 1e-14 * (std::abs(b) + std::abs(k) / std::max(len, 1e-300))) {
    if (b != 0.0) keep(-k / b);
    return n;
  }
  const double disc = b * b - 4.0 * a * k;
  if (disc < 0.0) return 0;
  // The root of larger magnitude first, then the other from the product,
  // so that neither is lost to cancellation.
  const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
  if (q != 0.0) {
    keep(q / a);
    keep(k / q);
  } else {
    keep(0.0);
  }
  return n;
}

// The largest effect of the train over positions in [lo, hi], exact: on
// each piece between breakpoints the effect is a cubic, whose largest value
// lies at an end of the piece or where its derivative vanishes.
Best largest_on(const Influence& in, const Train& t, double lo, double hi) {
  Best best;
  if (lo > hi) return best;
  auto at = [&](double y) {
    const Split s = split_of(in, t, y);
    best.offer(s.value, s);
  };
  std::array<double, 24> pts{};
  const int n = breakpoints(in, t, lo, hi, pts);
  at(lo);
  for (int k = 1; k < n; ++k) {
    const double p = pts[static_cast<std::size_t>(k - 1)], r = pts[static_cast<std::size_t>(k)];
    at(r);
    if (!(r > p)) continue;
    std::array<double, 2> roots{};
    const int m = stationary(piece_cubic(in, t, p, r), r - p, roots);
    for (int i = 0; i < m; ++i) at(p + roots[static_cast<std::size_t>(i)]);
  }
  return best;
}

// The largest of first(y) + second(t) over every y and every t in
// [y + gap_lo, y + gap_hi]: two rows whose distance may vary. At the
// largest, either the distance is at one of its limits (a single train of
// both rows: `largest_on`), or it lies strictly inside them; then y is a
// local maximum of first(y) alone, so it is a breakpoint of the first row
// or a stationary point of one of its cubic pieces, and t is the best
// position of the second row for that y. On a piece where the first row's
// effect is constant (no axle on a span), every y of the piece serves
// alike, so the second row takes its best over the whole reach of the
// piece (the first row standing where the second's best leaves the gap
// within its limits). Every position beyond `reach` of the pier puts all
// axles off the spans.
Best largest_pair(const Influence& in, const Train& first, const Train& second, double gap_lo, double gap_hi,
                  double reach) {
  auto best_second = [&](double lo, double hi) {
    const double from = lo;
    lo = std::max(lo, -reach);
    hi = std::min(hi, reach);
    if (lo <= hi) return largest_on(in, second, lo, hi);
    Best off;  // the second row off the spans
    off.offer(0.0, Split{from, 0.0, 0.0, 0.0});
    return off;
  };
  Best best;
  for (double g : {gap_lo, gap_hi}) {
    if (std::abs(g) <= 2.0 * reach) best.merge(largest_on(in, joined(first, second, g), -reach, reach));
  }
  std::array<double, 24> pts{};
  const int n = breakpoints(in, first, -reach, reach, pts);
  for (int k = 1; k < n; ++k) {
    const double p = pts[static_cast<std::size_t>(k - 1)], r = pts[static_cast<std::size_t>(k)];
    if (!(r > p)) continue;
    const Cubic c = piece_cubic(in, first, p, r);
    const double len = r - p;
    const double scale = std::abs(c.c0) + 1.0;
    if (std::abs(c.c1) * len + std::abs(c.c2) * len * len + std::abs(c.c3) * len * len * len <= 1e-12 * scale) {
      const Best s = best_second(p + gap_lo, r + gap_hi);
      const double y = std::clamp(s.at.y - gap_lo, p, r);
      best.offer(c.c0 + s.largest, together(split_of(in, first, y), s.at));
      continue;
    }
    std::array<double, 4> ys{p, r, 0.0, 0.0};
    std::array<double, 2> roots{};
    const int m = stationary(c, len, roots);
    for (int i = 0; i < m; ++i) ys[static_cast<std::size_t>(2 + i)] = p + roots[static_cast<std::size_t>(i)];
    for (int i = 0; i < 2 + m; ++i) {
      const double y = ys[static_cast<std::size_t>(i)];
      const Best s = best_second(y + gap_lo, y + gap_hi);
      const Split f = split_of(in, first, y);
      best.offer(f.value + s.largest, together(f, s.at));
    }
  }
  return best;
}

bool spans_usable(const PierSpans& spans) {
  return spans.left > 0.0 && spans.right > 0.0 && std::isfinite(spans.left) && std::isfinite(spans.right);
}

// Each design vehicle at its worst position on the influence line.
struct WorstVehicles {
  Best truck, tandem, two_trucks;
};

WorstVehicles worst_vehicles(const Influence& in) {
  WorstVehicles w;
  // Far enough that a row of axles standing there is off both spans.
  const double reach = in.l1 + in.l2 + 200.0;

  // Design truck. With its lead axle to the right, the middle axle at y,
  // the lead axle at y + 14 and the rear axle anywhere from y - 30 to
  // y - 14; with the lead axle to the left, the mirror image.
  for (double dir : {1.0, -1.0}) {
    Train head;
    head.add(kTruckFront, dir * kTruckFrontSpacing);
    head.add(kTruckAxle, 0.0);
    Train rear;
    rear.add(kTruckAxle, 0.0);
    const double g1 = -dir * kTruckRearShortest, g2 = -dir * kTruckRearLongest;
    w.truck.merge(largest_pair(in, head, rear, std::min(g1, g2), std::max(g1, g2), reach));
  }

  // Design tandem: two equal axles 4 ft apart (it is its own mirror image).
  Train tandem;
  tandem.add(kTandemAxle, 0.0);
  tandem.add(kTandemAxle, kTandemSpacing);
  w.tandem = largest_on(in, tandem, -reach, reach);

  // Two design trucks in one lane, rear spacing 14 ft, heading the same
  // way: the leading truck's rear axle at y, the following truck's lead
  // axle at least 50 ft behind it.
  for (double dir : {1.0, -1.0}) {
    Train lead;
    lead.add(kTruckAxle, 0.0);
    lead.add(kTruckAxle, dir * kTruckRearShortest);
    lead.add(kTruckFront, dir * (kTruckRearShortest + kTruckFrontSpacing));
    Train follow;
    follow.add(kTruckFront, 0.0);
    follow.add(kTruckAxle, -dir * kTruckFrontSpacing);
    follow.add(kTruckAxle, -dir * (kTruckFrontSpacing + kTruckRearShortest));
    const double g1 = -dir * kTwoTruckGap, g2 = -dir * 3.0 * reach;
    w.two_trucks.merge(largest_pair(in, lead, follow, std::min(g1, g2), std::max(g1, g2), reach));
  }
  return w;
}

// Spans of absurd proportion could take a reaction past the range of a
// double: then there is no reaction to give.
bool all_finite(const PierReactions& r) {
  return std::isfinite(r.truck) && std::isfinite(r.tandem) && std::isfinite(r.lane) && std::isfinite(r.two_trucks);
}

}  // namespace

double pier_influence(const PierSpans& spans, double x) {
  if (!spans_usable(spans)) return 0.0;
  return ordinate(influence_of(spans), x);
}

namespace {

// The reactions of one lane, of the vehicles at their worst.
PierReactions totals_of(const PierSpans& spans, const Influence& in, const WorstVehicles& w) {
  PierReactions out;
  out.truck = std::max(0.0, w.truck.largest);
  out.tandem = std::max(0.0, w.tandem.largest);
  // The lane load covers both spans: the influence line is nowhere
  // negative for either support (a/L1 and a (L1^2 - a^2) are both >= 0), so
  // loading all of it is the worst pattern.
  out.lane = kLaneLoad * (in.span[0].integral(spans.left) + in.span[1].integral(spans.right));
  out.two_trucks = std::max(0.0, w.two_trucks.largest);
  return out;
}

}  // namespace

bool pier_reactions(const PierSpans& spans, PierReactions& out) {
  out = PierReactions{};
  if (!spans_usable(spans)) return false;
  const Influence in = influence_of(spans);
  const PierReactions r = totals_of(spans, in, worst_vehicles(in));
  if (!all_finite(r)) return false;
  out = r;
  return true;
}

bool line_reactions(const PierSpans& spans, LineReactions& out) {
  out = LineReactions{};
  if (!spans_usable(spans)) return false;
  const Influence in = influence_of(spans);
  const WorstVehicles w = worst_vehicles(in);
  LineReactions r;
  r.total = totals_of(spans, in, w);
  // Each vehicle where the total is largest, its axles' parts by span; the
  // lane load on each span gives that span's line its part of the integral
  // of the influence line.
  r.back = {w.truck.at.back, w.tandem.at.back, kLaneLoad * in.span[0].integral(spans.left), w.two_trucks.at.back};
  r.ahead = {w.truck.at.ahead, w.tandem.at.ahead, kLaneLoad * in.span[1].integral(spans.right),
             w.two_trucks.at.ahead};
  if (!all_finite(r.total) || !all_finite(r.back) || !all_finite(r.ahead)) return false;
  out = r;
  return true;
}

LrfdLoads design_lane_loads(const PierReactions& r, double impact) {
  return {std::max(r.truck, r.tandem), r.lane, impact};
}

LrfdLoads two_truck_lane_loads(const PierReactions& r, double impact) {
  return {kTwoTruckShare * r.two_trucks, kTwoTruckShare * r.lane, impact};
}

LineLoads design_line_loads(const LineReactions& r, double impact) {
  // The vehicle the total chooses, as design_lane_loads chooses it.
  const bool tandem = r.total.tandem > r.total.truck;
  return {{tandem ? r.back.tandem : r.back.truck, r.back.lane, impact},
          {tandem ? r.ahead.tandem : r.ahead.truck, r.ahead.lane, impact}};
}

LineLoads two_truck_line_loads(const LineReactions& r, double impact) {
  return {two_truck_lane_loads(r.back, impact), two_truck_lane_loads(r.ahead, impact)};
}

}  // namespace pierlive
