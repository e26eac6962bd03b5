// The plane frame of the cap and its columns by the stiffness method: the
// members' stiffness matrices assembled into one matrix over the free
// unknowns (each rigid zone one node carrying its columns' tops), factored once by
// Cholesky, and each unit load's equivalent nodal loads solved for the
// displacements, from which the columns' end forces follow.
#include "analysis/frame/frame_model.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string_view>

namespace pierlive {
namespace {

// Positions closer than this (feet) are one point of the cap.
constexpr double kSamePoint = 1e-9;

// A pivot of the matrix scaled to a unit diagonal below this marks it
// singular to working precision.
constexpr double kSingular = 1e-15;

// The frame must be solved to 1e-9 of a load's scale everywhere along the
// cap; it is probed at a few points, to a tenth of that, so that the
// rounding of a load between them stays within it.
constexpr double kProbe = 1e-10;

using Matrix6 = std::array<std::array<double, 6>, 6>;

// The stiffness matrix of a prismatic member of length L, in global
// directions, for a member whose axis runs at direction cosines (c, s) from
// end 1 to end 2; E = 1. Its terms, in the member's own axes: axial A/L;
// bending 12 I/L^3, 6 I/L^2, 4 I/L and 2 I/L (the slope-deflection
// coefficients), then turned by the rotation (u', v') = (c u + s v, -s u + c v).
Matrix6 member_stiffness(double L, double I, double A, double c, double s) {
  const double a = A / L, b = 12 * I / (L * L * L), e = 6 * I / (L * L), f = 4 * I / L, g = 2 * I / L;
  const Matrix6 local = {{{a, 0, 0, -a, 0, 0},
                          {0, b, e, 0, -b, e},
                          {0, e, f, 0, -e, g},
                          {-a, 0, 0, a, 0, 0},
                          {0, -b, -e, 0, b, -e},
                          {0, e, g, 0, -e, f}}};
  Matrix6 turn{};
  for (int end = 0; end < 2; ++end) {
    const int o = 3 * end;
    turn[o][o] = c, turn[o][o + 1] = s;
    turn[o + 1][o] = -s, turn[o + 1][o + 1] = c;
    turn[o + 2][o + 2] = 1;
  }
  Matrix6 out{};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      double v = 0;
      for (int p = 0; p < 6; ++p) {
        for (int q = 0; q < 6; ++q) v += turn[p][i] * local[p][q] * turn[q][j];
      }
      out[i][j] = v;
    }
  }
  return out;
}

// The unknowns of the six end displacements of a member, and the rigid arm
// of each end from its node: a point at offset d from a node moves by
// v = v_node + theta d (u and theta as the node's).
struct MemberEnds {
  std::array<std::int32_t, 6> dof{};  // 0: held
  std::array<double, 2> arm{};
};

// The end displacements of the member from its node unknowns: u, v + d theta, theta.
std::array<double, 6> end_values(const MemberEnds& ends, const std::array<double, 6>& node) {
  std::array<double, 6> e = node;
  for (int end = 0; end < 2; ++end) e[static_cast<std::size_t>(3 * end + 1)] += ends.arm[end] * node[static_cast<std::size_t>(3 * end + 2)];
  return e;
}

double& at(Frame& f, int i, int j) { return f.factor[static_cast<std::size_t>((i - 1) * kMaxFrameDofs + (j - 1))]; }
double at(const Frame& f, int i, int j) { return f.factor[static_cast<std::size_t>((i - 1) * kMaxFrameDofs + (j - 1))]; }

