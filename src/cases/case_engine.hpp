// The case engine's front: the live-load cases of a deck, the beam positions
// and the lever rule of the cases, in plain names. The routines behind them
// keep their historical names in namespace detail (see docs/architecture.md).
#pragma once

#include "model/case_model.hpp"

namespace pierlive {

// Every case of the five families, in their fixed order, into `table`
// (P-loads, truck counts, each case as a value, the beam positions); nothing
// is printed. The deck keeps the right overhang in D(NBEAM + 1) afterwards.
void lay_out_cases(Deck& deck, CaseTable& table);

// Beam i at spacings(1) + ... + spacings(i), summed in single precision from
// the left deck edge.
void beam_positions(const SpacingList& spacings, int beams, BeamList& positions);

// The fractions of the lever rule of the cases for `trucks` trucks whose
// wheel lines (2 x trucks, ascending) are laid out on beams at `beam_x`
// with spacings `spacings`. `fractions` is added to: pass it cleared.
void lever_fractions(int trucks, const WheelList& wheels, const BeamList& beam_x, const SpacingList& spacings,
                     int beams, BeamList& fractions);

}  // namespace pierlive
