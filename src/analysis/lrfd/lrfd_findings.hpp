// The AASHTO LRFD loading of a run: what a loaded lane carries (given, or
// worked out from the spans), and for every action of the pier (each beam's
// P-load and, when the deck has columns, each action of the cap model) the
// largest and the smallest value over 1..N loaded lanes found by the exact
// search, beside the families' own largest and smallest of the same action
// on the run's load basis. The governing placements become further cases of
// family "lrfd", with the beam loads of the LRFD loading on their cards.
// Lengths in feet from the left deck edge, forces in kips.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/cap/cap_model.hpp"
#include "analysis/basis/further_cases.hpp"
#include "analysis/basis/load_basis.hpp"
#include "analysis/lrfd/lrfd_search.hpp"
#include "analysis/lrfd/span_reactions.hpp"
#include "model/envelope.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// What the command line asks of the LRFD loading.
struct LrfdRequest {
  bool on = false;          // --lrfd
  bool from_spans = false;  // --spans: RT and RL worked out from the spans
  PierSpans spans{};
  PierReactions reactions{};  // of one lane, from the spans
  LrfdLoads given{};          // --truck, --lane, --im (the truck and lane unused with spans)
  // A second bearing line, the ahead span's (--ahead): `given` is then the
  // back line's loads and `given_ahead` the ahead line's (--truck RTb,RTa,
  // --lane RLb,RLa, the same impact; the ahead line's may be 0), and from
  // the spans each line's part of the reactions (`lines`, whose loadings
  // design_line_loads and two_truck_line_loads give).
  bool two_lines = false;
  LrfdLoads given_ahead{};
  LineReactions lines{};
};

// Reads "L1,L2" into the two spans. False, with the reason, for anything
// but two lengths within kSpanBounds (model/option_value.hpp).
bool parse_spans(std::string_view text, PierSpans& spans, std::string* problem);

// The loadings a run envelopes: the one given, or from the spans the
// design loading (RT the larger of truck and tandem) and the interior-pier
// alternative of 90% of two trucks with 90% of the lane load.
inline constexpr int kMaxLrfdLoadings = 2;

enum class LrfdLoading : std::uint8_t {
  Given,      // RT and RL as given
  Design,     // from the spans: the design truck or tandem, and the lane load
  TwoTrucks,  // from the spans: 90% of two trucks and 90% of the lane load
};

std::string_view lrfd_loading_name(LrfdLoading loading);  // "given", "design", "two-trucks"

// Every action the LRFD search looks at: the beams' P-loads, then the cap's
// actions other than the P-loads.
inline constexpr int kMaxLrfdActions = kMaxCapActions;

struct LrfdSide {
  bool found = false;        // the search gave a placement
  double value = 0;
  double bound = 0;          // the true extreme lies within this of `value`
  std::int32_t loading = 0;  // index into LrfdFindings::loading
  LanePlacement placement{};
  std::int32_t further = 0;  // the further case (index into Findings::further()) that is this placement, from 1
  bool families_found = false;  // some family case is feasible
  double families = 0;          // the families' largest (or smallest) on the run's basis
};

struct LrfdAction {
  std::array<char, 8> text{};  // "P1", "A1", "R1", "M@C1L", ...
  BeamRow coefficients{};      // the action is sum of coefficients(b) x P(b)
  BeamRow ahead_coefficients{};  // on a pier with two lines, plus sum of these x the ahead line's P(b)
  double scale = 0;            // FORCE, or FORCE x the deck's width for a moment (action_scale)
  LrfdSide largest{};
  LrfdSide smallest{};

  std::string_view name() const;
};