// Adds a member's stiffness to the matrix through its ends' unknowns and
// rigid arms: K += T^T k T, T taking node unknowns to end displacements.
void assemble(Frame& f, const Matrix6& k, const MemberEnds& ends) {
  Matrix6 T{};
  for (int i = 0; i < 6; ++i) T[i][i] = 1;
  T[1][2] = ends.arm[0];
  T[4][5] = ends.arm[1];
  for (int i = 0; i < 6; ++i) {
    if (ends.dof[static_cast<std::size_t>(i)] == 0) continue;
    for (int j = 0; j < 6; ++j) {
      if (ends.dof[static_cast<std::size_t>(j)] == 0) continue;
      double v = 0;
      for (int p = 0; p < 6; ++p) {
        for (int q = 0; q < 6; ++q) v += T[p][i] * k[p][q] * T[q][j];
      }
      at(f, ends.dof[static_cast<std::size_t>(i)], ends.dof[static_cast<std::size_t>(j)]) += v;
    }
  }
}

MemberEnds cap_member(const Frame& f, int j) {
  MemberEnds m;
  for (int end = 0; end < 2; ++end) {
    const FramePoint& p = f.point(j + end);
    for (int d = 1; d <= 3; ++d) m.dof[static_cast<std::size_t>(3 * end + d - 1)] = f.dof(p.node, d);
    m.arm[end] = p.offset;
  }
  return m;
}

// A column from its base (end 1) up to its top, carried by its zone's node
// at the column's offset from it.
MemberEnds column_member(const Frame& f, int k) {
  MemberEnds m;
  m.dof[2] = f.base_rotation(k);
  for (int d = 1; d <= 3; ++d) m.dof[static_cast<std::size_t>(2 + d)] = f.dof(f.top_node(k), d);
  m.arm[1] = f.top_offset(k);
  return m;
}

// Cholesky factorisation in place of the lower triangle, of the matrix
// scaled to a unit diagonal (S K S, S = diag(1 / sqrt(K_ii))), which keeps
// rotations and displacements, stiff and slender members, on one footing;
// false when a pivot is not clearly positive (a matrix singular to working
// precision), with the unknown it fails at.
bool cholesky(Frame& f) {
  const int n = f.unknowns;
  for (int i = 1; i <= n; ++i) {
    const double k = at(f, i, i);
    if (!(k > 0) || !std::isfinite(k)) {
      f.fault = FrameFault::Pivot;
      f.fault_unknown = i;
      return false;
    }
    f.scale[static_cast<std::size_t>(i)] = 1 / std::sqrt(k);
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) at(f, i, j) *= f.scale[static_cast<std::size_t>(i)] * f.scale[static_cast<std::size_t>(j)];
  }
  for (int j = 1; j <= n; ++j) {
    double d = at(f, j, j);
    for (int p = 1; p < j; ++p) d -= at(f, j, p) * at(f, j, p);
    if (!(d > kSingular)) {
      f.fault = FrameFault::Pivot;
      f.fault_unknown = j;
      return false;
    }
    const double root = std::sqrt(d);
    at(f, j, j) = root;
    for (int i = j + 1; i <= n; ++i) {
      double v = at(f, i, j);
      for (int p = 1; p < j; ++p) v -= at(f, i, p) * at(f, j, p);
      at(f, i, j) = v / root;
    }
  }
  return true;
}

// A value per unknown, 1..unknowns.
using Unknowns = std::array<double, kMaxFrameDofs + 1>;

// Solves K d = F in place: d = S (L L^T)^-1 S F.
void substitute(const Frame& f, Unknowns& x) {
  const int n = f.unknowns;
  for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(i)] *= f.scale[static_cast<std::size_t>(i)];
  for (int i = 1; i <= n; ++i) {
    double v = x[static_cast<std::size_t>(i)];
    for (int p = 1; p < i; ++p) v -= at(f, i, p) * x[static_cast<std::size_t>(p)];
    x[static_cast<std::size_t>(i)] = v / at(f, i, i);
  }
  for (int i = n; i >= 1; --i) {
    double v = x[static_cast<std::size_t>(i)];
    for (int p = i + 1; p <= n; ++p) v -= at(f, p, i) * x[static_cast<std::size_t>(p)];
    x[static_cast<std::size_t>(i)] = v / at(f, i, i);
  }
  for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(i)] *= f.scale[static_cast<std::size_t>(i)];
}

