// The page of a run: one self-contained HTML5 document (inline CSS and SVG,
// nothing loaded from elsewhere, no script) that draws every case to scale
// with its P-loads, then the summary table, the envelope and the cards, in
// the order of the report. Its markup is also well-formed XML, so that any
// XML tool can read it.
#pragma once

#include <span>
#include <string>

#include "analysis/findings.hpp"
#include "model/envelope.hpp"
#include "model/run_results.hpp"
#include "analysis/sweep/position_sweep.hpp"
#include "outputs/sweep/sweep_table.hpp"

namespace pierlive {

// The position sweep as the page shows it, on the report's basis: each
// beam's sweep maximum beside its envelope, and the placements that govern
// beyond the families drawn like cases (case NCASE + k for placement k).
struct PageSweep {
  const SweepResult* sweep = nullptr;                // on the findings' basis
  const GoverningPlacements* placements = nullptr;   // on the report's basis
  std::span<const CaseRecord> governing;             // the sweep's further cases
  bool links = true;  // the envelope links the placements: the bases agree
};

// Appends the whole page of a run and its findings (the sweep's governing
// placements are drawn when the findings hold them).
void append_html_page(std::string& out, const RunResults& results, const Findings& findings);

}  // namespace pierlive
