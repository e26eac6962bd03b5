// The per-beam envelope of a run: for every beam its largest and smallest
// P-load over all cases, and every case that reaches the largest.
#pragma once

#include <cstdint>

#include "model/case_model.hpp"

namespace pierlive {

struct BeamEnvelope {
  float largest = 0;
  float smallest = 0;
  std::int32_t governing_count = 0;       // cases reaching `largest`
  Row<std::int32_t, kMaxCases> governing{};  // their numbers, ascending
};

struct Envelope {
  std::int32_t beams = 0;
  Row<BeamEnvelope, kMaxBeams> beam{};
};

// Over cases 1..table.NCASE and beams 1..NBEAM; no cases, no envelope.
Envelope compute_envelope(const CaseTable& table, int NBEAM);

// The same over loads(i, c) for cases 1..NCASE: P-loads on another basis.
Envelope compute_envelope(const Table<float, kMaxBeams, kMaxCases>& loads, int NCASE, int NBEAM);

}  // namespace pierlive
