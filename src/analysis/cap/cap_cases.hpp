// The pier cap in a run: the cap analysis on the run's load basis (the
// family cases' envelope over the feasible cases as the side outputs state
// them, the exact search on the statics rule with the run's presence
// factors), and the placements of the search that go more than 1% past the
// families for some action, made into cases of family "cap" on the report's
// rule, unfactored, as their cards have them.
#pragma once

#include "analysis/cap/cap_search.hpp"
#include "analysis/basis/load_basis.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// The cap analysis of a run: the model once per deck; the family cases'
// actions on `basis` from `side` (the findings' cases on that basis), the
// envelope over those with feasible(c); the exact search on the statics rule
// with basis.presence, and the comparison of the two; on the frame when
// support.on, else on knife edges.
void analyse_cap_for_run(const RunResults& results, const LoadBasis& basis, const SideCases& side,
                         const Row<bool, kMaxCases>& feasible, CapAnalysis& out, const FrameParameters& support = {});

// Every extreme of every action may have its own placement.
inline constexpr int kMaxCapCases = 2 * kMaxCapActions;

// The placements that beat the families by more than 1% for some action,
// each once (one placement governing several actions is one case), the one
// that beats the families by the largest share first. Cap case j is case
// number first_number + j - 1.
struct CapCases {
  std::int32_t count = 0;
  std::int32_t first_number = 0;
  Row<CapPlacement, kMaxCapCases> at{};     // on the search's basis (statics rule, presence factors)
  Row<double, kMaxCapCases> share{};        // the largest share by which it beats the families
  Row<CaseRecord, kMaxCapCases> cases{};    // on the report's rule, unfactored
  // The cap case (1..count) whose placement governs each action's largest
  // and smallest beyond the families; 0 where the families hold.
  Row<std::int32_t, kMaxCapActions> largest_case{};
  Row<std::int32_t, kMaxCapActions> smallest_case{};
};

// How far an extreme goes past the families, as a share of the families'
// value (infinite when they give 0); 0 for an extreme not beyond them.
double beyond_share(const CapExtreme& e, bool smallest);

// The cap cases of `analysis`, numbered on from `first_number`.
void make_cap_cases(const RunResults& results, const CapAnalysis& analysis, int first_number, CapCases& out);

}  // namespace pierlive
