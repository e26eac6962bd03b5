// The design forces of the pier cap: at every section of the cap model, at
// each column centre and at stations along the cap, the effects of the dead
// loads (DC: the beams' reactions and the cap's own weight; DW: the beams'
// wearing surface and utilities), the live-load extremes of the AASHTO LRFD
// loading with their governing placements, and the load combinations
// (Strength I and Service I, and any added), each extreme with the actions
// that go with it under the same loads. Forces in kips, lengths in feet
// from the left deck edge, moments in kip-ft on the square cross-section,
// sagging positive; a shear is the reactions left of the section minus the
// loads left of it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/basis/further_cases.hpp"
#include "analysis/cap/cap_model.hpp"
#include "analysis/design/design_request.hpp"
#include "analysis/lrfd/lrfd_findings.hpp"
#include "model/run_results.hpp"

namespace pierlive {

enum class DesignKind : std::uint8_t {
  Reaction,      // a column's reaction, upward positive
  Moment,        // the cap's moment at a section
  Shear,         // the cap's shear just left or just right of a section
  ColumnMoment,  // the moment a single column takes from the cap
  ColumnForce,   // on a frame: a column's N, MT, MS, MB or VC (the cap action `action`)
};

// "reaction", "moment", "shear", "column-moment", "column-force".
std::string_view design_kind_name(DesignKind kind);

// One action of the cap: what it is and where, its coefficients at the
// beams (its value is the sum of row(b) x P(b)), and its dead-load effects.
struct DesignEffects {
  DesignKind kind = DesignKind::Moment;
  std::int32_t column = 0;   // reactions, the column moment and a column's forces: the column
  std::int32_t action = 0;   // a column's force: its action in the cap model
  double x = 0;              // moments and shears: the section
  bool just_right = false;   // shears: a load or support at the section counts as left of it; moments at a
                             // column centre: the column's couple counts as left of it
  bool sided = false;        // moments: given on both sides of a column centre, this one the side just_right says
  BeamRow row{};
  BeamRow ahead_row{};  // on a pier with two lines: the coefficients at the ahead line's beams
  double dc_beams = 0;  // the beams' DC reactions through the coefficients
  double dc_cap = 0;    // the cap's self weight, a uniform load over its ends
  double dw = 0;        // the beams' DW reactions

  double dc() const { return dc_beams + dc_cap; }
};

// A combination's largest or smallest value of an action, the factors that
// made it (the load modifier included) and the actions that go with it.
struct CombinedValue {
  double value = 0;
  double dc_factor = 0, dw_factor = 0, ll_factor = 0;  // ll_factor 0: the live load absent
  std::array<double, 2> concurrent{};
};

inline constexpr int kMaxCompanions = 2;

struct DesignAction {
  // "R1", "M@C1L", "M@C1" (a column centre on knife edges; "M@C1-" and
  // "M@C1+" just left and right of it where the moment jumps there),
  // "M@B3", "V@C1R+"; at a station "M" ("M-" and "M+" on a centre where the
  // moment jumps), "V-", "V+".
  std::array<char, 12> text{};
  std::int32_t station = 0;     // the station (from 1), or 0 for a section of the cap model or a column centre
  DesignEffects effects{};
  LrfdSide ll_largest{}, ll_smallest{};  // `further`: the further case of the placement, or 0
  // The actions that go with this one's extremes: for a moment the shear
  // just left and just right of its section, for a shear the moment there,
  // for a reaction the moments at its column's faces.
  std::int32_t companions = 0;
  std::array<std::array<char, 12>, kMaxCompanions> companion_text{};
  std::array<DesignEffects, kMaxCompanions> companion{};
  std::array<CombinedValue, kMaxCombinations> largest{}, smallest{};

