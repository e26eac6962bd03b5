// Lever-rule wheel fractions: every wheel line of a case is shared between
// the two beams either side of it in inverse proportion to its distances
// from them; FRAC(i) is then the number of wheel-line loads beam i carries.
#pragma once

#include "model/case_model.hpp"

namespace pierlive::detail {

// Sets NWHEEL = 2 x NTRUCK and FRAC(1..IPOS), IPOS being the last beam the
// case's wheel lines reach; entries above IPOS are left as they were.
void FRACTION(int NTRUCK, int NBEAM, BeamList& FRAC, const BracketList& IBRK, const BeamList& BEAMX,
              const WheelList& wheel, const SpacingList& D, int& NWHEEL, int& IPOS);

}  // namespace pierlive::detail
