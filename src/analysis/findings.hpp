// What a run works out beyond its cases, made once and handed to every
// writer: the cases on the side outputs' load basis with their envelope, the
// report's own envelope, and, when asked for, the position sweep with the
// placements that govern beyond the families, as cases.
#pragma once

#include "analysis/cap/cap_cases.hpp"
#include "analysis/design/design_forces.hpp"
#include "analysis/resistance/resistance.hpp"
#include "analysis/sweep/governing_cases.hpp"
#include "analysis/basis/further_cases.hpp"
#include "analysis/basis/load_basis.hpp"
#include "analysis/lrfd/lrfd_findings.hpp"
#include "analysis/sweep/position_sweep.hpp"
#include "model/envelope.hpp"
#include "model/run_results.hpp"

namespace pierlive {

struct FindingsRequest {
  LoadBasis basis;          // lever rule and presence factors of the side outputs
  bool sweep = false;       // run the position sweep; its governing placements become cases
  bool cap = false;         // the pier cap's actions, their exact extremes and its governing placements as cases
  LrfdRequest lrfd;         // the AASHTO LRFD loading, when on
  FrameParameters frame;    // the cap and its columns as a frame, when on (else knife edges)
  DesignRequest design;     // the cap's design forces, with the LRFD loading
  ResistanceRequest resistance;  // the cap's resistance, checks and rating, with the design forces
};

// The truck counts the sweep rows take: 1 up to the cases' largest count,
// each row fitting the roadway and within the trucks in use.
struct SweepCounts {
  std::int32_t tried = 0;     // the cases' largest truck count
  std::int32_t fitting = 0;   // rows of 1 .. fitting trucks are swept
  std::int32_t in_roadway = 0;  // the most trucks a row fits on the roadway
  std::int32_t in_use = 0;      // the most trucks in use (NTMAX, at least 1)
};
SweepCounts sweep_counts(const Deck& deck, const CaseTable& table);

struct Findings {
  LoadBasis basis;
  // The pier's cap, built once for every analysis of the run: both bearing
  // lines' beams on the deck's columns, on knife edges or as the frame.
  CapModel pier{};
  SideCases side;            // the family cases on `basis`
  CaseProblemList problems;  // of each family case, its wheel lines checked on `basis`
  Envelope envelope;         // over the feasible cases of `side`: what the tables and the JSON state
  Envelope report_envelope;  // over the report's own P-loads of the feasible cases
  bool swept = false;
  SweepDeck sweep_deck;
  SweepCounts counts;
  SweepResult sweep;         // on `basis`
  GoverningCases governing;  // on `basis`; empty without the sweep
  FurtherCases further_cases;  // the sweep's governing placements first, then the cap's, then the LRFD's
  bool capped = false;
  CapAnalysis cap;           // the cap: envelope and exact search on `basis`
  CapCases cap_cases;        // its placements beyond the families, further cases after the sweep's
  LrfdFindings lrfd;           // the LRFD loading's extremes, when asked for
  DesignFindings design;       // the cap's design forces, when asked for
  ResistanceFindings resistance;  // the verdict on them, when asked for

  // Every further case, numbered on from the run's last case.
  std::span<const CaseRecord> further() const { return further_cases.all(); }
  // The sweep's governing placements alone (the first of the further cases).
  std::span<const CaseRecord> sweep_cases() const {
    return {governing.cases.v.data(), static_cast<std::size_t>(governing.count)};
  }
};

// Everything `request` asks for, from a run that has cases (or, with too
// many trucks, none: then only the basis is kept).
void make_findings(const RunResults& results, const FindingsRequest& request, Findings& out);

}  // namespace pierlive
