// The worst placement of LRFD lane loads for a linear action of the beams'
// P-loads, found exactly by a dynamic programme over lane positions whose
// values are piecewise-quadratic functions.
//
// The effect of one vehicle. The action's influence line A(x) = sum of
// c(b) x f_b(x), f_b being beam b's share of a unit wheel line by the
// statically exact lever rule, is piecewise linear: A(B_b) = c(b) at every
// beam, linear between beams, and continued in a straight line beyond the
// outer beams (an overhang gives the outer beam 1 + e/S and its neighbour
// -e/S). A loaded width with its left edge at u adds
//   E(u) = W (A(u + 2) + A(u + 8)) + q x integral of A over [u, u + 10],
// W = (1 + IM) RT / 2 and q = RL / 10, to the action; n loaded widths at
// u(1..n) give m(n) x sum of E(u(j)). E is piecewise quadratic: its slope
// jumps where a wheel line passes an interior beam (u = B - 2, B - 8) and
// its curvature q (A'(u + 10) - A'(u)) changes where the loaded width's
// ends pass one (u = B - 10, B).
//
// The placements, by lanes. A placement of n loaded widths fits exactly
// when there are lanes for them: lane edges L(1) < ... < L(n) with
// L(j+1) >= L(j) + lane, L(1) >= left curb a, L(n) + lane <= right curb b,
// and each loaded width inside its lane, L(j) <= u(j) <= L(j) + d, d being
// the play lane - 10. (`lanes_fit` tests the same by laying the lanes
// greedily.) Once the lanes stand, each vehicle takes the best place in its
// own lane independently of the others:
//   Ehat(L) = largest E(u) for u in [L, L + d].
// With w(j) = L(j) - (j - 1) x lane the lanes only have to keep
// a <= w(1) <= w(2) <= ... <= w(n) <= b - n x lane, so the best sum is a
// chain:
//   V(1, w) = Ehat(w),  V(j, w) = Ehat(w + (j - 1) lane) + max of V(j - 1, w') for w' <= w,
// and the best for n lanes is the largest V(n, w) for w <= b - n x lane,
// times m(n). Ehat, every V and every running maximum are piecewise
// quadratic, and each is formed exactly: a sum adds the quadratics piece by
// piece; a larger-of changes over where two quadratics cross (the roots of
// their difference); a running maximum follows a rising piece and stays
// level after its top or where the function falls below it. Ehat is the
// larger of E at the lane's two ends and, where the window (L, L + d) holds
// a point at which E may peak (a breakpoint, or the top of a concave
// piece), the largest such peak: a maximum over the window lies at one of
// its ends or at a peak inside. Nothing is sampled, so the extremes are
// exact but for rounding.
#include "analysis/lrfd/lrfd_search.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pierlive {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinPiece = 1e-9;  // feet: a piece shorter than this is merged into its neighbour
constexpr int kMaxBreaks = 8 * kMaxBeams;  // four per beam of each of two lines
// Candidate peaks of E: its breakpoints and the top of each piece.
constexpr int kMaxPeaks = 2 * kMaxBreaks + 2;

// The influence line of an action: bay k (0-based) starts at beam k + 1
// with value y[k] and slope s[k]; the first bay continues to the left of
// beam 1 and the last to the right of the last beam. area[k] is the
// integral of A from beam 1 to beam k + 1.
struct Line {
  int bays = 1;
  std::array<double, kMaxBeams> x{}, y{}, s{}, area{};
};

Line line_of(int beams, const BeamRow& beam_x, const BeamRow& c) {
  Line line;
  const int n = std::clamp(beams, 1, kMaxBeams);
  line.bays = std::max(1, n - 1);
  for (int k = 0; k < n; ++k) {
    line.x[static_cast<std::size_t>(k)] = beam_x(k + 1);
    line.y[static_cast<std::size_t>(k)] = c(k + 1);
  }
  for (int k = 0; k + 1 < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Between two beams the lever rule: a straight line from c(b) to c(b+1).
    const double span = line.x[i + 1] - line.x[i];
    line.s[i] = (line.y[i + 1] - line.y[i]) / span;
    line.area[i + 1] = line.area[i] + 0.5 * (line.y[i] + line.y[i + 1]) * span;
  }
  return line;
}

