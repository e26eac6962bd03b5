// The card file: the pier-program cards alone, byte for byte the card lines
// that follow the heading in the report, so that the pier-analysis program
// reads it without editing.
#pragma once

#include <span>
#include <string>

#include "model/case_model.hpp"

namespace pierlive {

// The run's cases, then `further` cases numbered on from its last case in
// the same card format, each from its kept card entries.
// A case number is two columns wide: further cases numbered above 99 are
// left out of the cards (the JSON and the page list them); returns how many.
inline constexpr int kMaxCardCaseNumber = 99;
int append_card_file(std::string& out, const CaseTable& table, std::span<const CaseRecord> further = {});

}  // namespace pierlive