// A downward force and a counter-clockwise couple at point p, carried to its node.
void load_point(const Frame& f, const FramePoint& p, double down, double couple, Unknowns& F) {
  F[static_cast<std::size_t>(f.dof(p.node, 2))] -= down;
  F[static_cast<std::size_t>(f.dof(p.node, 3))] += couple - down * p.offset;
}

// The residual of K d = F: F - K d.
Unknowns residual_of(const Frame& f, const Unknowns& F, const Unknowns& d) {
  Unknowns r{};
  for (int i = 1; i <= f.unknowns; ++i) {
    double v = F[static_cast<std::size_t>(i)];
    for (int j = 1; j <= f.unknowns; ++j) {
      v -= f.stiffness[static_cast<std::size_t>((i - 1) * kMaxFrameDofs + (j - 1))] * d[static_cast<std::size_t>(j)];
    }
    r[static_cast<std::size_t>(i)] = v;
  }
  return r;
}

// The displacements d under a unit downward load at x on the cap, and,
// when asked for, the residual of the equations they leave.
void solve_unit_load(const Frame& f, double x, Unknowns& d, Unknowns* residual = nullptr) {
  // Equivalent nodal loads. Beyond the cap's ends the load reaches the end
  // point as a force and its moment; in a rigid zone (or a cantilever
  // beyond the outer zones) the zone's node takes it likewise; in a
  // flexible segment the fixed-end forces of a member built in at both
  // ends (a point load P at a from end 1 and b from end 2, span L) are
  // reversed onto its ends: forces P b^2 (3a + b) / L^3 and
  // P a^2 (a + 3b) / L^3, couples P a b^2 / L^2 and P a^2 b / L^2.
  Unknowns F{};
  const FramePoint& first = f.point(1);
  const FramePoint& last = f.point(f.points);
  if (x <= first.x) {
    load_point(f, first, 1.0, -(x - first.x), F);
  } else if (x >= last.x) {
    load_point(f, last, 1.0, -(x - last.x), F);
  } else {
    int j = 1;
    while (j + 1 < f.points && x > f.point(j + 1).x) ++j;
    const FramePoint& p1 = f.point(j);
    const FramePoint& p2 = f.point(j + 1);
    if (!f.flexible(j)) {
      load_point(f, p1, 1.0, -(x - p1.x), F);
    } else {
      const double L = p2.x - p1.x, a = x - p1.x, b = p2.x - x;
      load_point(f, p1, b * b * (3 * a + b) / (L * L * L), -a * b * b / (L * L), F);
      load_point(f, p2, a * a * (a + 3 * b) / (L * L * L), a * a * b / (L * L), F);
    }
  }
  // One step of refinement, d += K^-1 (F - K d), brings the residual of
  // the equations, and with it the frame's equilibrium, to rounding.
  d = F;
  substitute(f, d);
  Unknowns step = residual_of(f, F, d);
  substitute(f, step);
  for (int i = 1; i <= f.unknowns; ++i) d[static_cast<std::size_t>(i)] += step[static_cast<std::size_t>(i)];
  if (residual != nullptr) *residual = residual_of(f, F, d);
}

// Each column's end forces, k d, from its ends' displacements: at the base
// the foundation's forces on the column, at the top the cap's.
void column_forces(const Frame& f, const Unknowns& d, FrameResponse& r) {
  for (int k = 1; k <= f.columns; ++k) {
    const MemberEnds ends = column_member(f, k);
    std::array<double, 6> node{};
    for (std::size_t i = 0; i < 6; ++i) node[i] = ends.dof[i] ? d[static_cast<std::size_t>(ends.dof[i])] : 0.0;
    const std::array<double, 6> shift = end_values(ends, node);
    const Matrix6 kc = member_stiffness(f.height(k), f.column_I, f.column_A, 0, 1);
    std::array<double, 6> force{};
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < 6; ++j) force[i] += kc[i][j] * shift[j];
    }
    r.VC(k) = force[0];
    r.MB(k) = f.base == ColumnBase::Pinned ? 0.0 : force[2];
    r.R(k) = -force[4];
    r.MT(k) = -force[5];
  }
}