// The bay holding x, found by walking on from a bay at or before it.
int bay_from(const Line& line, double x, int k) {
  while (k + 1 < line.bays && x >= line.x[static_cast<std::size_t>(k + 1)]) ++k;
  return k;
}

int bay_of(const Line& line, double x) { return bay_from(line, x, 0); }

double value_in(const Line& line, int k, double x) {
  const auto i = static_cast<std::size_t>(k);
  return line.y[i] + line.s[i] * (x - line.x[i]);
}

// Integral of A from beam 1 to x (negative left of beam 1).
double integral_in(const Line& line, int k, double x) {
  const auto i = static_cast<std::size_t>(k);
  const double t = x - line.x[i];
  return line.area[i] + t * (line.y[i] + 0.5 * line.s[i] * t);
}

// The effect E(u) of one loaded width at u on one bearing line, with its
// first two derivatives (taken from the right at a breakpoint).
struct LineEffect {
  const Line* line = nullptr;
  double wheel = 0;  // W
  double q = 0;      // lane load per foot

  double at(double u) const {
    const Line& l = *line;
    const double x2 = u + kWheelInset1, x8 = u + kWheelInset2, x10 = u + kLoadedWidth;
    const int k0 = bay_of(l, u);
    const int k2 = bay_from(l, x2, k0), k8 = bay_from(l, x8, k2), k10 = bay_from(l, x10, k8);
    return wheel * (value_in(l, k2, x2) + value_in(l, k8, x8)) +
           q * (integral_in(l, k10, x10) - integral_in(l, k0, u));
  }
  double slope(double u) const {
    const Line& l = *line;
    const double x2 = u + kWheelInset1, x8 = u + kWheelInset2, x10 = u + kLoadedWidth;
    const int k0 = bay_of(l, u);
    const int k2 = bay_from(l, x2, k0), k8 = bay_from(l, x8, k2), k10 = bay_from(l, x10, k8);
    return wheel * (l.s[static_cast<std::size_t>(k2)] + l.s[static_cast<std::size_t>(k8)]) +
           q * (value_in(l, k10, x10) - value_in(l, k0, u));
  }
  double curvature(double u) const {
    const Line& l = *line;
    return q * (l.s[static_cast<std::size_t>(bay_of(l, u + kLoadedWidth))] -
                l.s[static_cast<std::size_t>(bay_of(l, u))]);
  }
};

// The effect of one loaded width on the pier: its back line's and, with
// two lines, its ahead line's added (the loads of each line are their own,
// the lanes the same).
struct Effect {
  LineEffect back;
  LineEffect ahead{};
  bool two_lines = false;

  double at(double u) const { return two_lines ? back.at(u) + ahead.at(u) : back.at(u); }
  double slope(double u) const { return two_lines ? back.slope(u) + ahead.slope(u) : back.slope(u); }
  double curvature(double u) const { return two_lines ? back.curvature(u) + ahead.curvature(u) : back.curvature(u); }
};

// Where E changes its formula, ascending: u = B - 10, B - 8, B - 2 and B
// for every interior beam B.
struct Breaks {
  int count = 0;
  std::array<double, kMaxBreaks> at{};
};

void add_breaks(const Line& line, Breaks& b) {
  for (int k = 1; k < line.bays; ++k) {
    const double x = line.x[static_cast<std::size_t>(k)];
    for (double off : {kLoadedWidth, kWheelInset2, kWheelInset1, 0.0}) {
      b.at[static_cast<std::size_t>(b.count++)] = x - off;
    }
  }
}

// The same for two lines: both lines' breakpoints in one ascending list (a
// beam of each line at one place gives the same break twice, a piece of no
// length that the pieces skip).
Breaks breaks_of(const Line& line, const Line* ahead = nullptr) {
  Breaks b;
  add_breaks(line, b);
  if (ahead != nullptr) add_breaks(*ahead, b);
  std::sort(b.at.begin(), b.at.begin() + b.count);
  return b;
}

// One quadratic piece about its own start.
struct Quad {
  double c0 = 0, c1 = 0, c2 = 0;

  double at(double t) const { return c0 + t * (c1 + t * c2); }
  // The same quadratic about a point d further on.
  Quad from(double d) const { return {at(d), c1 + 2.0 * c2 * d, c2}; }
  bool absent() const { return c0 == -kInf; }
};

constexpr Quad kAbsent{-kInf, 0.0, 0.0};  // no value here (the larger-of takes the other)

