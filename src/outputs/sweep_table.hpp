// What the sweep and the wheel-line check show on standard output, and the
// placements that govern some beam beyond the families (the further cases
// of the card file).
#pragma once

#include <string>

#include "analysis/governing_cases.hpp"
#include "model/envelope.hpp"
#include "analysis/load_basis.hpp"
#include "analysis/position_sweep.hpp"

namespace pierlive {

// One line naming the lever rule, for tables.
std::string lever_rule_line(LeverRule rule);

// One line saying on which basis P-loads are stated, for tables.
std::string basis_line(const LoadBasis& basis);

// One line per beam: the families' largest P-load and its cases, the
// sweep's largest with the placement, their ratio, a mark beyond 1%.
void append_sweep_table(std::string& out, const SweepDeck& sd, const SweepResult& sweep, const Envelope& families,
                        const LoadBasis& basis);

// The cases, family and sweep, whose fractions do not add up to their wheel
// lines, with the shortfall. `sweep` may be null.
void append_wheel_line_check(std::string& out, const CaseTable& table, const SideCases& side,
                             const SweepDeck* sd, const SweepResult* sweep, const LoadBasis& basis);

}  // namespace pierlive
