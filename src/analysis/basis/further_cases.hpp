// The cases beyond the families: placements that the analyses of a run (the
// position sweep, the cap search, the LRFD loading) keep because they govern
// something the families miss. Every room that keeps such placements adds to
// one list, so that they share one numbering in every output.
#pragma once

#include <span>

#include "model/case_model.hpp"

namespace pierlive {

// Cases beyond the families: placements found by the analyses (the sweep,
// then the cap and LRFD searches) that govern something the families miss,
// made into cases on the report's rule, unfactored, as their cards have
// them. Further case k is case number NCASE + k in every output; the card
// file holds those whose number fits its two columns.
inline constexpr int kMaxFurtherCases = 400;

struct FurtherCases {
  std::int32_t count = 0;
  Row<CaseRecord, kMaxFurtherCases> cases{};

  // Appends a case; false (and nothing kept) when the list is full.
  bool add(const CaseRecord& kase) {
    if (count >= kMaxFurtherCases) return false;
    cases(++count) = kase;
    return true;
  }
  std::span<const CaseRecord> all() const { return {cases.v.data(), static_cast<std::size_t>(count)}; }
};

}  // namespace pierlive
