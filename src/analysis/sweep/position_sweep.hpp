// The position sweep: one row of n trucks at the standard pitch moved across
// the roadway from the left curb line to the right curb line, for every n
// from 1 to the largest truck count of the run's cases, keeping for every
// beam its largest P-load and the placement that gives it.
//
// A beam's fraction is piecewise linear in the row's position, so its
// largest value lies where some wheel line stands on a beam or on a curb
// line, or is approached there from one side: the lever rule of the cases
// jumps where a wheel line other than the last passes the outer beam on the
// far side. Those placements, each also approached from both sides, are all
// the sweep evaluates; the result is exact, not sampled. Lengths are in the
// feet; layouts in their own measure (below) until reported.
#pragma once

#include <cstdint>

#include "model/case_model.hpp"
#include "analysis/basis/load_basis.hpp"

namespace pierlive {

// The two ways the cases apply the lever rule: laid out from the left deck
// edge as the left-curb cases are, or on the mirror image of the deck as
// the right-curb cases are. The rule treats the two outer beams
// differently, so the two can differ; the larger counts.
enum class Layout : std::uint8_t { FromLeft, Mirrored };

// A placement approached from one side (a jump of the rule lies at the
// breakpoint): the P-load is the limit, the placement given
// a hundredth of a foot inside. Sides are in the deck's left-to-right sense.
enum class Approach : std::uint8_t { Exact, FromLeft, FromRight };

inline constexpr double kInside = 0.01;

// The deck as the sweep sees it, prepared once: beams in both measures.
struct SweepDeck {
  std::int32_t NBEAM = 0;
  float WIDTH = 0;
  float FORCE = 0;
  BeamList BEAMX{}, BEAMXR{};  // from the left deck edge; from the right deck edge
  SpacingList D{}, DREV{};     // spacings in either measure
  float lo[2]{};               // curb lines in each layout's measure: the near one
  float hi[2]{};               // and the far one
};

SweepDeck prepare_sweep_deck(const Deck& deck, const BeamList& BEAMX);

// One row of trucks where the sweep stands it.
struct SweepPlacement {
  Layout layout = Layout::FromLeft;
  Approach approach = Approach::Exact;
  std::int32_t trucks = 0;
  WheelList wheels{};  // in the layout's measure, ascending; the placement as given
};

// Fractions of `trucks` trucks at wheels(1..2 x trucks) (in the layout's
// measure), in the deck's beam order, with fresh work areas.
void sweep_fractions(const SweepDeck& sd, LeverRule rule, Layout layout, int trucks, const WheelList& wheels,
                     BeamList& FRAC);

// The wheel lines of a placement in left-edge measure, ascending; returns
// their number.
int deck_wheels(const SweepDeck& sd, const SweepPlacement& at, WheelList& out);

struct BeamSweep {
  bool found = false;
  float largest = 0;   // P-load, times the presence factor when the basis has them
  SweepPlacement at;   // the placement that gives it
};

struct SweepResult {
  std::int32_t beams = 0;
  std::int32_t largest_trucks = 0;  // the row lengths swept: 1 .. largest_trucks
  std::int32_t placements = 0;      // placements evaluated
  Row<BeamSweep, kMaxBeams> beam{};
};

// The largest truck count of the run's cases (at least 1).
int largest_truck_count(const CaseTable& table);

// Sweeps rows of first_trucks .. last_trucks trucks on `basis`.
void run_sweep(const SweepDeck& sd, const LoadBasis& basis, int first_trucks, int last_trucks, SweepResult& out);

}  // namespace pierlive
