// Everything one run worked out, held as values for the writers beside the
// report (data files, the page, the tables on standard output): the deck as
// read with its derived quantities, the pier columns on the square section
// and every case. The report is written as these are formed; nothing here is
// worked out a second time for the other writers.
#pragma once

#include "model/case_model.hpp"
#include "records/clock.hpp"
#include "model/deck.hpp"
#include "model/pier_geometry.hpp"
#include "model/run_warnings.hpp"

namespace pierlive {

struct RunResults {
  records::TimeString time{};
  records::DateString date{};
  DeckEnd end = DeckEnd::EndOfInput;  // Cases and TooManyTrucks have a whole deck
  Deck deck;
  PierColumns pier;
  CaseTable table;  // table.BEAMX holds the beam positions once the deck is whole
  RunWarnings warnings;  // what the run accepted but doubts, for every writer
  // The ahead span's bearing line (--ahead): a second deck whose beams and
  // FORCE stand on the same cap beside this deck's, the back span's. Its
  // width, curb lines, centre line, columns and skew are this deck's; the
  // report and the family cases never show it.
  bool has_ahead = false;
  Deck ahead;
  BeamList ahead_beams{};  // the ahead line's beam positions, ft from the left deck edge

  bool has_cases() const { return end == DeckEnd::Cases && table.NCASE > 0; }
};

}  // namespace pierlive
