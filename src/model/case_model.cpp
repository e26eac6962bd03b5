// A case as a value: the names of its family, the check that its wheel
// fractions account for every wheel line, and whether it can stand on the
// deck at all.
#include <algorithm>
#include <cmath>

#include "model/case_model.hpp"
#include "model/single_precision.hpp"

namespace pierlive {

std::string_view family_name(Family family) {
  switch (family) {
    case Family::LeftCurb: return "left-curb";
    case Family::RightCurb: return "right-curb";
    case Family::MiddleBeam: return "middle-beam";
    case Family::CentreLine: return "centre-line";
    case Family::CurbPair: return "curb-pair";
    case Family::Sweep: return "sweep";
    case Family::Cap: return "cap";
    case Family::Lrfd: return "lrfd";
  }
  return "";
}

float fraction_sum(const BeamList& fractions, int NBEAM) {
  double sum = 0;
  for (int i = 1; i <= std::clamp(NBEAM, 0, kMaxBeams); ++i) sum += fractions(i);
  return single(sum);
}

bool wheel_lines_unaccounted(int wheel_lines, float sum) {
  // The fractions are printed to four decimals: a difference below half a
  // unit of the last one is rounding, not a lost wheel line.
  return std::fabs(static_cast<double>(wheel_lines) - sum) > 5e-5;
}

std::string_view problem_name(CaseProblem problem) {
  switch (problem) {
    case CaseProblem::OutsideRoadway: return "outside-roadway";
    case CaseProblem::OffDeck: return "off-deck";
    case CaseProblem::OverTruckLimit: return "over-truck-limit";
    case CaseProblem::LosesWheelLines: return "loses-wheel-lines";
  }
  return "";
}

CaseProblems case_problems(const Deck& deck, const CaseRecord& kept, float sum) {
  // The curb lines as the cases lay them out: X1 from the left deck edge,
  // WIDTH - X2 (a single-precision difference) from the right.
  const double left_curb = deck.X1;
  const double right_curb = single(static_cast<double>(deck.WIDTH) - deck.X2);
  const double t = kPlacementTolerance;
  std::uint8_t bits = 0;
  for (int k = 1; k <= std::clamp(kept.wheel_lines, 0, kMaxWheelLines); ++k) {
    const double w = kept.wheels(k);
    if (w < left_curb - t || w > right_curb + t) bits |= static_cast<std::uint8_t>(CaseProblem::OutsideRoadway);
    if (w < -t || w > deck.WIDTH + t) bits |= static_cast<std::uint8_t>(CaseProblem::OffDeck);
  }
  // NTMAX trucks are in use for the whole run; one truck is always laid out.
  // An LRFD case stands in the roadway's design lanes, as many as those, and
  // its fractions carry the lane load, the dynamic allowance and the presence
  // factor besides its wheel lines: neither the truck limit nor the count of
  // wheel lines applies to it.
  const bool lrfd = kept.family == Family::Lrfd;
  if (!lrfd && kept.trucks > std::max(deck.NTMAX, 1)) bits |= static_cast<std::uint8_t>(CaseProblem::OverTruckLimit);
  // The lever rule of the cases can only lose wheel lines, never add one.
  if (!lrfd && wheel_lines_unaccounted(kept.wheel_lines, sum)) {
    bits |= static_cast<std::uint8_t>(CaseProblem::LosesWheelLines);
  }
  return CaseProblems{bits};
}

}  // namespace pierlive
