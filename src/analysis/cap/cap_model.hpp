// The pier cap as a beam: a straight member of uniform stiffness on the
// square cross-section, carrying each beam's P-load as a point load at the
// beam's position. With two or more columns it rests on a knife edge at each
// column centre, continuous over them, with free cantilevers beyond the
// outer columns; with one column it is fixed to it (two cantilevers). Or,
// with the frame asked for, the cap and its columns are one plane frame
// (analysis/frame), and each column's forces are actions too. The
// actions of the cap (reactions, moments and shears at the column faces and
// under the beams) are fixed linear combinations of the P-loads: their
// influence coefficients at the beams are worked out once per deck, in double
// precision, and a case's actions are then a dot product.
//
// Sign conventions: a sagging moment is positive; the shear at a section is
// the reactions left of it minus the loads left of it. Lengths are in the
// deck's length unit from the left deck edge, forces in its force unit.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "analysis/basis/load_basis.hpp"
#include "analysis/frame/frame_model.hpp"
#include "model/case_model.hpp"
#include "model/deck.hpp"
#include "model/fixed_arrays.hpp"
#include "model/pier_geometry.hpp"

namespace pierlive {

// Every action one cap can have: a reaction per column, a moment at each
// face of each column and under each beam of either bearing line, four
// shears per column (either side of either face), the moment of a single
// column or, on the frame, five forces per column, and the P-loads of the
// beams of both lines themselves.
inline constexpr int kMaxCapActions =
    kMaxColumns + 2 * kMaxColumns + 2 * kMaxBeams + 4 * kMaxColumns + 5 * kMaxColumns + 2 * kMaxBeams;

enum class CapActionKind : std::uint8_t {
  Reaction,      // R<k>: the column's reaction, upward positive
  FaceMoment,    // M@C<k>L, M@C<k>R: cap moment at a column face
  BeamMoment,    // M@B<i>: cap moment under a beam of the back line; M@A<i> under one of the ahead line
  FaceShear,     // V@C<k>L-, V@C<k>L+, V@C<k>R-, V@C<k>R+: just left (-) or just right (+) of a face
  ColumnMoment,  // MC1: the moment the cap passes into a single column
  Load,          // P<i>: the P-load of a beam of the back line; A<i>: of the ahead line
  // The frame's column forces (only when the support is the frame):
  ColumnForce,   // N<k>: axial force, compression positive (= R<k>)
  TopMoment,     // MT<k>: column moment at the cap centreline, left face in tension positive (the couple on the cap)
  SoffitMoment,  // MS<k>: column moment at the cap's soffit, MT - VC D/2
  BaseMoment,    // MB<k>: column moment at the base (0 when pinned)
  ColumnShear,   // VC<k>: the foundation's horizontal force on the column, positive to the right
};

// Whether an action of this kind is a moment (kip-ft), else a force.
bool is_moment(CapActionKind kind);

struct CapAction {
  CapActionKind kind = CapActionKind::Reaction;
  std::int32_t index = 0;      // column k (reaction, face, column moment) or beam i (beam moment, load)
  bool ahead = false;          // beam moments and loads: beam i of the ahead line, else of the back line
  bool right_face = false;     // faces: the right face of the column, else the left
  bool just_right = false;     // shears: just right of the face (a load or support there counts), else just left
  double x = 0;                // section position (moments and shears)
  std::array<char, 8> text{};  // the name, e.g. "V@C1L-", padded with NULs

