// The placements of the position sweep that govern some beam beyond the
// five families, made into cases like the families' own: numbered on from
// the run's last case, with wheel lines, fractions, P-loads and card
// entries on the report's basis (the lever rule of the cases, unfactored),
// so that the card file and the page show them as ordinary cases.
#pragma once

#include "run/run_results.hpp"
#include "sweep/position_sweep.hpp"
#include "sweep/sweep_table.hpp"

namespace pierlive {

struct GoverningCases {
  GoverningPlacements placements;   // on the report's basis
  std::int32_t count = 0;           // = placements.count
  Row<CaseRecord, kMaxBeams> cases{};  // cases(k): placement k, case number NCASE + k
};

// `report_sweep` is the sweep on the report's basis.
void make_governing_cases(const RunResults& results, const SweepDeck& sd, const SweepResult& report_sweep,
                          GoverningCases& out);

}  // namespace pierlive
