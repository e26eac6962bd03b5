// The pier cap and its columns as one plane frame, solved by the stiffness
// method: the cap's centreline at y = 0, each column vertical from its base
// at (x_k, -H_k) to the centreline at (x_k, 0), fixed or pinned at the base,
// the cap rigid between each column's two faces (and from centre to centre
// where the faces of neighbouring columns touch or overlap) and prismatic
// elsewhere.
// Nothing holds the frame sideways but the columns (sway is free); members
// shorten and lengthen (E A) and bend (E I), shear deformation is left out,
// and one material throughout, so E cancels. The stiffness matrix is formed
// and factored once; each unit load anywhere along the cap is then one
// forward and back substitution. Lengths in feet, forces in the deck's force
// unit (kips), moments in kip-ft.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

// Unknowns: three per node (a rigid zone, carrying the tops of its
// columns), and a rotation per pinned base.
inline constexpr int kMaxFrameNodes = kMaxColumns;
inline constexpr int kMaxFrameDofs = 3 * kMaxFrameNodes + kMaxColumns;
inline constexpr int kMaxFramePoints = 2 + 3 * kMaxColumns;

// A point of the cap's centreline carried by a node: the node's index and
// the point's offset from it (a point in a rigid zone moves with the
// zone's node).
struct FramePoint {
  double x = 0;
  std::int32_t node = 0;  // 1..nodes
  double offset = 0;      // x minus the node's x
};

enum class FrameStatus : std::uint8_t {
  Ready,      // factored, and every unit load's column forces balance it to 1e-9
  Mechanism,  // one column on a pinned base: no stiffness against the frame turning about it
  Unsolved,   // the stiffness matrix is singular or too ill-conditioned to solve to 1e-9
};

// Where a frame that cannot be solved first fails: the member whose
// section or length gives a stiffness that is not a finite positive number,
// else the unknown whose pivot vanishes, else the equilibrium the solution
// misses. None for a frame that is Ready or a mechanism.
enum class FrameFault : std::uint8_t {
  None,
  CapStiffness,     // the cap's section: I or A not finite and positive, or its members' stiffness
  ColumnStiffness,  // column `fault_column`'s section or height
  Pivot,            // a pivot of the matrix scaled to a unit diagonal below 1e-15: singular to working precision
  Equilibrium,      // a unit load's solution misses equilibrium by more than 1e-10 of its scale at a probe
};

struct Frame {
  FrameStatus status = FrameStatus::Unsolved;
  FrameFault fault = FrameFault::None;
  std::int32_t fault_column = 0;   // the column of a ColumnStiffness fault
  std::int32_t fault_unknown = 0;  // the unknown of a Pivot fault
  std::int32_t columns = 0;
  ColumnBase base = ColumnBase::Fixed;
  Row<double, kMaxColumns> height{};
  double cap_I = 0, cap_A = 0, column_I = 0, column_A = 0;
  // The cap's points, ascending: its ends, the ends of the rigid zones and
  // the column centres; segment j runs from point j to j+1 and is flexible
  // unless both ends lie in one rigid zone. A rigid zone runs from a
  // column's left face to its right face; zones that touch or overlap are
  // one zone, rigid from the first one's left face to the last one's right.
  std::int32_t points = 0;
  Row<FramePoint, kMaxFramePoints> point{};
  Row<bool, kMaxFramePoints> flexible{};
  // The nodes, 1..zones, are the rigid zones, each at the centre of its
  // first column (the cantilevers beyond the outer zones are carried by
  // them). Column k's top is carried by node top_node(k) at top_offset(k)
  // from it. dof(n, 1..3): the unknown of u, v, theta of node n.
  std::int32_t zones = 0;
  Row<std::int32_t, kMaxColumns> top_node{};
  Row<double, kMaxColumns> top_offset{};
  std::int32_t nodes = 0;
  Row<double, kMaxFrameNodes> node_x{};
  Table<std::int32_t, kMaxFrameNodes, 3> dof{};
  Row<std::int32_t, kMaxColumns> base_rotation{};  // unknown of a pinned base's rotation; 0 when fixed
  // The stiffness matrix K and the Cholesky factor L of S K S = L L^T,
  // row-major, n x n, with S = diag(scale(1..n)) scaling K to a unit diagonal.
  std::int32_t unknowns = 0;
  std::array<double, static_cast<std::size_t>(kMaxFrameDofs) * kMaxFrameDofs> stiffness{};
  std::array<double, static_cast<std::size_t>(kMaxFrameDofs) * kMaxFrameDofs> factor{};
  std::array<double, kMaxFrameDofs + 1> scale{};
};

// Forms and factors the frame; a single column on a fixed base is
// statically determinate and needs no matrix. A frame whose matrix cannot be
// solved to 1e-9 is left Unsolved with its fault.
void build_frame(const FrameGeometry& geometry, const FrameParameters& parameters, Frame& out);

// Why the frame is not Ready, in one line (empty when it is): a mechanism,
// or the stiffness matrix that cannot be solved to 1e-9 and where.
std::string frame_status_text(const Frame& frame);

// Faces of neighbouring columns closer than this (feet) touch: below the
// last decimal a deck gives a length with.
inline constexpr double kFacesTouch = 1e-3;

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
