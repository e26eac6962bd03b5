// The per-beam envelope of a run: for every beam its largest and smallest
// P-load over the cases that can stand on the deck, every case that reaches
// the largest, and the impossible cases that would have exceeded it.
#pragma once

#include <cstdint>

#include "model/case_model.hpp"

namespace pierlive {

struct BeamEnvelope {
  float largest = 0;
  float smallest = 0;
  std::int32_t governing_count = 0;       // cases reaching `largest`
  Row<std::int32_t, kMaxCases> governing{};  // their numbers, ascending
  std::int32_t exceeded_count = 0;           // infeasible cases above `largest`
  Row<std::int32_t, kMaxCases> exceeded_by{};  // their numbers, ascending
  Row<float, kMaxCases> exceeded_value{};      // and their P-loads
};

struct Envelope {
  std::int32_t beams = 0;
  Row<BeamEnvelope, kMaxBeams> beam{};
};

// Which cases the envelope takes: problems(c).feasible(). None given: all.
using CaseProblemList = Row<CaseProblems, kMaxCases>;

// Over the feasible cases of 1..table.NCASE and beams 1..NBEAM; no cases,
// no envelope. No feasible case leaves every beam at 0, governed by none.
Envelope compute_envelope(const CaseTable& table, int NBEAM, const CaseProblemList& problems = {});

// The same over loads(i, c) for cases 1..NCASE: P-loads on another basis.
Envelope compute_envelope(const Table<float, kMaxBeams, kMaxCases>& loads, int NCASE, int NBEAM,
                          const CaseProblemList& problems = {});

}  // namespace pierlive