using PQ = PiecewiseQuadratic;

Quad piece(const PQ& f, int i) {
  const auto& c = f.c[static_cast<std::size_t>(i)];
  return {c[0], c[1], c[2]};
}

double start_of(const PQ& f, int i) { return f.x[static_cast<std::size_t>(i)]; }

void begin(PQ& f, double x0) {
  f.pieces = 0;
  f.overflow = false;
  f.x[0] = x0;
}

// Appends q, given about s, on [s, e]; s is the function's end so far but
// for a dropped piece of no length. A first piece may be a single point;
// it gives way to the next.
void append(PQ& f, double s, double e, const Quad& q) {
  int n = f.pieces;
  if (n == 1 && !(f.x[1] - f.x[0] > kMinPiece)) n = 0;
  const double x0 = f.x[static_cast<std::size_t>(n)];
  if (n > 0 && !(e - x0 > kMinPiece)) return;
  if (n >= PQ::kCap) {
    f.overflow = true;
    return;
  }
  const Quad r = q.from(x0 - s);
  f.c[static_cast<std::size_t>(n)] = {r.c0, r.c1, r.c2};
  f.x[static_cast<std::size_t>(n + 1)] = std::max(e, x0);
  f.pieces = n + 1;
}

// The piece holding x (the first or last for a point outside).
int locate(const PQ& f, double x) {
  if (f.pieces <= 1) return 0;
  const auto first = f.x.begin() + 1, last = f.x.begin() + f.pieces;
  return static_cast<int>(std::upper_bound(first, last, x) - first);
}

double value_at(const PQ& f, double x) {
  const int i = locate(f, x);
  return piece(f, i).at(x - start_of(f, i));
}

// Roots of c0 + c1 t + c2 t^2 strictly inside (0, len), ascending.
int roots_inside(const Quad& q, double len, std::array<double, 2>& r) {
  int n = 0;
  auto keep = [&](double t) {
    if (t > kMinPiece && t < len - kMinPiece) r[static_cast<std::size_t>(n++)] = t;
  };
  const double a = q.c2, b = q.c1, c = q.c0;
  if (std::abs(a) * len <= 1e-14 * (std::abs(b) + std::abs(c) / std::max(len, kMinPiece))) {
    if (b != 0.0) keep(-c / b);
    return n;
  }
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0) return 0;
  // The root of larger magnitude from the formula, the other from the
  // product of the roots, so that neither is lost to cancellation.
  const double m = -0.5 * (b + std::copysign(std::sqrt(disc), b));
  if (m == 0.0) return 0;
  keep(m / a);
  keep(c / m);
  if (n == 2 && r[0] > r[1]) std::swap(r[0], r[1]);
  return n;
}

enum class Op : std::uint8_t { Copy, Add, Larger };

// out(w) = f(w + f_off) op g(w + g_off) for w in [lo, hi], piece by piece
// over the breakpoints of both (g unused for Copy).
void combine(const PQ& f, double f_off, const PQ& g, double g_off, double lo, double hi, Op op, PQ& out) {
  begin(out, lo);
  int i = locate(f, lo + f_off);
  int k = op == Op::Copy ? 0 : locate(g, lo + g_off);
  double s = lo;
  for (;;) {
    const double fe = i + 1 < f.pieces ? start_of(f, i + 1) - f_off : kInf;
    const double ge = op != Op::Copy && k + 1 < g.pieces ? start_of(g, k + 1) - g_off : kInf;
    const double e = std::min({fe, ge, hi});
    const Quad qf = piece(f, i).from(s + f_off - start_of(f, i));
    if (op == Op::Copy) {
      append(out, s, e, qf);
    } else {
      const Quad qg = piece(g, k).from(s + g_off - start_of(g, k));
      if (op == Op::Add) {
        append(out, s, e, {qf.c0 + qg.c0, qf.c1 + qg.c1, qf.c2 + qg.c2});
      } else if (qf.absent() || qg.absent()) {
        append(out, s, e, qf.absent() ? qg : qf);
      } else {
        // The larger of two quadratics changes over only where their
        // difference vanishes.
        const Quad diff{qf.c0 - qg.c0, qf.c1 - qg.c1, qf.c2 - qg.c2};
        std::array<double, 2> r{};
        const int n = roots_inside(diff, e - s, r);
        double p = 0;
        for (int m = 0; m <= n; ++m) {
          const double t = m < n ? r[static_cast<std::size_t>(m)] : e - s;
          const Quad& q = diff.at(0.5 * (p + t)) >= 0.0 ? qf : qg;
          append(out, s + p, s + t, q.from(p));
          p = t;
        }
      }
    }
    if (!(e < hi)) break;
    if (fe <= e) ++i;
    if (ge <= e) ++k;
    s = e;
  }
}

