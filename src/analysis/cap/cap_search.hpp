// The governing placement of trucks for each action of the pier cap: over
// ANY placement of 1 to N trucks within the curb lines (a truck is two wheel
// lines 6 apart, neighbouring trucks at a pitch of at least 10), the largest
// and the smallest value of every action, found exactly, and set beside the
// family cases on the same basis.
//
// The wheel lines are shared among the beams by the run's lever rule, wheel
// line by wheel line (wheel_line_share): each wheel line between the two
// beams either side of it; one beyond an outer beam giving that beam 1 + e/S
// and its neighbour -e/S on the statics rule, that beam the whole wheel line
// on the rule of the cases. A wheel line's shares do not depend on the other
// wheel lines, so an
// action is FORCE x m(n) x sum over trucks of f(t), t the truck's left wheel
// line and m(n) the presence factor of the truck count; f is continuous and
// piecewise linear, with breakpoints where a wheel line stands on a beam.
// On a pier with two bearing lines a wheel line loads both: a truck's
// effect is then FORCE f(t) + FORCE' f'(t), f' its shares on the ahead
// line's beams and FORCE' the ahead line's wheel-line reaction; the sum is
// still continuous and piecewise linear, with the ahead beams as breakpoints
// too, so the argument below holds with their anchors added.
//
// Why a finite set of positions is enough: with each truck held to one
// linear piece of f, the problem is a linear programme over a bounded
// polytope, whose optimum lies at a vertex. At a vertex every truck is fixed
// by active constraints: a wheel line on a beam (a breakpoint), a curb limit,
// or a pitch of exactly 10 to a neighbour. So the trucks form chains at pitch
// 10, each with one truck at an anchor (beam position, beam position - 6,
// left curb, right curb - 6), and every truck stands at an anchor shifted by
// 10 j with |j| <= N - 1 (a chain has at most N trucks). Neither rule jumps
// wheel line by wheel line (f is continuous: at an outer beam both give it
// the whole wheel line), so no one-sided limit needs evaluating. A
// dynamic programme then chooses, for each n = 1..N, the best n of those
// positions pairwise a pitch apart, so that the presence factor of the
// count applies exactly; the best over n wins.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/cap/cap_model.hpp"
#include "model/case_model.hpp"
#include "model/deck.hpp"
#include "analysis/basis/load_basis.hpp"

