// The lever rule. Each share is worked in double precision from the stored
// single-precision positions and spacings, in the written order, and the
// fraction is stored back in single precision after every wheel line. The
// shares divide by the spacing D(i), not by a difference of beam positions.
#include "cases/fraction.hpp"

#include <algorithm>

#include "model/single_precision.hpp"

namespace pierlive::detail {

void FRACTION(int NTRUCK, int NBEAM, BeamList& FRAC, const BracketList& IBRK, const BeamList& BEAMX,
              const WheelList& wheel, const SpacingList& D, int& NWHEEL, int& IPOS) {
  NWHEEL = 2 * NTRUCK;
  const BeamList& B = BEAMX;
  auto w = [&](int j) -> double { return wheel(j); };

  // The first beam that has every wheel line of the case at or left of it.
  IPOS = NBEAM + 1;
  for (int i = 1; i <= NBEAM + 1; ++i) {
    if (IBRK(i) >= NWHEEL) {
      IPOS = i;
      break;
    }
  }
  IPOS = std::min(IPOS, NBEAM);

  // Beam 1. The first wheel line left of it gives it a full 1; any other
  // wheel line left of it gives w / B(1), as if the deck edge were a support.
  FRAC(1) = 0.0f;
  for (int j = 1; j <= std::min({IBRK(2), NWHEEL, kMaxWheelLines}); ++j) {
    if (wheel(j) < B(1)) {
      FRAC(1) = j == 1 ? 1.0f : single(FRAC(1) + w(j) / B(1));
    } else if (wheel(j) < B(2)) {
      FRAC(1) = single(FRAC(1) + (D(2) - w(j) + B(1)) / D(2));
    }
  }

  // Beams 2 to IPOS, each from the wheel lines right of beam i - 1 and at or
  // left of beam i + 1: the left span gives (w - B(i-1)) / D(i), the right
  // span (D(i+1) - w + B(i)) / D(i+1).
  for (int i = 2; i <= IPOS; ++i) {
    FRAC(i) = 0.0f;
    int last = std::min({IBRK(i + 1), NWHEEL, kMaxWheelLines});
    for (int j = std::max(IBRK(i - 1) + 1, 1); j <= last; ++j) {
      if (wheel(j) < B(i)) {
        FRAC(i) = single(FRAC(i) + (w(j) - B(i - 1)) / D(i));
      } else if (i < NBEAM && wheel(j) < B(i + 1)) {
        FRAC(i) = single(FRAC(i) + (D(i + 1) - w(j) + B(i)) / D(i + 1));
      }
    }
  }

  // The last wheel line at or right of the last beam gives it a full 1.
  if (NWHEEL >= 1 && NWHEEL <= kMaxWheelLines && B(NBEAM) <= wheel(NWHEEL)) {
    FRAC(NBEAM) = single(FRAC(NBEAM) + 1.0);
  }
}

}  // namespace pierlive::detail
