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
double largest_on(const Influence& in, const Train& t, double lo, double hi) {
  if (lo > hi) return -std::numeric_limits<double>::infinity();
  std::array<double, 24> pts{};
  const int n = breakpoints(in, t, lo, hi, pts);
  double best = effect(in, t, lo);
  for (int k = 1; k < n; ++k) {
    const double p = pts[static_cast<std::size_t>(k - 1)], r = pts[static_cast<std::size_t>(k)];
    best = std::max(best, effect(in, t, r));
    if (!(r > p)) continue;
    std::array<double, 2> roots{};
    const int m = stationary(piece_cubic(in, t, p, r), r - p, roots);
    for (int i = 0; i < m; ++i) best = std::max(best, effect(in, t, p + roots[static_cast<std::size_t>(i)]));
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
// piece. Every position beyond `reach` of the pier puts all axles off the
// spans.
double largest_pair(const Influence& in, const Train& first, const Train& second, double gap_lo, double gap_hi,
                    double reach) {
  auto best_second = [&](double lo, double hi) {
    lo = std::max(lo, -reach);
    hi = std::min(hi, reach);
    return lo > hi ? 0.0 : largest_on(in, second, lo, hi);
  };
  double best = -std::numeric_limits<double>::infinity();
  for (double g : {gap_lo, gap_hi}) {
    if (std::abs(g) <= 2.0 * reach) best = std::max(best, largest_on(in, joined(first, second, g), -reach, reach));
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
      best = std::max(best, c.c0 + best_second(p + gap_lo, r + gap_hi));
      continue;
    }
    std::array<double, 4> ys{p, r, 0.0, 0.0};
    std::array<double, 2> roots{};
    const int m = stationary(c, len, roots);
    for (int i = 0; i < m; ++i) ys[static_cast<std::size_t>(2 + i)] = p + roots[static_cast<std::size_t>(i)];
    for (int i = 0; i < 2 + m; ++i) {
      const double y = ys[static_cast<std::size_t>(i)];
      best = std::max(best, effect(in, first, y) + best_second(y + gap_lo, y + gap_hi));
    }
  }
  return best;
}

}  // namespace

double pier_influence(const PierSpans& spans, double x) {
  if (!(spans.left > 0.0) || !(spans.right > 0.0) || !std::isfinite(spans.left) || !std::isfinite(spans.right)) {
    return 0.0;
  }
  return ordinate(influence_of(spans), x);
}

bool pier_reactions(const PierSpans& spans, PierReactions& out) {
  out = PierReactions{};
  if (!(spans.left > 0.0) || !(spans.right > 0.0) || !std::isfinite(spans.left) || !std::isfinite(spans.right)) {
    return false;
  }
  const Influence in = influence_of(spans);
  // Far enough that a row of axles standing there is off both spans.
  const double reach = spans.left + spans.right + 200.0;

  // Design truck. With its lead axle to the right, the middle axle at y,
  // the lead axle at y + 14 and the rear axle anywhere from y - 30 to
  // y - 14; with the lead axle to the left, the mirror image.
  double truck = 0;
  for (double dir : {1.0, -1.0}) {
    Train head;
    head.add(kTruckFront, dir * kTruckFrontSpacing);
    head.add(kTruckAxle, 0.0);
    Train rear;
    rear.add(kTruckAxle, 0.0);
    const double g1 = -dir * kTruckRearShortest, g2 = -dir * kTruckRearLongest;
    truck = std::max(truck, largest_pair(in, head, rear, std::min(g1, g2), std::max(g1, g2), reach));
  }

  // Design tandem: two equal axles 4 ft apart (it is its own mirror image).
  Train tandem;
  tandem.add(kTandemAxle, 0.0);
  tandem.add(kTandemAxle, kTandemSpacing);

  // Two design trucks in one lane, rear spacing 14 ft, heading the same
  // way: the leading truck's rear axle at y, the following truck's lead
  // axle at least 50 ft behind it.
  double two = 0;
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
    two = std::max(two, largest_pair(in, lead, follow, std::min(g1, g2), std::max(g1, g2), reach));
  }

  out.truck = truck;
  out.tandem = std::max(0.0, largest_on(in, tandem, -reach, reach));
  // The lane load covers both spans: the influence line is nowhere
  // negative for either support (a/L1 and a (L1^2 - a^2) are both >= 0), so
  // loading all of it is the worst pattern.
  out.lane = kLaneLoad * (in.span[0].integral(spans.left) + in.span[1].integral(spans.right));
  out.two_trucks = two;
  // Spans of absurd proportion could take a reaction past the range of a
  // double: then there is no reaction to give.
  if (!std::isfinite(out.truck) || !std::isfinite(out.tandem) || !std::isfinite(out.lane) ||
      !std::isfinite(out.two_trucks)) {
    out = PierReactions{};
    return false;
  }
  return true;
}

LrfdLoads design_lane_loads(const PierReactions& r, double impact) {
  return {std::max(r.truck, r.tandem), r.lane, impact};
}

LrfdLoads two_truck_lane_loads(const PierReactions& r, double impact) {
  return {kTwoTruckShare * r.two_trucks, kTwoTruckShare * r.lane, impact};
}

}  // namespace pierlive
