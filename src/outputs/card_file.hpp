// The card file: the pier-program cards alone, byte for byte the card lines
// that follow the heading in the report, so that the pier-analysis program
// reads it without editing.
#pragma once

#include <string>

#include "cases/case_model.hpp"

namespace pierlive {

void append_card_file(std::string& out, const CaseTable& table);

}  // namespace pierlive