// The running maximum M(w) = largest f(w') for w' <= w, with where it
// stands: appended to args as segments from `from` on.
struct ArgList {
  ArgSegment* seg = nullptr;
  int cap = 0;
  int count = 0;
  bool overflow = false;

  void add(double from, double at) {
    if (count > 0) {
      const ArgSegment& last = seg[count - 1];
      const bool same = std::isnan(last.at) ? std::isnan(at) : last.at == at;
      if (same) return;
    }
    if (count >= cap) {
      overflow = true;
      return;
    }
    seg[count++] = {from, at};
  }
};

void running_max(const PQ& f, PQ& out, ArgList& args) {
  constexpr double follows = std::numeric_limits<double>::quiet_NaN();
  begin(out, start_of(f, 0));
  double best = -kInf, best_at = start_of(f, 0);
  auto level = [&](double s, double e) {
    append(out, s, e, {best, 0.0, 0.0});
    args.add(s, best_at);
  };
  for (int i = 0; i < f.pieces; ++i) {
    const double s = start_of(f, i), len = start_of(f, i + 1) - s;
    const Quad q = piece(f, i);
    // Split at the vertex, so that each part is monotone.
    std::array<double, 3> cut{0.0, len, len};
    int parts = 1;
    if (q.c2 != 0.0) {
      const double v = -q.c1 / (2.0 * q.c2);
      if (v > kMinPiece && v < len - kMinPiece) cut = {0.0, v, len}, parts = 2;
    }
    for (int m = 0; m < parts; ++m) {
      const double p = cut[static_cast<std::size_t>(m)], r = cut[static_cast<std::size_t>(m + 1)];
      const double qp = q.at(p), qr = q.at(r);
      if (qr > qp && qr > best) {
        // Rising above the running maximum: level until it crosses, then
        // the function itself. The part being monotone, it crosses once: at
        // the root of q - best inside it; at its start, where a piece that
        // carries on from the maximum starts a rounding below it; or, where
        // rounding hides the root near the end, where halving finds it.
        double t = p;
        if (qp < best) {
          const Quad rest = q.from(p);
          std::array<double, 2> root{};
          if (roots_inside({rest.c0 - best, rest.c1, rest.c2}, r - p, root) == 1) {
            t = p + root[0];
          } else if (!(q.at(p + kMinPiece) < best)) {
            t = p;
          } else {
            double lo = p, hi = r;
            for (int it = 0; it < 100 && hi - lo > 1e-13 * (1.0 + std::abs(hi)); ++it) {
              const double mid = 0.5 * (lo + hi);
              (q.at(mid) < best ? lo : hi) = mid;
            }
            t = hi;
          }
          level(s + p, s + t);
        }
        append(out, s + t, s + r, q.from(t));
        args.add(s + t, follows);
        best = qr;
        best_at = s + r;
      } else {
        if (qp > best) best = qp, best_at = s + p;
        level(s + p, s + r);
      }
    }
  }
}

// Where the running maximum of segments seg[0..count) up to w stands.
double arg_at(const ArgSegment* seg, int count, double w) {
  int lo = 0;
  for (int hi = count; hi - lo > 1;) {
    const int mid = (lo + hi) / 2;
    (seg[mid].from <= w ? lo : hi) = mid;
  }
  const double at = count > 0 ? seg[lo].at : w;
  return std::isnan(at) ? w : std::min(at, w);
}

// sign x E as a piecewise quadratic on [lo, hi], and the points where it
// may peak (its breakpoints and the tops of its concave pieces).
struct Peaks {
  int count = 0;
  std::array<double, kMaxPeaks> at{};
  std::array<double, kMaxPeaks> value{};
};

