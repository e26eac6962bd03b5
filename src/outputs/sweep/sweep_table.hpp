// What the sweep and the wheel-line check show on standard output, and the
// placements that govern some beam beyond the families (the further cases
// of the card file).
#pragma once

#include <string>

#include "analysis/findings.hpp"
#include "analysis/sweep/governing_cases.hpp"
#include "model/envelope.hpp"
#include "analysis/basis/load_basis.hpp"
#include "analysis/sweep/position_sweep.hpp"

namespace pierlive {

// One line naming the lever rule, for tables.
std::string lever_rule_line(LeverRule rule);

// One line saying on which basis P-loads are stated, for tables.
std::string basis_line(const LoadBasis& basis);

// One line per beam: the feasible families' largest P-load and its cases,
// the sweep's largest with the placement, their ratio, a mark beyond 1%;
// the row lengths swept, and those left out as they do not fit.
void append_sweep_table(std::string& out, const SweepDeck& sd, const SweepResult& sweep, const SweepCounts& counts,
                        const Envelope& families, const LoadBasis& basis);

// The note under an envelope: the infeasible cases that would have
// exceeded some beam's largest P-load. Nothing when there are none.
void append_infeasible_note(std::string& out, const Envelope& envelope);

// Every case, family and sweep, with a problem: off the roadway or the
// deck, over the truck limit, or fractions that do not add up to its wheel
// lines (with the shortfall). `sweep` may be null.
void append_case_check(std::string& out, const RunResults& results, const Findings& findings,
                       const SweepResult* sweep);

}  // namespace pierlive
