// Wheel layout and beam bracketing. PLOAD lays out a row of trucks packed
// from a start position and brackets it; IACOUN brackets a list of wheel
// lines laid out by its caller. The bracket list tells the lever rule which
// wheel lines can load each beam.
#pragma once

#include "model/case_model.hpp"

namespace pierlive::detail {

// IBRK(k), for beams k below IPOS, counts the wheel lines at or left of beam
// k; IBRK(IPOS) = IBRK(IPOS + 1) = NLINE. IPOS is the first beam with no
// wheel line strictly to its right, but never more than NBEAM.
void IACOUN(int NLINE, const WheelList& wheel, const BeamList& BEAMX, BracketList& IBRK, int& IPOS, int NBEAM);

// BEAMX(i) = D(1) + ... + D(i), summed in single precision from the left.
void lay_out_beams(const SpacingList& D, int NBEAM, BeamList& BEAMX);

// Trucks j = 1, 2, ... at XSTART + 10(j - 1) and XSTART + 10(j - 1) + 6;
// BEAMX(i) = D(1) + ... + D(i); SUMD the position of the last beam.
void PLOAD(WheelList& WHEEL, float XSTART, int NLINE, BeamList& BEAMX, float& SUMD, const SpacingList& D,
           BracketList& IBRK, int& IPOS, int NBEAM);

}  // namespace pierlive::detail
