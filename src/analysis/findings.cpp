// The findings of a run, each worked out once: the sweep on the report's
// basis is a second sweep only when the side outputs' basis differs.
#include "analysis/findings.hpp"

namespace pierlive {

void make_findings(const RunResults& results, const FindingsRequest& request, Findings& out) {
  out.basis = request.basis;
  out.side = SideCases{};
  out.envelope = Envelope{};
  out.report_envelope = Envelope{};
  out.swept = false;
  out.governing = GoverningCases{};
  if (!results.has_cases()) return;
  side_cases(results.table, results.deck, request.basis, out.side);
  out.envelope = compute_envelope(out.side.factored, out.side.count, results.deck.NBEAM);
  out.report_envelope = compute_envelope(results.table, results.deck.NBEAM);
  if (!request.sweep) return;

  out.swept = true;
  out.sweep_deck = prepare_sweep_deck(results.deck, results.table.BEAMX);
  const int trucks = largest_truck_count(results.table);
  run_sweep(out.sweep_deck, request.basis, 1, trucks, out.sweep);
  if (!request.governing) return;
  if (request.basis.is_report_basis()) {
    out.report_sweep = out.sweep;
  } else {
    run_sweep(out.sweep_deck, LoadBasis{}, 1, trucks, out.report_sweep);
  }
  make_governing_cases(results, out.sweep_deck, out.report_sweep, out.governing);
}

}  // namespace pierlive