void effect_pieces(const Effect& eff, const Breaks& br, int sign, double lo, double hi, PQ& out, Peaks& peaks) {
  begin(out, lo);
  peaks.count = 0;
  double s = lo;
  for (int i = 0; i <= br.count; ++i) {
    const double e = i < br.count ? std::min(br.at[static_cast<std::size_t>(i)], hi) : hi;
    if (e <= s && !(i == br.count && out.pieces == 0)) continue;
    // On [s, e] E is one quadratic: its curvature and slope at the middle
    // give it exactly (the formulas hold inside the piece).
    const double mid = 0.5 * (s + e);
    const double c2 = sign * eff.curvature(mid) / 2.0;
    const Quad q{sign * eff.at(s), sign * eff.slope(mid) - 2.0 * c2 * (mid - s), c2};
    append(out, s, e, q);
    if (s > lo && peaks.count < kMaxPeaks) {
      peaks.at[static_cast<std::size_t>(peaks.count)] = s;
      peaks.value[static_cast<std::size_t>(peaks.count++)] = q.c0;
    }
    if (c2 < 0.0 && peaks.count < kMaxPeaks) {
      const double v = -q.c1 / (2.0 * c2);
      if (v > 0.0 && v < e - s) {
        peaks.at[static_cast<std::size_t>(peaks.count)] = s + v;
        peaks.value[static_cast<std::size_t>(peaks.count++)] = q.at(v);
      }
    }
    s = e;
    if (!(s < hi)) break;
  }
}

// The largest peak strictly inside (L, L + d), as a step function of L on
// [lo, hi]; absent where the window holds none. The set of peaks in the
// window changes only where L passes a peak p or p - d; the peaks come in
// ascending order, so both lists of events are ascending and merge, and the
// peaks inside the window are a run [first, last) that only moves right.
void peak_steps(const Peaks& pk, double d, double lo, double hi, PQ& out) {
  begin(out, lo);
  const int n = pk.count;
  const auto at = [&](int i) { return pk.at[static_cast<std::size_t>(i)]; };
  int enter = 0, leave = 0;  // next peak whose p - d, and whose p, is still ahead
  int first = 0, last = 0;
  double s = lo;
  do {  // once at least, so that a window of no room still has its point
    while (enter < n && !(at(enter) - d > s)) ++enter;
    while (leave < n && !(at(leave) > s)) ++leave;
    double e = hi;
    if (enter < n) e = std::min(e, at(enter) - d);
    if (leave < n) e = std::min(e, at(leave));
    const double mid = 0.5 * (s + e);
    while (first < n && !(at(first) > mid)) ++first;
    last = std::max(last, first);
    while (last < n && at(last) < mid + d) ++last;
    double top = -kInf;
    for (int i = first; i < last; ++i) top = std::max(top, pk.value[static_cast<std::size_t>(i)]);
    append(out, s, e, top == -kInf ? kAbsent : Quad{top, 0.0, 0.0});
    s = e;
  } while (s < hi);
}

// The best u in [L, L + d] for sign x E: an end or a peak inside.
double best_in_lane(const Effect& eff, const Peaks& pk, int sign, double L, double d) {
  double best_u = L, best = sign * eff.at(L);
  const double r = sign * eff.at(L + d);
  if (r > best) best = r, best_u = L + d;
  for (int i = 0; i < pk.count; ++i) {
    const double p = pk.at[static_cast<std::size_t>(i)];
    if (p > L && p < L + d) {
      const double v = sign * eff.at(p);
      if (v > best) best = v, best_u = p;
    }
  }
  return best_u;
}

struct Layers {
  int lanes = 0;
  std::array<double, kMaxLanes + 1> best{};  // best of sign x sum of E for n lanes
  bool overflow = false;
  int pieces = 0;
};

