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
void append_card_file(std::string& out, const CaseTable& table, std::span<const CaseRecord> further = {});

}  // namespace pierlive
