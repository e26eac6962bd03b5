// The pier cap and its columns as one plane frame, solved by the stiffness
// method: the cap's centreline at y = 0, each column vertical from its base
// at (x_k, -H_k) to the centreline at (x_k, 0), fixed or pinned at the base,
// the cap rigid between each column's two faces and prismatic elsewhere.
// Nothing holds the frame sideways but the columns (sway is free); members
// shorten and lengthen (E A) and bend (E I), shear deformation is left out,
// and one material throughout, so E cancels. The stiffness matrix is formed
// and factored once; each unit load anywhere along the cap is then one
// forward and back substitution. Lengths in feet, forces in the deck's force
// unit (kips), moments in kip-ft.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/basis/cap_section.hpp"
#include "model/deck.hpp"
#include "model/fixed_arrays.hpp"

namespace pierlive {

enum class ColumnBase : std::uint8_t { Fixed, Pinned };

// The cap's section (analysis/basis/cap_section.hpp): width along the bridge
// and depth, so that I = B D^3 / 12 and A = B D.

// A column's section: round of a diameter, or rectangular b x h with h in
// the frame's plane.
struct ColumnSection {
  double diameter = 0;     // round when positive
  double width = 0, depth = 0;
};

// What the frame is asked to be: on or off, its bases, one height for every
// column or one per column, and the sections.
struct FrameParameters {
  bool on = false;
  ColumnBase base = ColumnBase::Fixed;
  std::int32_t heights = 0;               // heights given: 1 (every column) or one per column
  Row<double, kMaxColumns> height{};
  ColumnSection column;
  CapSection cap;

  // Column k's height (the one height when one is given).
  double height_of(int k) const { return heights == 1 ? height(1) : height(k); }
};

// Section properties (I, A) of the cap and of a column.
double cap_inertia(const CapSection& s);
double cap_area(const CapSection& s);
double column_inertia(const ColumnSection& s);
double column_area(const ColumnSection& s);

// The frame's geometry: the cap from `lo` to `hi`, the columns' centres and
// faces (left and right face of column k at faces(2k-1), faces(2k)),
// ascending.
struct FrameGeometry {
  std::int32_t columns = 0;
  double lo = 0, hi = 0;
  Row<double, kMaxColumns> centres{};
  Row<double, 2 * kMaxColumns> faces{};
};

// Unknowns: three per free node (the cap's ends and the column tops), and a
// rotation per pinned base.
inline constexpr int kMaxFrameNodes = kMaxColumns + 2;
inline constexpr int kMaxFrameDofs = 3 * kMaxFrameNodes + kMaxColumns;
inline constexpr int kMaxFramePoints = 2 + 3 * kMaxColumns;

// A point of the cap's centreline carried by a node: the node's index and
// the point's offset from it (a point in a rigid zone moves with the
// column's top).
struct FramePoint {
  double x = 0;
  std::int32_t node = 0;  // 1..nodes
  double offset = 0;      // x minus the node's x
};

enum class FrameStatus : std::uint8_t {
  Ready,     // factored
  Unstable,  // the stiffness matrix is singular: a mechanism (one column on a pinned base)
};

struct Frame {
  FrameStatus status = FrameStatus::Unstable;
  std::int32_t columns = 0;
  ColumnBase base = ColumnBase::Fixed;
  Row<double, kMaxColumns> height{};
  double cap_I = 0, cap_A = 0, column_I = 0, column_A = 0;
  // The cap's points, ascending: its ends, the ends of the rigid zones and
  // the column centres; segment j runs from point j to j+1 and is flexible
  // unless both ends lie in one rigid zone.
  std::int32_t points = 0;
  Row<FramePoint, kMaxFramePoints> point{};
  Row<bool, kMaxFramePoints> flexible{};
  // Nodes 1..columns are the column tops; the rest are cap ends outside
  // any rigid zone. dof(n, 1..3): the unknown of u, v, theta of node n.
  std::int32_t nodes = 0;
  Row<double, kMaxFrameNodes> node_x{};
  Table<std::int32_t, kMaxFrameNodes, 3> dof{};
  Row<std::int32_t, kMaxColumns> base_rotation{};  // unknown of a pinned base's rotation; 0 when fixed
  // The stiffness matrix K and its Cholesky factor L (K = L L^T), row-major, n x n.
  std::int32_t unknowns = 0;
  std::array<double, static_cast<std::size_t>(kMaxFrameDofs) * kMaxFrameDofs> stiffness{};
  std::array<double, static_cast<std::size_t>(kMaxFrameDofs) * kMaxFrameDofs> factor{};
};

// Forms and factors the frame; a single column on a fixed base is
// statically determinate and needs no matrix.
void build_frame(const FrameGeometry& geometry, const FrameParameters& parameters, Frame& out);

// What the columns give under a unit downward load at x on the cap: each
// column's reaction R (upward on the cap, the column's axial compression),
// the couple MT it puts on the cap (counter-clockwise positive: the moment at
// the column's top, positive with its left face in tension), the shear VC
// (the foundation's horizontal force on the column, positive to the right)
// and the base moment MB (the foundation's couple on the column,
// counter-clockwise; 0 on a pinned base), with MT = MB + H VC.
struct FrameResponse {
  Row<double, kMaxColumns> R{};
  Row<double, kMaxColumns> MT{};
  Row<double, kMaxColumns> VC{};
  Row<double, kMaxColumns> MB{};
};

FrameResponse frame_unit_load(const Frame& frame, double x);

}  // namespace pierlive