// The chain of lanes for one sign; leaves the running maxima's arguments
// in the work area for the placements.
void run_chain(const LrfdSetup& setup, const Effect& eff, const Breaks& br, int sign, LrfdWorkspace& w,
               Peaks& pk, Layers& out) {
  const double a = setup.left_curb, b = setup.right_curb;
  const double lane = setup.lanes.width, d = std::max(0.0, lane - kLoadedWidth);
  const int lanes = std::clamp(setup.lanes_searched, 0, kMaxLanes);
  const double last_lane = std::max(a, b - lane);  // the lane edge's room, [a, b - lane]
  effect_pieces(eff, br, sign, a, std::max(a, b - kLoadedWidth), w.effect, pk);
  // Ehat = larger of E(L), E(L + d) and the peaks inside the window.
  peak_steps(pk, d, a, last_lane, w.steps);
  combine(w.effect, 0.0, w.steps, 0.0, a, last_lane, Op::Larger, w.merged);
  combine(w.merged, 0.0, w.effect, d, a, last_lane, Op::Larger, w.lane_best);
  out.overflow = w.effect.overflow || w.steps.overflow || w.merged.overflow || w.lane_best.overflow;
  out.pieces = std::max({w.effect.pieces, w.steps.pieces, w.lane_best.pieces});

  PQ* prev = &w.running;
  PQ* cur = &w.next_running;
  int used = 0;
  out.lanes = 0;
  for (int j = 1; j <= lanes; ++j) {
    // Lane j's offset w runs over [a, b - j x lane].
    const double top = b - j * lane;
    if (top < a - 1e-9) break;
    const double hi = std::max(a, top);
    if (j == 1) {
      combine(w.lane_best, 0.0, w.lane_best, 0.0, a, hi, Op::Copy, w.layer);
    } else {
      combine(w.lane_best, (j - 1) * lane, *prev, 0.0, a, hi, Op::Add, w.layer);
    }
    ArgList args{w.args.data() + used, LrfdWorkspace::kArgCap - used, 0, false};
    running_max(w.layer, *cur, args);
    w.arg_first[static_cast<std::size_t>(j)] = used;
    w.arg_count[static_cast<std::size_t>(j)] = args.count;
    used += args.count;
    out.overflow = out.overflow || w.layer.overflow || cur->overflow || args.overflow;
    out.pieces = std::max({out.pieces, w.layer.pieces, cur->pieces});
    if (out.overflow) return;
    out.best[static_cast<std::size_t>(j)] = value_at(*cur, hi);
    out.lanes = j;
    std::swap(prev, cur);
  }
}

// The placement of n lanes the chain found, traced back from the right.
bool trace(const LrfdSetup& setup, const Effect& eff, const Peaks& pk, int sign, const LrfdWorkspace& w, int n,
           LanePlacement& out) {
  const double a = setup.left_curb, lane = setup.lanes.width, d = std::max(0.0, lane - kLoadedWidth);
  LaneRow u;
  double at = std::max(a, setup.right_curb - n * lane);
  for (int j = n; j >= 1; --j) {
    const ArgSegment* seg = w.args.data() + w.arg_first[static_cast<std::size_t>(j)];
    at = std::max(a, arg_at(seg, w.arg_count[static_cast<std::size_t>(j)], at));
    u(j) = best_in_lane(eff, pk, sign, at + (j - 1) * lane, d);
  }
  return place_lanes(n, u, setup.left_curb, setup.right_curb, lane, out, 1e-7);
}

bool search_sign(const LrfdSetup& setup, const Effect& eff, const Breaks& br, int sign, LrfdWorkspace& w,
                 LrfdExtreme& out, int& pieces, bool& overflow) {
  Peaks pk;
  Layers layers;
  run_chain(setup, eff, br, sign, w, pk, layers);
  pieces = std::max(pieces, layers.pieces);
  if (layers.overflow) {
    overflow = true;
    return false;
  }
  int best_n = 0;
  double best = -kInf;
  for (int n = 1; n <= layers.lanes; ++n) {
    const double total = presence_factor(n) * layers.best[static_cast<std::size_t>(n)];
    if (total > best) best = total, best_n = n;
  }
  if (best_n == 0 || !trace(setup, eff, pk, sign, w, best_n, out.placement)) return false;
  double sum = 0;
  for (int j = 1; j <= best_n; ++j) sum += eff.at(out.placement.loaded_left(j));
  out.value = out.placement.presence * sum;
  // The placement's own value against the chain's: equal but for rounding,
  // which the bound allows for generously.
  out.bound = std::abs(best - sign * out.value) + 1e-9 * (1.0 + std::abs(out.value));
  return true;
}

