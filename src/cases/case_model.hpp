// The load-case engine's data model: truck geometry, the fixed-size lists of
// wheel lines, beams and brackets, and the case table that every case ends
// in. All lengths are in the deck's length unit from one origin.
#pragma once

#include <cstdint>

#include "run/deck.hpp"
#include "run/fixed_arrays.hpp"

namespace pierlive {

// Truck geometry.
inline constexpr float kWheelSpacing = 6.0f;  // the two wheel lines of one truck
inline constexpr float kTruckPitch = 10.0f;   // left wheel line to left wheel line of the next truck
inline constexpr float kClearGap = 4.0f;      // right wheel line to the next truck's left wheel line
inline constexpr float kHalfTruck = 3.0f;     // a truck centred on a point

inline constexpr int kMaxWheelLines = 30;
inline constexpr int kMaxCases = 60;

using WheelList = Row<float, kMaxWheelLines>;   // wheel-line positions, ascending
using BeamList = Row<float, kMaxBeams>;         // BEAMX, FRAC, P: one entry per beam
using SpacingList = Row<float, kMaxBeams + 1>;  // D, DREV: one more for the right overhang
using BracketList = Row<std::int32_t, kMaxBeams + 1>;

// P-loads of every case: PCASE(i, c) is the load of beam i in case c.
struct CaseTable {
  Table<float, kMaxBeams, kMaxCases> PCASE;
  Row<std::int32_t, kMaxCases> NTRK;  // trucks of each case
  std::int32_t NCASE = 0;             // after the sequence: the number of cases
};

}  // namespace pierlive
