// The cases beyond the families: placements that the analyses of a run (the
// position sweep, the cap search, the LRFD loading) keep because they govern
// something the families miss. Every room that keeps such placements adds to
// one list, so that they share one numbering in every output, and a
// placement two analyses keep on the same loads is one case.
#pragma once

#include <span>

#include "analysis/basis/load_basis.hpp"
#include "model/case_model.hpp"

namespace pierlive {

// What a further case's P-loads stand on: the analysis that kept it (its
// family: sweep, cap or lrfd), the lever rule that shared its wheel lines
// among the beams, the multiple presence factor applied, and the dynamic
// load allowance included. Its card entries are those P-loads, so that the
// card reproduces the value the case was kept for.
struct CaseLoading {
  LeverRule rule = LeverRule::Statics;
  bool factored = false;  // the P-loads are times `factor`
  float factor = 1;       // the multiple presence factor applied (1 when none)
  double im = 0;          // the dynamic load allowance in the loads (the LRFD loading's IM; 0 for none)
  bool lane_load = false; // the loads include the lane load (the LRFD loading)
};

bool same_loading(const CaseLoading& a, const CaseLoading& b);

// The loading a case of `family` stands on, as the data files name it:
// "families" for the five families, else "sweep", "cap" or "lrfd".
std::string_view loading_name(Family family);

// The loading of a placement of `trucks` trucks on `basis`: its lever rule,
// and its presence factor when the basis has them.
CaseLoading case_loading(const LoadBasis& basis, int trucks);

// Cases beyond the families: placements found by the analyses (the sweep,
// then the cap and LRFD searches) that govern something the families miss,
// each with the loads of the analysis that kept it. Further case k is case
// number NCASE + k in every output; the card file holds those whose number
// fits its two columns. One placement with the same loads is one case,
// whichever analyses keep it.
inline constexpr int kMaxFurtherCases = 400;

struct FurtherCases {
  std::int32_t count = 0;
  Row<CaseRecord, kMaxFurtherCases> cases{};
  Row<CaseLoading, kMaxFurtherCases> loading{};

  // The case already kept with the same wheel lines and P-loads on the same
  // loading, or else `kase` appended: its index (1..count); 0 when the list
  // is full.
  int add(const CaseRecord& kase, const CaseLoading& how);
  // The same, as a case number after the run's NCASE family cases; 0 when
  // the list is full.
  int add_numbered(int NCASE, const CaseRecord& kase, const CaseLoading& how) {
    const int k = add(kase, how);
    return k > 0 ? NCASE + k : 0;
  }
  std::span<const CaseRecord> all() const { return {cases.v.data(), static_cast<std::size_t>(count)}; }
};

}  // namespace pierlive