bool finite(double x) { return std::isfinite(x); }

}  // namespace
LrfdSetup lrfd_setup(double left_curb, double right_curb, int beams, const BeamRow& beam_x,
                     const LrfdLoads& loads) {
  LrfdSetup s;
  s.status = LrfdStatus::BadGeometry;
  s.left_curb = left_curb;
  s.right_curb = right_curb;
  if (!finite(left_curb) || !finite(right_curb) || !(right_curb - left_curb < 1e15)) return s;
  if (beams < 1 || beams > kMaxBeams) return s;
  s.beams = beams;
  for (int b = 1; b <= beams; ++b) {
    s.beam_x(b) = beam_x(b);
    if (!finite(beam_x(b)) || (b > 1 && !(beam_x(b) > beam_x(b - 1)))) return s;
  }
  s.wheel_line = loads.wheel_line();
  s.lane_per_foot = loads.lane_per_foot();
  if (!finite(s.wheel_line) || !finite(s.lane_per_foot)) return s;
  s.lanes = design_lanes(right_curb - left_curb);
  s.lanes_searched = std::min(s.lanes.count, kMaxLanes);
  s.status = s.lanes.count > 0 ? LrfdStatus::Searched : LrfdStatus::NoLane;
  return s;
}

LrfdSetup lrfd_setup(const Deck& deck, const LrfdLoads& loads) {
  BeamRow x;
  const int beams = std::clamp(deck.NBEAM, 0, kMaxBeams);
  double at = 0;
  for (int b = 1; b <= beams; ++b) {
    at += deck.D(b);
    x(b) = at;
  }
  LrfdSetup s = lrfd_setup(deck.X1, static_cast<double>(deck.WIDTH) - deck.X2, beams, x, loads);
  if (deck.NBEAM != beams) s.status = LrfdStatus::BadGeometry;
  return s;
}

namespace {

// P-loads of the beams beam_x(1..count) of one line under the loads of a
// lane `wheel` per wheel line and `q` per foot.
void line_beam_loads(int count, const BeamRow& beam_x, double wheel, double q, const LanePlacement& placement,
                     BeamRow& p_loads) {
  p_loads.clear();
  const int beams = std::clamp(count, 0, kMaxBeams);
  const int n = std::clamp(placement.lanes, 0, kMaxLanes);
  if (beams == 0) return;
  // Beam b's load is its own unit line's effect, summed over the loaded
  // widths. A loaded width over bays k0 to k10 reaches only the beams that
  // bound them: every other beam's line is flat zero there, or flat at its
  // full area to the left, and gives exactly nothing. The line of a beam it
  // reaches holds what `line_of` gives a row with 1 at that beam, each
  // slope and area formed by the same operations, so each load is the same
  // number to the last bit; only the pass over every bay is spared.
  Line geometry;  // the beams' places alone
  geometry.bays = std::max(1, beams - 1);
  for (int k = 0; k < beams; ++k) geometry.x[static_cast<std::size_t>(k)] = beam_x(k + 1);
  auto span = [&](int k) { return geometry.x[static_cast<std::size_t>(k + 1)] - geometry.x[static_cast<std::size_t>(k)]; };
  BeamRow sum;
  for (int j = 1; j <= n; ++j) {
    const double u = placement.loaded_left(j);
    const int k0 = bay_of(geometry, u), k10 = bay_from(geometry, u + kLoadedWidth, k0);
    for (int m = k0; m <= std::min(k10 + 1, beams - 1); ++m) {
      const auto i = static_cast<std::size_t>(m);
      Line unit = geometry;
      unit.y[i] = 1.0;
      if (m >= 1) {
        unit.s[i - 1] = (1.0 - 0.0) / span(m - 1);
        unit.area[i] = 0.0 + 0.5 * (0.0 + 1.0) * span(m - 1);
      }
      if (m + 1 < beams) {
        unit.s[i] = (0.0 - 1.0) / span(m);
        const double beyond = unit.area[i] + 0.5 * (1.0 + 0.0) * span(m);
        for (int k = m + 1; k < beams; ++k) unit.area[static_cast<std::size_t>(k)] = beyond;
      }
      sum(m + 1) += LineEffect{&unit, wheel, q}.at(u);
    }
  }
  for (int b = 1; b <= beams; ++b) p_loads(b) = placement.presence * sum(b);
}

}  // namespace

void lrfd_add_ahead_line(LrfdSetup& setup, int beams, const BeamRow& beam_x, const LrfdLoads& loads) {
  LrfdAheadLine& a = setup.ahead;
  a = LrfdAheadLine{};
  if (beams < 1 || beams > kMaxBeams) {
    setup.status = LrfdStatus::BadGeometry;
    return;
  }
  a.beams = beams;
  for (int b = 1; b <= beams; ++b) {
    a.beam_x(b) = beam_x(b);
    if (!finite(beam_x(b)) || (b > 1 && !(beam_x(b) > beam_x(b - 1)))) setup.status = LrfdStatus::BadGeometry;
  }
  a.wheel_line = loads.wheel_line();
  a.lane_per_foot = loads.lane_per_foot();
  if (!finite(a.wheel_line) || !finite(a.lane_per_foot)) setup.status = LrfdStatus::BadGeometry;
}

