// The load-case engine's data model: truck geometry, the fixed-size lists of
// wheel lines, beams and brackets, and the case table that every case ends
// in, each case kept as a value for every writer of the run's results. All
// lengths are in feet from the left deck edge.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/deck.hpp"
#include "model/fixed_arrays.hpp"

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

// Entries of one case's pier-program cards: the beams (of both bearing
// lines, on a pier with two) and two zero entries (the faces) of every pier
// column.
inline constexpr int kMaxEntries = 2 * kMaxBeams + 2 * kMaxColumns;

// The five families of placements, in the order the run makes them.
enum class Family : std::uint8_t {
  LeftCurb = 1,    // trucks packed from the left curb line
  RightCurb = 2,   // the same from the right curb line
  MiddleBeam = 3,  // one truck over the middle beam, grown outward
  CentreLine = 4,  // two trucks about the bridge centre line, grown outward
  CurbPair = 5,    // a truck against each curb, grown inward
  Sweep = 6,       // not a family: a placement of the position sweep that governs a beam
  Cap = 7,         // not a family: a placement of the cap search that governs a cap action
  Lrfd = 8,        // not a family: a governing placement of the AASHTO LRFD loading
};

// The short name of a family in the data outputs: "left-curb", ...
std::string_view family_name(Family family);

// One live-load case as the report prints it: the placement, each beam's
// wheel fraction and P-load, and the entries of its pier-program cards.
struct CaseRecord {
  Family family = Family::LeftCurb;
  std::int32_t trucks = 0;
  std::int32_t wheel_lines = 0;  // NWHEEL: wheels(1..wheel_lines) are in use
  WheelList wheels{};            // left-edge measure, ascending
  BeamList fractions{};          // FRAC of beams 1..NBEAM
  BeamList p_loads{};            // P = FRAC x FORCE
  float fraction_sum = 0;        // FRAC(1) + ... + FRAC(NBEAM), against wheel_lines
  // A further case of a pier with two bearing lines: the same wheel lines on
  // the ahead line's beams 1..ahead_beams (0: one line, as every family case).
  std::int32_t ahead_beams = 0;
  BeamList ahead_fractions{};
  BeamList ahead_p_loads{};
  std::int32_t entries = 0;      // NENT: card(1..entries) are in use
  Row<std::int32_t, kMaxEntries> card{};
};

// Sum of fractions 1..NBEAM, added in double and kept as a float. The lever
// rule shares every wheel line out whole, so it should equal the case's
// wheel lines; where two wheel lines stand beyond one outer beam it does not.
float fraction_sum(const BeamList& fractions, int NBEAM);

// A case whose fractions add up to more or less than its wheel lines, by
// more than the fractions' printed precision.
bool wheel_lines_unaccounted(int wheel_lines, float sum);

// What can be wrong with a case. The first three make it impossible on the
// deck (infeasible); a case that loses wheel lines is a possible placement
// whose loads the lever rule of the cases understates, so it stays feasible
// and is only flagged.
enum class CaseProblem : std::uint8_t {
  OutsideRoadway = 1,   // a wheel line left of the left curb line or right of the right one
  OffDeck = 2,          // a wheel line outside the deck, 0 .. WIDTH
  OverTruckLimit = 4,   // more trucks than are in use for the run (NTMAX)
  LosesWheelLines = 8,  // the fractions add up to less than the wheel lines
};
inline constexpr CaseProblem kCaseProblems[] = {CaseProblem::OutsideRoadway, CaseProblem::OffDeck,
                                                CaseProblem::OverTruckLimit, CaseProblem::LosesWheelLines};

// A wheel line this close beyond a curb line or deck edge still stands on
// it: positions are single-precision sums of the deck's fields.
inline constexpr double kPlacementTolerance = 0.01;

// The problems of one case, as a set.
struct CaseProblems {
  std::uint8_t bits = 0;

  bool has(CaseProblem p) const { return (bits & static_cast<std::uint8_t>(p)) != 0; }
  bool any() const { return bits != 0; }
  bool feasible() const { return !has(CaseProblem::OutsideRoadway) && !has(CaseProblem::OffDeck) &&
                                 !has(CaseProblem::OverTruckLimit); }
};

// "outside-roadway", "off-deck", "over-truck-limit", "loses-wheel-lines".
std::string_view problem_name(CaseProblem problem);

// The problems of a case on `deck`, its fractions adding up to `sum` on the
// basis the output states them on.
CaseProblems case_problems(const Deck& deck, const CaseRecord& kept, float sum);

// P-loads of every case: PCASE(i, c) is the load of beam i in case c; and
// every case as a value, cases(c).
struct CaseTable {
  Table<float, kMaxBeams, kMaxCases> PCASE;
  Row<std::int32_t, kMaxCases> NTRK;  // trucks of each case
  std::int32_t NCASE = 0;             // after the sequence: the number of cases
  BeamList BEAMX{};                   // beam positions the cases were laid out on
  Row<CaseRecord, kMaxCases> cases{};
};

}  // namespace pierlive