struct LrfdFindings {
  bool on = false;
  LrfdRequest request{};
  std::int32_t loadings = 0;
  std::array<LrfdLoading, kMaxLrfdLoadings> kind{};
  std::array<LrfdLoads, kMaxLrfdLoadings> loading{};        // of the back line (the only one of a one-line pier)
  std::array<LrfdLoads, kMaxLrfdLoadings> ahead_loading{};  // of the ahead line, on a pier with two
  std::array<LrfdSetup, kMaxLrfdLoadings> setup{};
  std::int32_t ahead_beams = 0;                             // 0: one line
  float ahead_force = 0;                                    // FORCE of the ahead deck
  LrfdStatus status = LrfdStatus::BadGeometry;  // of the first loading's setup; the geometry is shared
  CapStatus cap = CapStatus::NoColumns;         // why there are no cap actions, when there are none
  double skew_factor = 1;                       // a cap moment along the skewed cap is the value / this
  float deck_force = 0;                         // FORCE of the deck's own truck rows, what the families carry
  bool lanes_capped = false;                    // more design lanes than the search loads
  std::int32_t actions = 0;
  Row<LrfdAction, kMaxLrfdActions> action{};
};

// The search of every action under every loading of `request`, with the
// families' values from `side` (the cases on the run's basis) over the
// feasible cases of `problems`. Nothing found unless request.on. The cap's
// actions are those of the frame when support.on.
void make_lrfd_findings(const RunResults& results, const LrfdRequest& request, const SideCases& side,
                        const CaseProblemList& problems, LrfdFindings& out, const FrameParameters& support = {});
// The same on the run's cap `model` (of both lines, on its supports), built
// once for every analysis.
void make_lrfd_findings(const RunResults& results, const LrfdRequest& request, const SideCases& side,
                        const CaseProblemList& problems, const CapModel& model, LrfdFindings& out);

// The extremes of the action of coefficients `row` over every loading of
// `lrfd` (its setups made), searched exactly and enveloped into `largest`
// and `smallest` (the first loading keeps a tie), from what they already
// hold. True when a roadway had more lanes than the search loads.
bool search_lrfd_extremes(const LrfdFindings& lrfd, const BeamRow& row, LrfdWorkspace& work, LrfdSide& largest,
                          LrfdSide& smallest);
// The same for an action of both lines: `row` at the back line's beams,
// `ahead_row` at the ahead line's.
bool search_lrfd_extremes(const LrfdFindings& lrfd, const BeamRow& row, const BeamRow& ahead_row, LrfdWorkspace& work,
                          LrfdSide& largest, LrfdSide& smallest);

// Whether two extremes stand on one placement under one loading.
bool same_lrfd_placement(const LrfdSide& a, const LrfdSide& b);

// The further case (index into Findings::further(), from 1) that some
// action's extreme made of the placement of `s`, or 0.
int lrfd_further_case(const LrfdFindings& lrfd, const LrfdSide& s);

// A placement under a loading as a case: wheel lines as placed, P-loads the
// LRFD beam loads (dynamic allowance and presence factor included), each
// fraction the P-load over the loading's wheel-line load, card entries from
// the P-loads. On a pier with two lines the ahead line's loads too, with
// the beams of both lines on the cards.
void lrfd_case(const RunResults& results, const LrfdSetup& setup, const LrfdLoads& loads,
               const LanePlacement& placement, CaseRecord& kept);
// The case of an extreme's placement under its loading.
void lrfd_case(const RunResults& results, const LrfdFindings& lrfd, const LrfdSide& s, CaseRecord& kept);

// The loads of an LRFD case: the statics rule (the code's lever rule), the
// presence factor of the lanes loaded, the dynamic allowance and the lane
// load.
CaseLoading lrfd_case_loading(const LrfdFindings& lrfd, const LrfdSide& s);

// The distinct governing placements appended to `further`, the one that
// beats the families by the most first (the card file then keeps the most
// important), each made a case by `lrfd_case`; each extreme learns the
// further-case index (from 1) of its placement. Stops when the list is full.
void add_lrfd_cases(const RunResults& results, LrfdFindings& lrfd, FurtherCases& further);

}  // namespace pierlive