  std::string_view name() const;
};

enum class CapStatus : std::uint8_t {
  Ready,                 // the actions are defined
  NoColumns,             // no column: the cap carries nothing to the ground, no actions
  FrameUnstable,         // the frame is a mechanism (one column on a pinned base): no model
  FrameUnsolved,         // the frame's stiffness matrix cannot be solved to 1e-9 (frame_status_text says why): no model
  ColumnsNotAscending,   // column centres that coincide, run backward or are not finite: no model
  PositionsNotFinite,    // a beam position that is not a finite number: no model
};

std::string_view cap_status_text(CapStatus status);

struct CapModel {
  CapStatus status = CapStatus::NoColumns;
  // The scale of the actions (action_scale): FORCE, and the deck's width
  // (ft) by which a moment's scale is FORCE times it.
  double force = 1;
  double width = 1;
  FrameParameters support;                  // the frame when support.on, else knife edges
  Frame frame;                              // the frame factored, when support.on
  std::int32_t beams = 0;
  std::int32_t columns = 0;
  double skew_factor = 1;                   // the cosine of the skew (PierColumns::skew_factor)
  Row<double, kMaxBeams> beam_x{};          // BEAMX
  // A pier with two bearing lines: the beams of the ahead span's line
  // (none on a pier with one line), loaded at ahead_x beside the back line's.
  std::int32_t ahead_beams = 0;
  Row<double, kMaxBeams> ahead_x{};
  Row<double, kMaxColumns> centres{};       // column centres
  Row<double, 2 * kMaxColumns> faces{};     // left and right face of each column in turn
  std::int32_t count = 0;                   // actions 1..count are defined
  Row<CapAction, kMaxCapActions> action{};
  // influence(i, a): action a under a unit load at beam i of the back line;
  // ahead_influence(i, a) at beam i of the ahead line.
  Table<double, kMaxBeams, kMaxCapActions> influence{};
  Table<double, kMaxBeams, kMaxCapActions> ahead_influence{};