void lrfd_beam_loads(const LrfdSetup& setup, const LanePlacement& placement, BeamRow& p_loads) {
  line_beam_loads(setup.beams, setup.beam_x, setup.wheel_line, setup.lane_per_foot, placement, p_loads);
}

void lrfd_ahead_beam_loads(const LrfdSetup& setup, const LanePlacement& placement, BeamRow& p_loads) {
  const LrfdAheadLine& a = setup.ahead;
  line_beam_loads(a.beams, a.beam_x, a.wheel_line, a.lane_per_foot, placement, p_loads);
}

double lrfd_value(const LrfdSetup& setup, const BeamRow& action, const LanePlacement& placement) {
  BeamRow p;
  lrfd_beam_loads(setup, placement, p);
  double value = 0;
  for (int b = 1; b <= std::clamp(setup.beams, 0, kMaxBeams); ++b) value += action(b) * p(b);
  return value;
}

double lrfd_value(const LrfdSetup& setup, const BeamRow& action, const BeamRow& ahead_action,
                  const LanePlacement& placement) {
  BeamRow p;
  lrfd_ahead_beam_loads(setup, placement, p);
  double value = lrfd_value(setup, action, placement);
  for (int b = 1; b <= std::clamp(setup.ahead.beams, 0, kMaxBeams); ++b) value += ahead_action(b) * p(b);
  return value;
}

namespace {

bool all_finite(int beams, const BeamRow& action) {
  for (int b = 1; b <= beams; ++b) {
    if (!finite(action(b))) return false;
  }
  return true;
}

// Both signs' search of one effect, once the setup and action are known good.
void search_effect(const LrfdSetup& setup, const Effect& eff, const Breaks& br, LrfdWorkspace& work,
                   LrfdResult& out) {
  out.lanes_searched = std::clamp(setup.lanes_searched, 0, kMaxLanes);
  out.lanes_capped = setup.lanes.count > out.lanes_searched;
  bool overflow = false;
  int pieces = 0;
  const bool hi = search_sign(setup, eff, br, 1, work, out.largest, pieces, overflow);
  const bool lo = search_sign(setup, eff, br, -1, work, out.smallest, pieces, overflow);
  out.pieces = pieces;
  if (overflow) out.status = LrfdStatus::TooComplex;
  else if (!hi || !lo) out.status = LrfdStatus::BadGeometry;
}

}  // namespace

void lrfd_search(const LrfdSetup& setup, const BeamRow& action, LrfdWorkspace& work, LrfdResult& out) {
  out = LrfdResult{};
  out.status = setup.status;
  if (setup.status != LrfdStatus::Searched) return;
  if (!all_finite(setup.beams, action)) {
    out.status = LrfdStatus::BadGeometry;
    return;
  }
  const Line line = line_of(setup.beams, setup.beam_x, action);
  search_effect(setup, Effect{{&line, setup.wheel_line, setup.lane_per_foot}}, breaks_of(line), work, out);
}

void lrfd_search(const LrfdSetup& setup, const BeamRow& action, const BeamRow& ahead_action, LrfdWorkspace& work,
                 LrfdResult& out) {
  const LrfdAheadLine& a = setup.ahead;
  if (a.beams == 0) {
    lrfd_search(setup, action, work, out);
    return;
  }
  out = LrfdResult{};
  out.status = setup.status;
  if (setup.status != LrfdStatus::Searched) return;
  if (!all_finite(setup.beams, action) || !all_finite(a.beams, ahead_action)) {
    out.status = LrfdStatus::BadGeometry;
    return;
  }
  const Line back = line_of(setup.beams, setup.beam_x, action);
  const Line ahead = line_of(a.beams, a.beam_x, ahead_action);
  const Effect eff{{&back, setup.wheel_line, setup.lane_per_foot}, {&ahead, a.wheel_line, a.lane_per_foot}, true};
  search_effect(setup, eff, breaks_of(back, &ahead), work, out);
}

}  // namespace pierlive