namespace pierlive {

// Positions closer than this (in length units) are one position, and a pitch
// short of 10 by no more than this counts as 10: sums such as 4.1 + 10 + 10
// in floating point must not lose an exact chain. It is far below any length
// a deck gives (hundredths) and far above the rounding of the positions
// (about 1e-13 of a length under 1000).
inline constexpr double kPositionTolerance = 1e-6;

// The candidate positions of a truck's left wheel line: every anchor (two per
// beam of either bearing line and the two curb limits) shifted by
// -(N-1)..(N-1) pitches. The bound holds for any roadway, since the shifts
// are limited by the truck count, not by the width.
inline constexpr int kMaxAnchors = 4 * kMaxBeams + 2;
inline constexpr int kMaxShifts = 2 * kMaxTrucksInUse - 1;
inline constexpr int kMaxCandidates = kMaxAnchors * kMaxShifts;

// What one truck with its left wheel line at a candidate gives the beams,
// per unit wheel-line force: at most two beams per wheel line.
struct TruckShare {
  std::int32_t terms = 0;
  std::array<std::int32_t, 4> beam{};
  std::array<double, 4> fraction{};
};

// The deck as the search sees it, prepared once.
struct CapSearchDeck {
  LeverRule rule = LeverRule::Statics;  // how a wheel line is shared among the beams
  std::int32_t beams = 0;
  std::int32_t trucks = 0;  // N: deck.NTMAX, the trucks in use, at least 1
  float force = 0;          // FORCE: the reaction of one wheel line
  BeamList BEAMX{};
  float left_curb = 0;      // deck.X1
  float right_curb = 0;     // deck.WIDTH - deck.X2, as a float
  double lo = 0, hi = 0;    // range of a truck's left wheel line: left curb .. right curb - 6
  std::int32_t count = 0;   // candidates 1..count, ascending
  Row<double, kMaxCandidates> position{};
  Row<std::int32_t, kMaxCandidates> before{};  // the last candidate a pitch or more to the left; 0: none
  Row<TruckShare, kMaxCandidates> share{};
  // A pier with two bearing lines: each wheel line loads the ahead line too,
  // shared among its beams by the same rule, with its own FORCE.
  AheadLine ahead{};
  Row<TruckShare, kMaxCandidates> ahead_share{};
};

void prepare_cap_search(const Deck& deck, const BeamList& BEAMX, LeverRule rule, CapSearchDeck& out);
// The same on a pier with two lines: the ahead line's beams are anchors too
// (a wheel line on one of them is a breakpoint of an action).
void prepare_cap_search(const Deck& deck, const BeamList& BEAMX, const AheadLine& ahead, LeverRule rule,
                        CapSearchDeck& out);

// The best sum of value(m) over exactly n candidates pairwise a pitch apart,
// for each n = 1..N; of equal sums the one whose trucks stand furthest left
// (read from the right) is kept.
struct PitchChoice {
  std::int32_t trucks = 0;                  // N
  Row<bool, kMaxTrucksInUse> possible{};    // n trucks fit
  Row<double, kMaxTrucksInUse> best{};      // their best sum
  Table<std::int32_t, kMaxTrucksInUse, kMaxTrucksInUse> chosen{};  // chosen(k, n): candidate of truck k from the left
};

// Work areas of the dynamic programme, so that it allocates nothing.
struct PitchWork {
  std::array<std::array<double, kMaxCandidates + 1>, 2> row{};
  std::array<std::uint8_t, static_cast<std::size_t>(kMaxCandidates) * kMaxTrucksInUse> took{};
};

void choose_by_pitch(const CapSearchDeck& sd, const Row<double, kMaxCandidates>& value, int N, PitchWork& work,
                     PitchChoice& out);

// A placement of trucks and its P-loads on the search's basis.
struct CapPlacement {
  std::int32_t trucks = 0;
  WheelList wheels{};   // wheels(1..2 x trucks), left-edge measure, ascending
  float factor = 1;     // presence factor of the truck count
  BeamList p_loads{};   // fractions on the search's rule x FORCE (x factor when presence factors are given)
  BeamList ahead_p_loads{};  // the same on the ahead line's beams, with its FORCE (two lines only)
};

// P-loads of `trucks` trucks at wheels(1..2 x trucks) on the search's rule
// with the presence factor: each beam's fraction as a float, times FORCE as
// a float, times the factor as a float when factors are given, as
// side_cases states a family case.
void placement_p_loads(const CapSearchDeck& sd, const PresenceFactors& presence, int trucks, const WheelList& wheels,
                       BeamList& p_loads, float& factor);
// Both lines' P-loads of a placement: at.p_loads and at.ahead_p_loads from
// at.trucks and at.wheels.
void placement_p_loads(const CapSearchDeck& sd, const PresenceFactors& presence, CapPlacement& at);

// The search's result beyond the families counts when it beats them by more
// than this share of the families' value, and by more than kBeyondScaleShare
// of the action's scale (cap_model.hpp).
inline constexpr double kBeyondShare = 0.01;

// One extreme of one action. Of placements whose values tie (within
// kTieShare of the larger), the one with fewer trucks is kept; the ratio
// is exact / families for either extreme, and `beyond` says whether the
// placement goes past the families in the extreme's own direction (above
// for the largest, below for the smallest).
struct CapExtreme {
  bool found = false;
  double value = 0;        // the action of at.p_loads
  CapPlacement at;
  ActionExtreme families;  // the families' extreme on the same basis, with every case reaching it
  double ratio = 0;        // value / families.value; NaN when the families give 0 or nothing
  bool beyond = false;     // beyond the families' value by more than kBeyondShare of it and kBeyondScaleShare of the scale
};

struct CapActionSearch {
  CapExtreme largest;
  CapExtreme smallest;
};

struct CapSearchResult {
  std::int32_t actions = 0;
  std::int32_t largest_trucks = 0;  // N
  std::int32_t candidates = 0;
  std::int32_t beyond = 0;          // extremes beyond the families by more than 1%
  Row<CapActionSearch, kMaxCapActions> action{};
};

// The exact largest and smallest of every action of `model`.
void cap_search(const CapModel& model, const CapSearchDeck& sd, const PresenceFactors& presence,
                CapSearchResult& out);

// Sets the families' extremes (an envelope of the family cases on the same
// basis: the same lever rule and presence factors) beside the search's, with
// ratios and the marks beyond 1% (and beyond 1e-6 of the action's scale).
void compare_with_families(const CapModel& model, const CapCaseEnvelope& families, CapSearchResult& out);

// What a column's interaction check reads, on the frame: for each column
// the largest and smallest axial force N, top moment MT and base moment MB
// of the exact search, each with the other two under the same placement's
// P-loads (concurrent values).
inline constexpr int kColumnForceRows = 6;  // N, MT, MB: largest then smallest of each

struct ColumnForceRow {
  std::int32_t action = 0;  // the governing action (N<k>, MT<k> or MB<k>); 0: none
  bool smallest = false;    // its smallest, else its largest
  bool found = false;
  double N = 0, MT = 0, MB = 0;
};

struct ColumnForces {
  std::int32_t columns = 0;  // 0 unless the support is the frame
  Table<ColumnForceRow, kColumnForceRows, kMaxColumns> row{};
};

// The rows of every column from the exact search on the frame; none on knife edges.
void column_forces(const CapModel& model, const CapSearchResult& search, ColumnForces& out);

// Everything of one run on one load basis: the model, the family cases on
// the basis with their envelope, and the exact search on the same lever
// rule and presence factors, compared with that envelope, so that the
// families have one value for each action in every output.
struct CapAnalysis {
  LoadBasis basis;
  CapModel model;
  CapSearchDeck search_deck;
  SideCases families;
  CapCaseEnvelope family_envelope;  // over the feasible cases on `basis`
  CapSearchResult search;
  ColumnForces columns;  // on the frame: each column's extremes with their concurrent forces
};

// The cap of a run: the model once per deck; the family cases' actions on
// `basis` from `side` (the cases on that basis), their envelope over those
// with feasible(c); the exact search on the same basis, and the comparison
// of the two; on the frame when support.on, else on knife edges.
void analyse_cap(const Deck& deck, const CaseTable& table, const LoadBasis& basis, const SideCases& side,
                 const Row<bool, kMaxCases>& feasible, CapAnalysis& out, const FrameParameters& support = {});
// The same on the run's cap `model`, built once for every analysis; on a
// pier with two lines `ahead` is its ahead line and `side` holds each case
// on both.
void analyse_cap(const CapModel& model, const Deck& deck, const CaseTable& table, const AheadLine& ahead,
                 const LoadBasis& basis, const SideCases& side, const Row<bool, kMaxCases>& feasible,
                 CapAnalysis& out);

}  // namespace pierlive
