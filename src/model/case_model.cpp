// A case as a value: the names of its family, and the check that its
// wheel fractions account for every wheel line.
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

}  // namespace pierlive
