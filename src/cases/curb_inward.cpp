// CANT: truck groups grown inward from a truck against each curb line, the
// added trucks beside the left-curb truck and beside the right-curb truck in
// strict turn. The room test before the first addition is the only one
// needed: the run only gets here when NTMAX trucks fit the roadway.
#include "cases/case_sequence.hpp"
#include "model/single_precision.hpp"

#include <algorithm>

namespace pierlive::detail {

void CANT(CaseWork& work, const WheelList& start, float WRIGHT, int NSTART) {
  const Deck& deck = work.deck;
  const int NTMAX = deck.NTMAX;

  compute_start_case(work, start, NSTART);

  // Free width between the inner wheel lines of the curb trucks, less one
  // clear gap: each truck that fits there needs 10.
  const float G = single(static_cast<double>(start(3)) - start(2) - kClearGap);
  const int NFIT = whole_part(single(static_cast<double>(G) / 10.0));
  if (NFIT <= 0) return;

  int KSIDE = 1;  // 1: the next truck goes beside the right-curb truck
  int ILEFT = 1;
  int IRIGHT = 0;
  for (;;) {
    const int NCOUNT = ILEFT + NSTART + IRIGHT;
    if (NCOUNT - 1 == NTMAX || 2 * NCOUNT > kMaxWheelLines) return;

    WheelList WGRP;
    WGRP(1) = start(1);
    WGRP(2) = start(2);
    WGRP(2 * NCOUNT) = single(static_cast<double>(deck.WIDTH) - deck.X2);
    WGRP(2 * NCOUNT - 1) = WGRP(2 * NCOUNT) - kWheelSpacing;
    // The row beside the left-curb truck.
    const int E = 2 * ILEFT + 2;
    for (int i = 3; i <= E; ++i) WGRP(i) = WGRP(i - 2) + kTruckPitch;
    // The row beside the right-curb truck, innermost truck first.
    if (IRIGHT > 0) {
      WGRP(E + 2) = single(static_cast<double>(WRIGHT) - 10.0 * IRIGHT);
      WGRP(E + 1) = WGRP(E + 2) - kWheelSpacing;
      for (int i = E + 3; i <= E + 2 * IRIGHT; ++i) WGRP(i) = WGRP(i - 2) + kTruckPitch;
    }

    if (KSIDE == 0) {
      ILEFT = ILEFT + 1;
      KSIDE = 1;
    } else {
      IRIGHT = IRIGHT + 1;
      KSIDE = 0;
    }

    compute_group_case(work, WGRP, NCOUNT);
  }
}

}  // namespace pierlive::detail
