// What a run works out beyond its cases, made once and handed to every
// writer: the cases on the side outputs' load basis with their envelope, the
// report's own envelope, and, when asked for, the position sweep with the
// placements that govern beyond the families, as cases.
#pragma once

#include <span>

#include "analysis/governing_cases.hpp"
#include "analysis/load_basis.hpp"
#include "analysis/position_sweep.hpp"
#include "model/envelope.hpp"
#include "model/run_results.hpp"

namespace pierlive {

struct FindingsRequest {
  LoadBasis basis;          // lever rule and presence factors of the side outputs
  bool sweep = false;       // run the position sweep
  bool governing = false;   // make the sweep's governing placements into cases
};

struct Findings {
  LoadBasis basis;
  SideCases side;            // the family cases on `basis`
  Envelope envelope;         // over `side`: what the tables and the JSON state
  Envelope report_envelope;  // over the report's own P-loads
  bool swept = false;
  SweepDeck sweep_deck;
  SweepResult sweep;         // on `basis`
  SweepResult report_sweep;  // on the report's basis (the same as `sweep` when the bases agree)
  GoverningCases governing;  // on the report's basis; empty unless asked for

  // The governing placements as cases, numbered on from the run's last case.
  std::span<const CaseRecord> further() const {
    return {governing.cases.v.data(), static_cast<std::size_t>(governing.count)};
  }
};

// Everything `request` asks for, from a run that has cases (or, with too
// many trucks, none: then only the basis is kept).
void make_findings(const RunResults& results, const FindingsRequest& request, Findings& out);

}  // namespace pierlive
