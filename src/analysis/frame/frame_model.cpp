// The plane frame of the cap and its columns by the stiffness method: the
// members' stiffness matrices assembled into one matrix over the free
// unknowns (the rigid zones tied to the column tops), factored once by
// Cholesky, and each unit load's equivalent nodal loads solved for the
// displacements, from which the columns' end forces follow.
#include "analysis/frame/frame_model.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pierlive {
namespace {

// Positions closer than this (feet) are one point of the cap.
constexpr double kSamePoint = 1e-9;

// A pivot below this share of the largest diagonal term marks a singular
// matrix: a mechanism.
constexpr double kSingular = 1e-12;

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

// A column from its base (end 1) up to its top, node k.
MemberEnds column_member(const Frame& f, int k) {
  MemberEnds m;
  m.dof[2] = f.base_rotation(k);
  for (int d = 1; d <= 3; ++d) m.dof[static_cast<std::size_t>(2 + d)] = f.dof(k, d);
  return m;
}

// Cholesky factorisation in place of the lower triangle; false when a
// pivot is not clearly positive (a singular matrix).
bool cholesky(Frame& f) {
  const int n = f.unknowns;
  double largest = 0;
  for (int i = 1; i <= n; ++i) largest = std::max(largest, at(f, i, i));
  for (int j = 1; j <= n; ++j) {
    double d = at(f, j, j);
    for (int p = 1; p < j; ++p) d -= at(f, j, p) * at(f, j, p);
    if (!(d > kSingular * largest)) return false;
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

// Solves L L^T d = F in place.
void substitute(const Frame& f, std::array<double, kMaxFrameDofs + 1>& x) {
  const int n = f.unknowns;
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
}

// A downward force and a counter-clockwise couple at point p, carried to its node.
void load_point(const Frame& f, const FramePoint& p, double down, double couple,
                std::array<double, kMaxFrameDofs + 1>& F) {
  F[static_cast<std::size_t>(f.dof(p.node, 2))] -= down;
  F[static_cast<std::size_t>(f.dof(p.node, 3))] += couple - down * p.offset;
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
  for (int k = 1; k <= f.columns; ++k) f.node_x(k) = g.centres(k);
  // A single column on a fixed base is statically determinate: no matrix.
  if (f.columns == 1 && f.base == ColumnBase::Fixed) {
    f.status = FrameStatus::Ready;
    return;
  }
  // The rigid zone of column k runs between its faces, stopped halfway to a
  // neighbouring centre where faces of two columns would overlap.
  Row<double, kMaxColumns> zone_lo{}, zone_hi{};
  for (int k = 1; k <= f.columns; ++k) {
    zone_lo(k) = std::min(g.faces(2 * k - 1), g.centres(k));
    zone_hi(k) = std::max(g.faces(2 * k), g.centres(k));
    if (k > 1) zone_lo(k) = std::max(zone_lo(k), (g.centres(k - 1) + g.centres(k)) / 2);
    if (k < f.columns) zone_hi(k) = std::min(zone_hi(k), (g.centres(k) + g.centres(k + 1)) / 2);
  }
  // The cap's points, ascending and distinct.
  std::array<double, kMaxFramePoints> xs{};
  std::size_t count = 0;
  xs[count++] = std::min(g.lo, zone_lo(1));
  xs[count++] = std::max(g.hi, zone_hi(f.columns));
  for (int k = 1; k <= f.columns; ++k) {
    xs[count++] = zone_lo(k);
    xs[count++] = g.centres(k);
    xs[count++] = zone_hi(k);
  }
  std::sort(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(count));
  // Nodes 1..columns: the column tops; points outside every rigid zone get
  // nodes of their own.
  f.nodes = f.columns;
  auto zone_of = [&](double x) {
    for (int k = 1; k <= f.columns; ++k) {
      if (x >= zone_lo(k) - kSamePoint && x <= zone_hi(k) + kSamePoint) return k;
    }
    return 0;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const double x = xs[i];
    if (f.points > 0 && x - f.point(f.points).x <= kSamePoint) continue;
    FramePoint p;
    p.x = x;
    p.node = zone_of(x);
    if (p.node == 0) {
      p.node = ++f.nodes;
      f.node_x(p.node) = x;
    }
    p.offset = x - f.node_x(p.node);
    f.point(++f.points) = p;
  }
  for (int j = 1; j < f.points; ++j) {
    const int a = f.point(j).node, b = f.point(j + 1).node;
    f.flexible(j) = !(a == b && a <= f.columns);
  }
  // Unknowns: u, v, theta of every node, then the rotation of each pinned base.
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
  f.status = cholesky(f) ? FrameStatus::Ready : FrameStatus::Unstable;
}

FrameResponse frame_unit_load(const Frame& f, double x) {
  FrameResponse r;
  if (f.status != FrameStatus::Ready || f.columns == 0) return r;
  if (f.columns == 1 && f.base == ColumnBase::Fixed) {
    // Statics alone: the column takes the load and its moment about the
    // centre, x - c; no horizontal force reaches it, so its moment is the
    // same from top to base.
    r.R(1) = 1.0;
    r.MT(1) = x - f.node_x(1);
    r.MB(1) = r.MT(1);
    return r;
  }
  // Equivalent nodal loads. Beyond the cap's ends the load reaches the end
  // point as a force and its moment; in a rigid zone the column top takes
  // it likewise; in a flexible segment the fixed-end forces of a member
  // built in at both ends (a point load P at a from end 1 and b from end 2,
  // span L) are reversed onto its ends: forces P b^2 (3a + b) / L^3 and
  // P a^2 (a + 3b) / L^3, couples P a b^2 / L^2 and P a^2 b / L^2.
  std::array<double, kMaxFrameDofs + 1> F{};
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
  std::array<double, kMaxFrameDofs + 1> d = F;
  substitute(f, d);
  for (int i = 1; i <= f.unknowns; ++i) {
    double v = F[static_cast<std::size_t>(i)];
    for (int j = 1; j <= f.unknowns; ++j) {
      v -= f.stiffness[static_cast<std::size_t>((i - 1) * kMaxFrameDofs + (j - 1))] * d[static_cast<std::size_t>(j)];
    }
    F[static_cast<std::size_t>(i)] = v;
  }
  substitute(f, F);
  for (int i = 1; i <= f.unknowns; ++i) F[static_cast<std::size_t>(i)] += d[static_cast<std::size_t>(i)];
  // Each column's end forces, k d, from its ends' displacements: at the
  // base the foundation's forces on the column, at the top the cap's.
  for (int k = 1; k <= f.columns; ++k) {
    const MemberEnds ends = column_member(f, k);
    std::array<double, 6> node{};
    for (int i = 0; i < 6; ++i) node[static_cast<std::size_t>(i)] = ends.dof[static_cast<std::size_t>(i)] ? F[static_cast<std::size_t>(ends.dof[static_cast<std::size_t>(i)])] : 0.0;
    const std::array<double, 6> shift = end_values(ends, node);
    const Matrix6 kc = member_stiffness(f.height(k), f.column_I, f.column_A, 0, 1);
    std::array<double, 6> force{};
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) force[static_cast<std::size_t>(i)] += kc[i][j] * shift[static_cast<std::size_t>(j)];
    }
    r.VC(k) = force[0];
    r.MB(k) = f.base == ColumnBase::Pinned ? 0.0 : force[2];
    r.R(k) = -force[4];
    r.MT(k) = -force[5];
  }
  return r;
}

}  // namespace pierlive
