// The card file: the pier-program cards alone, byte for byte the card lines
// that follow the heading in the report, so that the pier-analysis program
// reads it without editing.
#pragma once

#include <span>
#include <string>

#include "analysis/basis/further_cases.hpp"
#include "model/case_model.hpp"

namespace pierlive {

// The run's cases, then `further` cases numbered on from its last case in
// the same card format, each from its kept card entries.
// A case number is two columns wide: further cases numbered above 99 are
// left out of the cards (the JSON and the page list them); returns how many.
inline constexpr int kMaxCardCaseNumber = 99;
int append_card_file(std::string& out, const CaseTable& table, std::span<const CaseRecord> further = {});

// One line that says which card numbers carry which loads, for a card file
// with further cases: the family cases the report's (the lever rule of the
// cases, unfactored), then each run of further cases on one loading, e.g.
// "pierlive: cards: 1-13 families, the report's loads (rule of the cases,
// unfactored); 14-15 cap, statics rule, unfactored; 16 lrfd, statics rule,
// presence factor 1.2, IM 0.33, lane load". Empty without further cases.
std::string card_basis_line(int NCASE, const FurtherCases& further);

}  // namespace pierlive
