// The findings of a run, each worked out once on the run's one load basis.
// Every envelope and maximum is taken over the cases that can stand on the
// deck.
#include "analysis/findings.hpp"

#include <algorithm>

namespace pierlive {

SweepCounts sweep_counts(const Deck& deck, const CaseTable& table) {
  SweepCounts counts;
  counts.tried = largest_truck_count(table);
  counts.in_use = std::max(deck.NTMAX, 1);
  // A row of n trucks spans 10(n - 1) + 6 from its first wheel line to its
  // last; it fits when that span lies within the roadway, to the tolerance
  // of a placement.
  while (counts.in_roadway < kMaxWheelLines / 2 &&
         10.0 * counts.in_roadway + 6.0 <= deck.ROADW + kPlacementTolerance) {
    ++counts.in_roadway;
  }
  counts.fitting = std::min({counts.tried, counts.in_roadway, counts.in_use});
  return counts;
}

namespace {

// The position sweep and its governing placements as the first further
// cases.
void sweep_findings(const RunResults& results, const FindingsRequest& request, Findings& out) {
  out.swept = true;
  out.sweep_deck = prepare_sweep_deck(results.deck, results.table.BEAMX);
  out.counts = sweep_counts(results.deck, results.table);
  const int trucks = out.counts.fitting;
  run_sweep(out.sweep_deck, request.basis, 1, trucks, out.sweep);
  make_governing_cases(results, out.sweep_deck, request.basis, out.sweep, out.envelope, out.governing);
  const AheadLine ahead = ahead_line(results);
  for (int k = 1; k <= out.governing.count; ++k) {
    CaseRecord& kase = out.governing.cases(k);
    // On a pier with two lines the placement loads the ahead line too.
    load_ahead_line(results.deck, ahead, request.basis.rule, request.basis.presence.any(),
                    request.basis.presence.of(kase.trucks), kase);
    out.governing.number(k) = out.further_cases.add_numbered(results.table.NCASE, kase,
                                                             case_loading(request.basis, kase.trucks));
  }
}

}  // namespace

void make_findings(const RunResults& results, const FindingsRequest& request, Findings& out) {
  out.basis = request.basis;
  out.side = SideCases{};
  out.envelope = Envelope{};
  out.report_envelope = Envelope{};
  out.problems = CaseProblemList{};
  out.counts = SweepCounts{};
  out.swept = false;
  out.governing = GoverningCases{};
  out.further_cases.count = 0;
  out.capped = false;
  out.cap_cases.count = 0;
  out.lrfd.on = false;
  out.design.on = false;
  out.resistance.on = false;
  if (!results.has_cases()) return;
  const AheadLine ahead = ahead_line(results);
  // The cap model once, for the cap, the LRFD loading and the design forces.
  if (request.cap || request.lrfd.on) {
    build_cap_model(results.deck, results.table.BEAMX, ahead, request.frame, out.pier);
  } else {
    out.pier.status = CapStatus::NoColumns;
    out.pier.count = 0;
  }
  side_cases(results.table, results.deck, ahead, request.basis, out.side);
  for (int c = 1; c <= out.side.count; ++c) {
    out.problems(c) = case_problems(results.deck, results.table.cases(c), out.side.cases(c).fraction_sum);
  }
  out.envelope = compute_envelope(out.side.factored, out.side.count, results.deck.NBEAM, out.problems);
  out.report_envelope = compute_envelope(results.table, results.deck.NBEAM, out.problems);
  if (request.sweep) sweep_findings(results, request, out);
  if (request.cap) {
    // The cap's envelope over the feasible family cases on the findings' basis.
    Row<bool, kMaxCases> feasible;
    for (int c = 1; c <= kMaxCases; ++c) feasible(c) = c <= out.side.count && out.problems(c).feasible();
    out.capped = true;
    analyse_cap(out.pier, results.deck, results.table, ahead, request.basis, out.side, feasible, out.cap);
    make_cap_cases(results, out.cap, out.cap_cases);
    // Each cap case is a further case, or the one already kept for the
    // same placement on the same loads.
    const int before = out.further_cases.count;
    for (int j = 1; j <= out.cap_cases.count; ++j) {
      const CaseRecord& kase = out.cap_cases.cases(j);
      out.cap_cases.number(j) = out.further_cases.add_numbered(results.table.NCASE, kase,
                                                               case_loading(request.basis, kase.trucks));
    }
    out.cap_cases.added = out.further_cases.count - before;
  }
  // The LRFD loading's extremes, and its governing placements as further
  // cases after the sweep's and the cap's.
  make_lrfd_findings(results, request.lrfd, out.side, out.problems, out.pier, out.lrfd);
  if (out.lrfd.on) add_lrfd_cases(results, out.lrfd, out.further_cases);
  // The design forces on the LRFD loading; a column centre's placement that
  // is no further case yet becomes one after the LRFD's.
  make_design_findings(results, request.design, out.lrfd, out.further_cases, out.pier, out.design);
  // The verdict reads the design forces and adds nothing to them.
  make_resistance_findings(out.design, request.resistance, out.resistance);
}

}  // namespace pierlive