  std::string_view name() const;
  std::string_view companion_name(int j) const;
};

struct DesignFindings {
  bool on = false;
  DesignRequest request{};
  CapStatus cap = CapStatus::NoColumns;  // the actions exist when Ready
  bool searched = false;                 // the LRFD search ran (a design lane, finite geometry)
  double skew_factor = 1;
  std::int32_t columns = 0;
  Row<double, kMaxColumns> centres{};    // the column centres on the square cross-section
  Row<double, 2 * kMaxColumns> faces{};  // left and right face of each column in turn
  Row<double, kMaxBeams> beam_x{};       // the beams, 1..beams
  std::int32_t beams = 0;
  Row<double, kMaxBeams> ahead_x{};      // the ahead line's beams, 1..ahead_beams (0: one line)
  std::int32_t ahead_beams = 0;
  double cap_from = 0, cap_to = 0;       // the cap's ends
  double cap_weight = 0;                 // kips per foot along the cap: 0.150 B D
  double cap_load = 0;                   // kips per foot of the square cross-section: cap_weight / skew factor
  double dc_total = 0, dw_total = 0;     // every DC and DW load on the cap
  double bound = 0;                      // the largest rounding allowance of a live-load extreme
  std::vector<DesignAction> sections;    // each cap action (but the P-loads) and each column centre's moment
  std::int32_t stations = 0;
  std::vector<double> station_x;         // the stations, ascending
  // Per station (`station` numbers them from 1): the moment (or, on a
  // column centre where the moment jumps, the moment just left and just
  // right), then the shear just left and just right.
  std::vector<DesignAction> station_actions;

  double column_x(int k) const { return centres(k); }
};

// The cap model's supports' forces under a unit load where the dead loads
// need them, solved once for all the actions of a run: at every beam, and
// at the two Gauss points of every piece of the cap's ends [from, to]
// between its breakpoints (the beams, the column centres and faces). On a
// frame, every action of the model at those Gauss points too: a column's
// forces need the whole frame's response, not the supports' forces alone.
struct UnitResponses {
  double from = 0, to = 0;
  Row<UnitLoadReactions, kMaxBeams> at_beam{};
  Row<UnitLoadReactions, kMaxBeams> at_ahead{};  // at the ahead line's beams
  static constexpr int kMaxCuts = 2 + 2 * kMaxBeams + 3 * kMaxColumns;  // ends, both lines' beams, columns
  std::int32_t cuts = 0;
  std::array<double, kMaxCuts> cut{};  // ascending; equal neighbours make a piece of no length
  std::array<std::array<UnitLoadReactions, 2>, kMaxCuts> gauss{};
  bool actions = false;  // gauss_actions filled (the model is a frame)
  std::array<std::array<CapActionValues, 2>, kMaxCuts> gauss_actions{};
};
void unit_responses(const CapModel& model, double from, double to, UnitResponses& out);

// The dead-load effects and coefficients of one action of the cap `model`
// (kind, column or section filled in), under the beams' loads of `request`
// and the cap's weight, cap_load per foot over unit's [from, to]; the
// coefficients those of the model's action numbered `cap_action` when it
// is one (so that they are the very ones the LRFD findings searched).
void design_effects(const CapModel& model, const DesignRequest& request, const UnitResponses& unit,
                    double cap_load, DesignEffects& e, int cap_action = 0);

// The combined largest and smallest of an action under combination `c`.
void combine(const DesignAction& action, const Combination& c, double eta, const LrfdFindings& lrfd,
             CombinedValue& largest, CombinedValue& smallest);

// Everything `request` asks for, from the run's LRFD findings (their setups
// and extremes), after the LRFD's further cases: a column centre's extreme
// whose placement is no further case yet becomes one. On the frame when
// support.on, as every cap output, else on knife edges.
void make_design_findings(const RunResults& results, const DesignRequest& request, const LrfdFindings& lrfd,
                          FurtherCases& further, DesignFindings& out,
                          const FrameParameters& support = {});
// The same on the run's cap `model`, built once for every analysis.
void make_design_findings(const RunResults& results, const DesignRequest& request, const LrfdFindings& lrfd,
                          FurtherCases& further, const CapModel& model, DesignFindings& out);

}  // namespace pierlive
