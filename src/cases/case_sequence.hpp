// The case sequence: every live-load case of a run in its fixed order of
// five families (left-curb lanes, right-curb lanes, middle-beam group,
// centre-line group, curb pair), numbered from 1 without gaps.
#pragma once

#include "model/case_model.hpp"

namespace pierlive::detail {

// The main program's work areas, shared by every family and every case.
struct CaseWork {
  const Deck& deck;
  CaseTable& table;
  BeamList BEAMX{};    // beam positions from the left deck edge
  BracketList IBRK{};
  std::int32_t IPOS = 0;
  BeamList FRAC{};     // all zero when the run starts
  BeamList P{};
  std::int32_t NWHEEL = 0;
  std::int32_t NTRUCK = 0;
  Family family = Family::LeftCurb;  // the family the next cases belong to
};

// Runs families 1 to 5; table.NCASE is then the number of cases.
void run_case_sequence(Deck& deck, CaseTable& table);

// Keeps case table.NCASE as a value: its family, placement, fractions and
// P-loads (P = FRAC x FORCE), and its column PCASE of the case table.
void keep_case(CaseWork& work, const WheelList& wheel, const BeamList& FRAC);

// Brackets, shares and records one case laid out in `wheel` with NLINE wheel
// lines and work.NTRUCK trucks, as case table.NCASE.
void compute_case(CaseWork& work, int NLINE, const WheelList& wheel);

// The start row of a truck group (MID, CANT) as case table.NCASE, which the
// caller has already numbered, with the fractions and brackets cleared first.
void compute_start_case(CaseWork& work, const WheelList& start, int NSTART);

// A grown truck group as the next case number.
void compute_group_case(CaseWork& work, const WheelList& group, int trucks);

// Families 3 and 4: the start row (NSTART trucks, right-most wheel line
// WRIGHT) as case table.NCASE, then grown one truck at a time, alternately
// left and right, up to NTMAX trucks or until both sides are full.
void MID(CaseWork& work, const WheelList& start, float WRIGHT, int NSTART);

// Family 5: a truck against each curb as case table.NCASE, then trucks added
// alternately beside the left-curb and the right-curb truck.
void CANT(CaseWork& work, const WheelList& start, float WRIGHT, int NSTART);

}  // namespace pierlive::detail
