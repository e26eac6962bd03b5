// MID: truck groups grown outward from a start row near the middle of the
// roadway, one truck per case, first on the left, then alternately right and
// left, always one continuous row at the truck pitch.
#include <algorithm>

#include "cases/case_sequence.hpp"
#include "model/single_precision.hpp"

namespace pierlive::detail {
namespace {

// Trucks that fit beside the start row within `room` (start row to curb
// line): the k-th added truck needs 10k. A start row that already reaches
// past its curb line has no room on that side.
int trucks_in_room(float room) {
  return std::max(0, whole_part(single((static_cast<double>(room) - 10.0) / 10.0 + 1.0)));
}

}  // namespace

void MID(CaseWork& work, const WheelList& start, float WRIGHT, int NSTART) {
  const Deck& deck = work.deck;
  const int NTMAX = deck.NTMAX;

  // The start row is the first case of the family.
  compute_start_case(work, start, NSTART);
  // A start row of more trucks than are in use is the family's only case.
  if (NSTART > NTMAX) return;

  const float A = single(static_cast<double>(start(1)) - deck.X1);
  const int NLEFT = trucks_in_room(A);
  const float B = single(static_cast<double>(deck.WIDTH) - deck.X2 - WRIGHT);
  const int NRIGHT = trucks_in_room(B);

  int KLEFT = 0;
  int KRIGHT = 0;
  int KSIDE = 1;  // 1: the next turn goes to the right
  int ILEFT = 1;
  int IRIGHT = 0;
  if (NLEFT == 0) {
    ILEFT = 0;
    IRIGHT = 1;
  }

  for (;;) {
    const int NCOUNT = ILEFT + NSTART + IRIGHT;
    if (NCOUNT - 1 == NTMAX) return;
    // A counter beyond its side's limit leaves that side's trucks as they were.
    if (ILEFT <= NLEFT) KLEFT = ILEFT;
    if (IRIGHT <= NRIGHT) KRIGHT = IRIGHT;
    if (ILEFT > NLEFT && IRIGHT == NRIGHT) return;
    if (ILEFT == NLEFT && IRIGHT > NRIGHT) return;
    const int NGROUP = KLEFT + NSTART + KRIGHT;
    if (NGROUP - 1 == NTMAX || 2 * NGROUP > kMaxWheelLines) return;

    WheelList WGRP;
    WGRP(1) = single(static_cast<double>(start(1)) - 10.0 * KLEFT);
    WGRP(2) = single(static_cast<double>(start(1)) - 10.0 * KLEFT + 6.0);
    for (int i = 3; i <= 2 * NGROUP; ++i) WGRP(i) = WGRP(i - 2) + kTruckPitch;

    const bool right_turn = NLEFT == 0 || ILEFT == NLEFT ? true : IRIGHT == NRIGHT ? false : KSIDE == 1;
    if (right_turn) {
      IRIGHT = IRIGHT + 1;
      KSIDE = 0;
    } else {
      ILEFT = ILEFT + 1;
      KSIDE = 1;
    }

    compute_group_case(work, WGRP, NGROUP);
  }
}

}  // namespace pierlive::detail
