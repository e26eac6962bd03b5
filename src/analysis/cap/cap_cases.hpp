// The pier cap's placements beyond the families: those of the exact search
// that go more than 1% past the families for some action, made into cases
// of family "cap" with the P-loads the search found them with (the run's
// lever rule and presence factors), so that each card reproduces the values
// its case was kept for.
#pragma once

#include "analysis/cap/cap_search.hpp"
#include "analysis/basis/load_basis.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// Every extreme of every action may have its own placement.
inline constexpr int kMaxCapCases = 2 * kMaxCapActions;

// The placements that beat the families by more than 1% for some action,
// each once (one placement governing several actions is one case), the one
// that beats the families by the largest share first. Cap case j is case
// number number(j) of the run: a further case of its own, or one another
// analysis kept for the same placement on the same loads.
struct CapCases {
  std::int32_t count = 0;
  std::int32_t added = 0;                   // further cases of their own (the others are shared)
  Row<CapPlacement, kMaxCapCases> at{};     // on the search's basis
  Row<double, kMaxCapCases> share{};        // the largest share by which it beats the families; infinite: no families value
  Row<CaseRecord, kMaxCapCases> cases{};    // the placement with its P-loads as the search found them
  Row<std::int32_t, kMaxCapCases> number{}; // its case number; 0: not kept (the list of further cases full)
  // The cap case (1..count) whose placement governs each action's largest
  // and smallest beyond the families; 0 where the families hold.
  Row<std::int32_t, kMaxCapActions> largest_case{};
  Row<std::int32_t, kMaxCapActions> smallest_case{};
};

// How far an extreme goes past the families, as a share of the families'
// value; 0 for an extreme not beyond them. Infinite (no families value)
// when the families' value is below kNoFamiliesShare of the action's largest
// magnitude: a share of rounding noise means nothing, and an output states
// it as none.
inline constexpr double kNoFamiliesShare = 1e-6;
double beyond_share(const CapExtreme& e, bool smallest, double magnitude);

// The cap cases of `analysis`; their numbers are given as they join the
// run's further cases.
void make_cap_cases(const RunResults& results, const CapAnalysis& analysis, CapCases& out);

}  // namespace pierlive