// Whether unknown i is a rotation, whose equation balances moments.
bool is_rotation(const Frame& f, int i) {
  for (int n = 1; n <= f.nodes; ++n) {
    if (f.dof(n, 3) == i) return true;
  }
  return i > 3 * f.nodes;
}

// The parts of a text, one after the other (appended: GCC 12 warns of
// bounds, wrongly, on chains of + over short strings).
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

// Where a pivot failed: the movement of a zone (by its first column) or a
// pinned base's rotation.
std::string pivot_text(const Frame& f) {
  static constexpr std::string_view kMovement[3] = {"sideways", "vertically", "in rotation"};
  for (int n = 1; n <= f.nodes; ++n) {
    for (int d = 1; d <= 3; ++d) {
      if (f.dof(n, d) != f.fault_unknown) continue;
      int k = 1;
      while (k < f.columns && f.top_node(k) != n) ++k;
      return joined({"at the top of column ", std::to_string(k), ", ", kMovement[d - 1]});
    }
  }
  for (int k = 1; k <= f.columns; ++k) {
    if (f.base_rotation(k) == f.fault_unknown) return joined({"at the base of column ", std::to_string(k), ", in rotation"});
  }
  return "at an unknown of the frame";
}

}  // namespace

double cap_inertia(const CapSection& s) { return s.width * s.depth * s.depth * s.depth / 12; }
double cap_area(const CapSection& s) { return s.width * s.depth; }

double column_inertia(const ColumnSection& s) {
  if (s.diameter > 0) return std::numbers::pi * std::pow(s.diameter, 4) / 64;
  return s.width * s.depth * s.depth * s.depth / 12;
}

double column_area(const ColumnSection& s) {
  if (s.diameter > 0) return std::numbers::pi * s.diameter * s.diameter / 4;
  return s.width * s.depth;
}

