// Wheel layout and beam bracketing.
#include "cases/wheel_layout.hpp"

#include <algorithm>

namespace pierlive::detail {
namespace {

// Steps 2 to 4 of the bracketing, on IBRK already cleared.
void bracket(int NLINE, const WheelList& wheel, const BeamList& BEAMX, BracketList& IBRK, int& IPOS, int NBEAM) {
  IPOS = 1;
  int lines = std::min(NLINE, kMaxWheelLines);
  for (int i = 1; i <= lines; ++i) {
    // One wheel line may carry IPOS past several beams; once beam NBEAM - 1
    // has a wheel line to its right, the last beam takes all the rest.
    bool last_beam = false;
    while (BEAMX(IPOS) < wheel(i)) {
      IBRK(IPOS) = i - 1;
      ++IPOS;
      if (IPOS >= NBEAM) {
        last_beam = true;
        break;
      }
    }
    if (last_beam) break;
  }
  IBRK(IPOS) = NLINE;
  IBRK(IPOS + 1) = NLINE;
}

}  // namespace

void IACOUN(int NLINE, const WheelList& wheel, const BeamList& BEAMX, BracketList& IBRK, int& IPOS, int NBEAM) {
  IBRK.clear(1, NBEAM + 1);
  bracket(NLINE, wheel, BEAMX, IBRK, IPOS, NBEAM);
}

void lay_out_beams(const SpacingList& D, int NBEAM, BeamList& BEAMX) {
  float SUMD = 0.0f;
  for (int i = 1; i <= NBEAM; ++i) {
    BEAMX(i) = SUMD + D(i);
    SUMD = SUMD + D(i);
  }
}

void PLOAD(WheelList& WHEEL, float XSTART, int NLINE, BeamList& BEAMX, float& SUMD, const SpacingList& D,
           BracketList& IBRK, int& IPOS, int NBEAM) {
  WHEEL.clear();
  WHEEL(1) = XSTART;
  WHEEL(2) = XSTART + kWheelSpacing;
  for (int i = 3; i <= std::min(NLINE, kMaxWheelLines); ++i) WHEEL(i) = WHEEL(i - 2) + kTruckPitch;
  lay_out_beams(D, NBEAM, BEAMX);
  SUMD = BEAMX(NBEAM);
  // PLOAD leaves IBRK as the last bracketing left it; only IACOUN clears.
  bracket(NLINE, WHEEL, BEAMX, IBRK, IPOS, NBEAM);
}

}  // namespace pierlive::detail
