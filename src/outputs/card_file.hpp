// The card file: the pier-program cards alone, byte for byte the card lines
// that follow the heading in the report, so that the pier-analysis program
// reads it without editing.
#pragma once

#include <span>
#include <string>

#include "cases/case_model.hpp"

namespace pierlive {

void append_card_file(std::string& out, const CaseTable& table);

// Further cases after the run's own, numbered on from its last case in the
// same card format: a truck count and each beam's P-load.
struct FurtherCase {
  std::int32_t trucks = 0;
  BeamList p_loads{};
};

void append_card_file(std::string& out, const CaseTable& table, const Deck& deck, std::span<const FurtherCase> further);

}  // namespace pierlive