void build_frame(const FrameGeometry& g, const FrameParameters& parameters, Frame& out) {
  Frame& f = out;
  f = Frame{};
  f.columns = std::clamp(g.columns, 0, kMaxColumns);
  f.base = parameters.base;
  for (int k = 1; k <= f.columns; ++k) f.height(k) = parameters.height_of(k);
  f.cap_I = cap_inertia(parameters.cap);
  f.cap_A = cap_area(parameters.cap);
  f.column_I = column_inertia(parameters.column);
  f.column_A = column_area(parameters.column);
  if (f.columns == 0) return;
  // A single column on a fixed base is statically determinate: no matrix;
  // on a pinned base nothing holds the frame from turning about it.
  if (f.columns == 1) {
    f.node_x(1) = g.centres(1);
    f.status = f.base == ColumnBase::Fixed ? FrameStatus::Ready : FrameStatus::Mechanism;
    return;
  }
  // Every member's stiffness must be a finite positive number.
  auto stiff = [](double v) { return std::isfinite(v) && v > 0; };
  if (!stiff(f.cap_I) || !stiff(f.cap_A)) {
    f.fault = FrameFault::CapStiffness;
    return;
  }
  for (int k = 1; k <= f.columns; ++k) {
    // H^3 is checked before it divides: a height whose cube underflows to 0
    // (1e-300 ft) is no stiffness at all.
    const double H = f.height(k), H3 = H * H * H;
    if (!stiff(f.column_I) || !stiff(f.column_A) || !stiff(H) || !stiff(H3) || !stiff(f.column_I / H3) ||
        !stiff(f.column_A / H)) {
      f.fault = FrameFault::ColumnStiffness;
      f.fault_column = k;
      return;
    }
  }
  // The rigid zones: column k's runs from its left face to its right face.
  // Where the zones of neighbouring columns touch (closer than kFacesTouch)
  // or overlap, the cap between their centres is rigid as a whole: the two
  // are one zone, so that no flexible piece of no length, or of a length
  // below the deck's last decimal, is left between them and neither column
  // is given a share of the other's. Each zone is a node at its first
  // column's centre; the tops of its columns are carried by it.
  Row<double, kMaxColumns> zone_lo{}, zone_hi{};
  for (int k = 1; k <= f.columns; ++k) {
    const double lo = std::min(g.faces(2 * k - 1), g.centres(k)), hi = std::max(g.faces(2 * k), g.centres(k));
    if (k == 1 || lo > zone_hi(f.zones) + kFacesTouch) {
      ++f.zones;
      zone_lo(f.zones) = lo;
      zone_hi(f.zones) = hi;
      f.node_x(f.zones) = g.centres(k);
    } else {
      zone_lo(f.zones) = std::min(zone_lo(f.zones), lo);
      zone_hi(f.zones) = std::max(zone_hi(f.zones), hi);
    }
    f.top_node(k) = f.zones;
    f.top_offset(k) = g.centres(k) - f.node_x(f.zones);
  }
  f.nodes = f.zones;
  // The cap's points, ascending and distinct: its ends, the zones' ends and
  // the column centres. The cantilevers beyond the outer zones are
  // statically determinate and add no stiffness to the frame: a load on one
  // reaches the outer zone as a force and its moment, so their points are
  // carried by the outer zones too.
  std::array<double, kMaxFramePoints> xs{};
  std::size_t count = 0;
  xs[count++] = std::min(g.lo, zone_lo(1));
  xs[count++] = std::max(g.hi, zone_hi(f.zones));
  for (int z = 1; z <= f.zones; ++z) {
    xs[count++] = zone_lo(z);
    xs[count++] = zone_hi(z);
  }
  for (int k = 1; k <= f.columns; ++k) xs[count++] = g.centres(k);
  std::sort(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(count));
  auto zone_of = [&](double x) {
    if (x <= zone_hi(1) + kFacesTouch) return 1;
    for (int z = 2; z <= f.zones; ++z) {
      if (x >= zone_lo(z) - kFacesTouch && x <= zone_hi(z) + kFacesTouch) return z;
    }
    return x >= zone_lo(f.zones) ? f.zones : 0;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const double x = xs[i];
    if (f.points > 0 && x - f.point(f.points).x <= kSamePoint) continue;
    FramePoint p;
    p.x = x;
    p.node = zone_of(x);
    p.offset = p.node > 0 ? x - f.node_x(p.node) : 0.0;
    f.point(++f.points) = p;
  }
  // A segment is flexible when it runs from one zone to the next.
  for (int j = 1; j < f.points; ++j) f.flexible(j) = f.point(j).node != f.point(j + 1).node;
  // Unknowns: u, v, theta of every zone, then the rotation of each pinned base.
  for (int n = 1; n <= f.nodes; ++n) {
    for (int d = 1; d <= 3; ++d) f.dof(n, d) = ++f.unknowns;
  }
  for (int k = 1; k <= f.columns; ++k) f.base_rotation(k) = f.base == ColumnBase::Pinned ? ++f.unknowns : 0;
  // Assembly: the flexible cap segments (axis to the right), then the
  // columns (axis upward from the base).
  for (int j = 1; j < f.points; ++j) {
    if (!f.flexible(j)) continue;
    assemble(f, member_stiffness(f.point(j + 1).x - f.point(j).x, f.cap_I, f.cap_A, 1, 0), cap_member(f, j));
  }
  for (int k = 1; k <= f.columns; ++k) {
    assemble(f, member_stiffness(f.height(k), f.column_I, f.column_A, 0, 1), column_member(f, k));
  }
  f.stiffness = f.factor;
  if (!cholesky(f)) return;
  f.status = FrameStatus::Ready;
  // The solution must hold to 1e-9. A unit load at each point of the cap
  // and at the quarter points of each segment between, solved, must leave
  // every equation's residual within 1e-9 of the load's scale (1 for a
  // force, the frame's reach for a moment), and the columns' forces must
  // balance it as a whole to the same: their vertical forces add up to the
  // load, their shears to nothing, and the moments about the origin of
  // their forces and base couples, sum (x_k R_k + H_k VC_k + MB_k), to the
  // load's, x. A matrix whose terms span more than the working precision
  // can carry, from members of very different stiffness, fails here even
  // when its pivots stay positive.
  double reach = 1;
  for (int j = 1; j <= f.points; ++j) reach = std::max(reach, std::abs(f.point(j).x));
  for (int k = 1; k <= f.columns; ++k) reach = std::max(reach, f.height(k));
  auto holds = [&](double x) {
    Unknowns d{}, residual{};
    solve_unit_load(f, x, d, &residual);
    for (int i = 1; i <= f.unknowns; ++i) {
      if (!(std::abs(residual[static_cast<std::size_t>(i)]) <= kProbe * (is_rotation(f, i) ? reach : 1.0))) return false;
    }
    FrameResponse r;
    column_forces(f, d, r);
    double vertical = -1, horizontal = 0, moment = -x;
    for (int k = 1; k <= f.columns; ++k) {
      vertical += r.R(k);
      horizontal += r.VC(k);
      moment += g.centres(k) * r.R(k) + f.height(k) * r.VC(k) + r.MB(k);
    }
    return std::abs(vertical) <= kProbe && std::abs(horizontal) <= kProbe && std::abs(moment) <= kProbe * reach;
  };
  for (int j = 1; j <= f.points; ++j) {
    const double a = f.point(j).x, b = j < f.points ? f.point(j + 1).x : a;
    for (const double share : {0.0, 0.25, 0.5, 0.75}) {
      if (share > 0 && j == f.points) break;
      if (!holds(a + share * (b - a))) {
        f.status = FrameStatus::Unsolved;
        f.fault = FrameFault::Equilibrium;
        return;
      }
    }
  }
}