  bool ready() const { return status == CapStatus::Ready; }
  bool on_frame() const { return support.on; }
  bool two_lines() const { return ahead_beams > 0; }
};


// The cap of beams BEAMX(1..NBEAM) on the columns of `pier` (NCOL of them).
// Knife edges, or the frame when support.on; the frame's cap runs from the
// first to the last beam (or to the outer faces, if they lie beyond). The
// actions' scale is a unit force and, for a moment, the largest distance of
// a beam or face from the left deck edge (at least 1).
void build_cap_model(const BeamList& BEAMX, int NBEAM, const PierColumns& pier, int NCOL,
                     const FrameParameters& support, CapModel& out);
void build_cap_model(const BeamList& BEAMX, int NBEAM, const PierColumns& pier, int NCOL, CapModel& out);

// The same for a deck: its beams at BEAMX and the columns of place_columns(deck);
// the actions' scale is the deck's FORCE and WIDTH.
void build_cap_model(const Deck& deck, const BeamList& BEAMX, const FrameParameters& support, CapModel& out);
void build_cap_model(const Deck& deck, const BeamList& BEAMX, CapModel& out);

// The cap of a pier with two bearing lines: the deck's beams at BEAMX (the
// back line) and the ahead line's beside them, on the deck's columns. The
// scale of a force is the two lines' FORCE together (one wheel line loads
// both), of a moment that times the deck's width. With no ahead beams it is
// the cap of the deck alone.
void build_cap_model(const Deck& deck, const BeamList& BEAMX, const AheadLine& ahead, const FrameParameters& support,
                     CapModel& out);

// The action numbered `a` of the model with this name, or 0.
int find_cap_action(const CapModel& model, std::string_view name);

// What the supports give the cap under one unit load at x: the reaction of
// each column (upward positive) and the couple each column puts on the cap
// (counter-clockwise positive). Knife edges take no couple; a single column,
// to which the cap is fixed, takes the load's whole moment about its centre,
// so that moments about the left deck edge balance: R(1) c + couple(1) = x,
// hence couple(1) = x - c. On the frame the couple is the column's top
// moment MT, and the column's shear VC and base moment MB come with it.
// Every action of the cap follows from these by statics on the part of the
// cap left of its section.
struct UnitLoadReactions {
  Row<double, kMaxColumns> R{};
  Row<double, kMaxColumns> couple{};
  Row<double, kMaxColumns> shear{};  // the frame's VC; 0 on knife edges
  Row<double, kMaxColumns> base{};   // the frame's MB; 0 on knife edges
};

// Reactions under a unit load at x of the cap on `columns` supports at
// centres(1..columns), strictly ascending: knife edges continuous over them
// (the three-moment equation) for two or more, a fixed end for one.
UnitLoadReactions unit_load_reactions(const Row<double, kMaxColumns>& centres, int columns, double x);

// The supports' forces on the cap of `model` under a unit load at x
// anywhere along it (not only at a beam).
UnitLoadReactions unit_load_support(const CapModel& model, double x);

// The cap's moment (sagging positive) at section `at` under a unit load at
// xb with support forces r: each reaction left of the section bends it by
// R (at - c), each couple left of it by -couple, the load left of it by
// -(at - xb). A support or load at the section has no lever arm; a couple
// at the section is left out just left of it and counts just right of it
// (just_right): the moment jumps by the couple across a column centre.
// Worked on the free body on the section's side with fewer columns: the
// same moment by equilibrium, and exactly the cantilever's beyond the outer
// columns.
double section_moment(const CapModel& model, double at, double xb, const UnitLoadReactions& r,
                      bool just_right = false);

// Whether the columns put couples on the cap, so that its moment jumps at
// their centres: on the frame, and on a single column fixed to the cap;
// not on knife edges.
bool moment_jumps_at_centres(const CapModel& model);

// The cap's shear at section `at` under a unit load at xb: the reactions
// left of it minus the load left of it; just_right takes a support or load
// at the section as left of it. Worked on the side with fewer columns, as
// the moment.
double section_shear(const CapModel& model, double at, bool just_right, double xb, const UnitLoadReactions& r);

// Every action of the model under a unit load at x anywhere along the cap;
// the beams' P-loads (actions P<i>) are those of a load at a beam only.
using CapActionValues = Row<double, kMaxCapActions>;
void unit_load_actions(const CapModel& model, double x, CapActionValues& out);

// An action's scale: FORCE for a force, FORCE times the deck's width for a
// moment (the moment of one wheel line across the deck).
double action_scale(const CapModel& model, int a);

// Below this share of its action's scale an influence coefficient (per unit
// load: of 1, or of the width for a moment) or a result is the rounding
// residue of terms that cancel, and is set to 0: an action no load reaches
// is exactly zero and never counts as a governing value.
inline constexpr double kNoiseShare = 1e-9;

// A difference below this share of an action's scale is no difference: an
// exact extreme is beyond the families only when it passes them by more.
inline constexpr double kBeyondScaleShare = 1e-6;

// `value` of action a, or 0 when it is below kNoiseShare of the action's scale.
double without_noise(const CapModel& model, int a, double value);

// Every action of one case from its P-loads (beams 1..model.beams).
void cap_actions(const CapModel& model, const BeamList& p_loads, CapActionValues& out);
// The same with the ahead line's P-loads beside the back line's.
void cap_actions(const CapModel& model, const BeamList& p_loads, const BeamList& ahead_p_loads,
                 CapActionValues& out);

// One action of the P-loads of both lines: the sum of each beam's
// coefficient times its load (without the noise rule).
double action_of_loads(const CapModel& model, int a, const BeamList& p_loads, const BeamList& ahead_p_loads);

// The value of a moment along the skewed cap: lever arms along the skewed
// pier line are the square ones divided by the skew factor, so moments are
// too; reactions, shears and loads are the same on both. A skew factor that
// is not positive gives NaN for a moment.
double along_skewed_cap(const CapModel& model, int a, double square_value);

// Two values of one action tie when they differ by at most this share of the
// largest magnitude the action takes over the set compared (so that a zero
// and rounding noise about it tie as well).
inline constexpr double kTieShare = 1e-9;

struct ActionExtreme {
  bool found = false;
  double value = 0;
  std::int32_t count = 0;                // cases reaching `value`
  Row<std::int32_t, kMaxCases> cases{};  // their numbers, ascending
};

struct ActionEnvelope {
  ActionExtreme largest;
  ActionExtreme smallest;
};

// Every case's actions and, per action, the largest and smallest over the
// feasible cases with every case reaching each.
struct CapCaseEnvelope {
  std::int32_t actions = 0;
  std::int32_t cases = 0;
  Table<double, kMaxCapActions, kMaxCases> value{};  // value(a, c): action a of case c
  Row<ActionEnvelope, kMaxCapActions> action{};
};

// Over cases 1..NCASE with P-loads loads(i, c) on whatever basis the caller
// chose (the report's PCASE, or SideCases::factored); only cases with
// feasible(c) count for the envelope, though every case's actions are kept.
void cap_case_envelope(const CapModel& model, const Table<float, kMaxBeams, kMaxCases>& loads, int NCASE,
                       const Row<bool, kMaxCases>& feasible, CapCaseEnvelope& out);
// The same on a pier with two lines: `ahead_loads(i, c)` on the ahead
// line's beams beside `loads` on the back line's.
void cap_case_envelope(const CapModel& model, const Table<float, kMaxBeams, kMaxCases>& loads,
                       const Table<float, kMaxBeams, kMaxCases>& ahead_loads, int NCASE,
                       const Row<bool, kMaxCases>& feasible, CapCaseEnvelope& out);

}  // namespace pierlive
