// What the sweep and the wheel-line check show on standard output, and the
// placements that govern some beam beyond the families (the further cases
// of the card file).
#pragma once

#include <string>

#include "outputs/envelope.hpp"
#include "sweep/load_basis.hpp"
#include "sweep/position_sweep.hpp"

namespace pierlive {

// The sweep exceeds the families by more than this share: the beam is marked.
inline constexpr double kMarkedExcess = 0.01;

// sweep / family, or NaN when the families leave the beam unloaded.
double sweep_ratio(float family, float sweep);
bool sweep_marked(float family, float sweep);

// One line naming the lever rule, for tables.
std::string lever_rule_line(LeverRule rule);

// One line saying on which basis P-loads are stated, for tables.
std::string basis_line(const LoadBasis& basis);

// One line per beam: the families' largest P-load and its cases, the
// sweep's largest with the placement, their ratio, a mark beyond 1%.
void append_sweep_table(std::string& out, const SweepDeck& sd, const SweepResult& sweep, const Envelope& families,
                        const LoadBasis& basis);

// The placements that raise some beam's card entry (thousandths of its
// P-load) above that of every family case, each once, in beam order.
struct GoverningPlacements {
  std::int32_t count = 0;
  Row<SweepPlacement, kMaxBeams> at{};
  Row<std::int32_t, kMaxBeams> of_beam{};  // the placement k governing beam i; 0 where the families hold
};
GoverningPlacements governing_beyond_families(const SweepResult& sweep, const Envelope& families);

// The cases, family and sweep, whose fractions do not add up to their wheel
// lines, with the shortfall. `sweep` may be null.
void append_wheel_line_check(std::string& out, const CaseTable& table, const SideCases& side,
                             const SweepDeck* sd, const SweepResult* sweep, const LoadBasis& basis);

}  // namespace pierlive
