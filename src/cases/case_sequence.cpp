// Families 1 and 2 (trucks packed from each curb line) and the start rows of
// families 3 to 5. The right-curb lanes reuse the left-to-right machinery on
// the mirror image of the deck and turn the results back before printing.
#include "cases/case_sequence.hpp"

#include <algorithm>

#include "cases/case_engine.hpp"
#include "cases/fraction.hpp"
#include "cases/wheel_layout.hpp"
#include "model/single_precision.hpp"

namespace pierlive::detail {

void keep_case(CaseWork& work, const WheelList& wheel, const BeamList& FRAC) {
  const Deck& deck = work.deck;
  CaseTable& t = work.table;
  work.P.clear(1, deck.NBEAM);
  for (int i = 1; i <= deck.NBEAM; ++i) {
    work.P(i) = single(static_cast<double>(FRAC(i)) * deck.FORCE);  // the beam's P-load
    t.PCASE(i, t.NCASE) = work.P(i);
  }
  CaseRecord& kept = t.cases(t.NCASE);
  kept.family = work.family;
  kept.trucks = work.NTRUCK;
  kept.wheel_lines = std::clamp(work.NWHEEL, 0, kMaxWheelLines);
  kept.wheels = {};
  for (int k = 1; k <= kept.wheel_lines; ++k) kept.wheels(k) = wheel(k);
  kept.fractions = {};
  kept.p_loads = {};
  for (int i = 1; i <= deck.NBEAM; ++i) {
    kept.fractions(i) = FRAC(i);
    kept.p_loads(i) = work.P(i);
  }
  kept.fraction_sum = fraction_sum(kept.fractions, deck.NBEAM);
}

void compute_case(CaseWork& work, int NLINE, const WheelList& wheel) {
  const Deck& deck = work.deck;
  IACOUN(NLINE, wheel, work.BEAMX, work.IBRK, work.IPOS, deck.NBEAM);
  FRACTION(work.NTRUCK, deck.NBEAM, work.FRAC, work.IBRK, work.BEAMX, wheel, deck.D, work.NWHEEL, work.IPOS);
  keep_case(work, wheel, work.FRAC);
}

namespace {

// The next case number, with its truck count recorded before it is computed.
void next_case(CaseWork& work, int trucks) {
  CaseTable& t = work.table;
  t.NCASE = t.NCASE + 1;
  work.NTRUCK = trucks;
  t.NTRK(t.NCASE) = trucks;
}

}  // namespace

void compute_start_case(CaseWork& work, const WheelList& start, int NSTART) {
  const int NBEAM = work.deck.NBEAM;
  work.FRAC.clear(1, std::min(NBEAM + 1, kMaxBeams));
  work.IBRK.clear(1, NBEAM + 1);
  compute_case(work, 2 * NSTART, start);
}

void compute_group_case(CaseWork& work, const WheelList& group, int trucks) {
  work.IBRK.clear(1, work.deck.NBEAM + 1);
  work.FRAC.clear();
  next_case(work, trucks);
  compute_case(work, 2 * trucks, group);
}

namespace {

// Family 1, cases 1 to NTMAX: 1, 2, ... trucks packed from the left curb.
void left_curb_lanes(CaseWork& work, int lane_trucks) {
  const Deck& deck = work.deck;
  WheelList WHEEL;
  float SUMD = 0.0f;
  PLOAD(WHEEL, deck.X1, 2 * lane_trucks, work.BEAMX, SUMD, deck.D, work.IBRK, work.IPOS, deck.NBEAM);
  // One layout serves every case: case k uses its first 2k wheel lines.
  work.table.NCASE = 0;
  do {
    next_case(work, work.table.NCASE + 1);
    FRACTION(work.NTRUCK, deck.NBEAM, work.FRAC, work.IBRK, work.BEAMX, WHEEL, deck.D, work.NWHEEL, work.IPOS);
    keep_case(work, WHEEL, work.FRAC);
  } while (work.table.NCASE < lane_trucks);
}

// Family 2, the same from the right curb, worked on the mirrored deck.
void right_curb_lanes(CaseWork& work, Deck& deck, int lane_trucks) {
  const int NBEAM = deck.NBEAM;
  // The right overhang stays in D(NBEAM + 1) for the rest of the run.
  deck.D(NBEAM + 1) = deck.WIDTH - work.BEAMX(NBEAM);
  // Spacings seen from the right deck edge: overhang, D(NBEAM), ..., D(2).
  SpacingList DREV;
  for (int i = 1; i <= NBEAM; ++i) DREV(i) = deck.D(NBEAM + 2 - i);
  WheelList WHEEL;
  BeamList BEAMXR;
  float SUMD = 0.0f;
  PLOAD(WHEEL, deck.X2, 2 * lane_trucks, BEAMXR, SUMD, DREV, work.IBRK, work.IPOS, NBEAM);

  WheelList WHEEL2;
  BeamList FRAC2;
  const int first = work.table.NCASE;
  int trucks = 1;
  for (;;) {
    next_case(work, trucks);
    work.FRAC.clear(1, NBEAM);
    FRACTION(work.NTRUCK, NBEAM, work.FRAC, work.IBRK, BEAMXR, WHEEL, DREV, work.NWHEEL, work.IPOS);
    // Back to left-edge measure, left to right, and beams in deck order.
    for (int k = 1; k <= work.NWHEEL; ++k) WHEEL2(k) = deck.WIDTH - WHEEL(work.NWHEEL + 1 - k);
    for (int i = 1; i <= NBEAM; ++i) FRAC2(NBEAM + 1 - i) = work.FRAC(i);
    keep_case(work, WHEEL2, FRAC2);
    if (work.table.NCASE - first >= lane_trucks) break;
    ++trucks;
  }
}

}  // namespace

void run_case_sequence(Deck& deck, CaseTable& table) {
  CaseWork work{deck, table};
  const int NTMAX = deck.NTMAX;
  // The lane families lay out at least one truck, so that a roadway narrower
  // than a lane still gets true lever-rule fractions for its one-truck cases.
  const int lane_trucks = std::max(NTMAX, 1);

  work.family = Family::LeftCurb;
  left_curb_lanes(work, lane_trucks);
  work.family = Family::RightCurb;
  right_curb_lanes(work, deck, lane_trucks);

  // Family 3: one truck centred on the middle beam (the left one of the two
  // middle beams when NBEAM is even).
  WheelList WHEEL2;
  const int IMID = whole_part(single(deck.NBEAM * 0.5 + 0.55));
  next_case(work, 1);
  WHEEL2(1) = work.BEAMX(IMID) - kHalfTruck;
  WHEEL2(2) = work.BEAMX(IMID) + kHalfTruck;
  work.NWHEEL = 2;
  work.family = Family::MiddleBeam;
  MID(work, WHEEL2, WHEEL2(2), 1);

  // Family 4: two trucks about the bridge centre line, their inner wheel
  // lines 2 from it and so one clear gap apart.
  WHEEL2.clear();
  next_case(work, 2);
  WHEEL2(1) = deck.DISTANCE - 8.0f;
  WHEEL2(2) = deck.DISTANCE - 2.0f;
  WHEEL2(3) = deck.DISTANCE + 2.0f;
  WHEEL2(4) = deck.DISTANCE + 8.0f;
  work.NWHEEL = 4;
  work.family = Family::CentreLine;
  MID(work, WHEEL2, WHEEL2(4), 2);

  // Family 5: one truck against each curb line, when two or more are in use.
  if (NTMAX >= 2) {
    WHEEL2.clear();
    WHEEL2(1) = deck.X1;
    WHEEL2(2) = deck.X1 + kWheelSpacing;
    WHEEL2(4) = single(static_cast<double>(deck.WIDTH) - deck.X2);
    WHEEL2(3) = WHEEL2(4) - kWheelSpacing;
    work.NWHEEL = 4;
    next_case(work, 2);
    work.family = Family::CurbPair;
    CANT(work, WHEEL2, WHEEL2(4), 2);
  }
  table.BEAMX = work.BEAMX;
}

}  // namespace pierlive::detail

namespace pierlive {

void lay_out_cases(Deck& deck, CaseTable& table) { detail::run_case_sequence(deck, table); }

void beam_positions(const SpacingList& spacings, int beams, BeamList& positions) {
  detail::lay_out_beams(spacings, beams, positions);
}

void lever_fractions(int trucks, const WheelList& wheels, const BeamList& beam_x, const SpacingList& spacings,
                     int beams, BeamList& fractions) {
  BracketList IBRK{};
  int IPOS = 0, NWHEEL = 0;
  detail::IACOUN(2 * trucks, wheels, beam_x, IBRK, IPOS, beams);
  detail::FRACTION(trucks, beams, fractions, IBRK, beam_x, wheels, spacings, NWHEEL, IPOS);
}

}  // namespace pierlive