std::string frame_status_text(const Frame& f) {
  static constexpr std::string_view kCannot = "the frame's stiffness matrix cannot be solved to 1e-9";
  switch (f.status) {
    case FrameStatus::Ready: return {};
    case FrameStatus::Mechanism: return "the frame is a mechanism: one column on a pinned base";
    case FrameStatus::Unsolved: break;
  }
  switch (f.fault) {
    case FrameFault::CapStiffness:
      return joined({kCannot, ": the cap's section gives a stiffness that is not a finite positive number"});
    case FrameFault::ColumnStiffness:
      return joined({kCannot, ": column ", std::to_string(f.fault_column),
                     "'s section and height give a stiffness that is not a finite positive number"});
    case FrameFault::Pivot:
      return joined({kCannot, ": it is singular to working precision (", pivot_text(f), ")"});
    case FrameFault::Equilibrium:
      return joined({kCannot,
                     ": its members' stiffnesses differ too widely for a unit load's solution to balance the load to 1e-9"});
    case FrameFault::None: break;
  }
  return std::string(kCannot);
}

FrameResponse frame_unit_load(const Frame& f, double x) {
  FrameResponse r;
  if (f.status != FrameStatus::Ready || f.columns == 0) return r;
  if (f.columns == 1) {
    // Statics alone: the column takes the load and its moment about the
    // centre, x - c; no horizontal force reaches it, so its moment is the
    // same from top to base.
    r.R(1) = 1.0;
    r.MT(1) = x - f.node_x(1);
    r.MB(1) = r.MT(1);
    return r;
  }
  Unknowns d{};
  solve_unit_load(f, x, d);
  column_forces(f, d, r);
  return r;
}

}  // namespace pierlive
