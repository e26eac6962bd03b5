// The deck's plausibility warnings: sizes an engineer would not mean, and
// the loads the report's lever rule understates.
#include "app/plausibility.hpp"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "analysis/basis/load_basis.hpp"
#include "records/number_chars.hpp"

namespace pierlive {
namespace {

// A deck narrower or wider than these is most likely in other units, or
// typed without its decimal points.
constexpr float kNarrowestDeck = 6.0f;   // ft: one wheel line's 6 ft
constexpr float kWidestDeck = 300.0f;    // ft
constexpr float kLaneWidth = 12.0f;      // ft: a design lane

// A length or load with three decimals, as the report prints them.
std::string three(double v) {
  char buffer[64];
  const auto end = records::fixed_chars(buffer, buffer + sizeof buffer, v, 3).ptr;
  return {buffer, end};
}

// "beam 5 at 44.000, beam 6 at 52.000": the members of `positions` (from 1)
// outside 0 .. width, or empty. `what` names a member, before its number.
template <class Positions>
std::string outside(const char* what, const char* part, const Positions& positions, int count, float width) {
  std::string list;
  for (int k = 1; k <= count; ++k) {
    const float x = positions(k);
    if (x >= 0.0f && x <= width) continue;
    if (!list.empty()) list += ", ";
    list += std::string(what) + ' ' + std::to_string(k) + part + " at " + three(x);
  }
  return list;
}

// Whether a member of `positions` (from 1) lies beyond `width`.
template <class Positions>
bool beyond_right(const Positions& positions, int count, float width) {
  for (int k = 1; k <= count; ++k) {
    if (positions(k) > width) return true;
  }
  return false;
}

}  // namespace

void add_deck_warnings(const RunResults& results, const ImpliedFields& implied, RunWarnings& warnings) {
  const Deck& deck = results.deck;
  // A doubt, with the note of the field whose implied decimals explain it,
  // on the first doubt it explains. Implied decimals only make a length
  // smaller: a WIDTH read so makes a narrow deck, members beyond its right
  // edge and a roadway without a lane; the spacings and positions read so
  // only bring the members nearer the left edge, and no doubt comes of them.
  static const std::string kWidth[] = {"WIDTH"};
  std::string notes = implied.notes_of(kWidth);
  auto doubt = [&](std::string text, bool width_explains) {
    if (!width_explains || notes.empty()) return warnings.add(std::move(text));
    warnings.add(text + " (" + notes + ")");
    notes.clear();
  };
  if (deck.WIDTH < kNarrowestDeck || deck.WIDTH > kWidestDeck) {
    doubt("the deck is " + three(deck.WIDTH) + " ft wide (WIDTH), " +
              (deck.WIDTH < kNarrowestDeck ? "narrower than 6 ft" : "wider than 300 ft") +
              ": lengths are in feet, and a length without a decimal point has implied decimals",
          deck.WIDTH < kNarrowestDeck);
  }
  const int beams = std::clamp(deck.NBEAM, 0, kMaxBeams);
  const std::string beams_outside = outside("beam", "", results.table.BEAMX, beams, deck.WIDTH);
  if (!beams_outside.empty()) {
    doubt(beams_outside + " outside the deck, 0 to " + three(deck.WIDTH),
          beyond_right(results.table.BEAMX, beams, deck.WIDTH));
  }
  const int columns = std::clamp(deck.NCOL, 0, kMaxColumns);
  const std::string columns_outside = outside("column", " centre", results.pier.centres, columns, deck.WIDTH);
  if (!columns_outside.empty()) {
    doubt(columns_outside + " outside the deck, 0 to " + three(deck.WIDTH),
          beyond_right(results.pier.centres, columns, deck.WIDTH));
  }
  if (deck.ROADW < kLaneWidth) {
    doubt("the roadway is " + three(deck.ROADW) +
              " ft, curb line to curb line: narrower than a 12-ft lane, so the deck has no design lane (NLANE 0)",
          true);
  }
}

void add_lost_wheel_lines_warning(const RunResults& results, RunWarnings& warnings) {
  if (!results.has_cases()) return;
  const Deck& deck = results.deck;
  const CaseTable& table = results.table;
  auto statics = std::make_unique<SideCases>();
  side_cases(table, deck, LoadBasis{LeverRule::Statics, {}}, *statics);
  int count = 0;
  double shortfall = 0;
  int at_case = 0, at_beam = 0;
  for (int c = 1; c <= table.NCASE; ++c) {
    const CaseRecord& kept = table.cases(c);
    if (!case_problems(deck, kept, kept.fraction_sum).has(CaseProblem::LosesWheelLines)) continue;
    ++count;
    for (int b = 1; b <= std::clamp(deck.NBEAM, 0, kMaxBeams); ++b) {
      // How far the report's P-load falls short of the statically exact one.
      const double short_by = static_cast<double>(statics->cases(c).p_loads(b)) - kept.p_loads(b);
      if (at_case == 0 || short_by > shortfall) {
        shortfall = short_by;
        at_case = c;
        at_beam = b;
      }
    }
  }
  if (count == 0) return;
  warnings.add(std::to_string(count) + (count == 1 ? " case loses" : " cases lose") +
               " wheel lines beyond an outer beam, which the report's lever rule gives to that beam whole; the "
               "largest shortfall against the statics rule is " + three(shortfall) + ", beam " +
               std::to_string(at_beam) + " of case " + std::to_string(at_case) + " (" +
               three(table.cases(at_case).p_loads(at_beam)) + " against " +
               three(statics->cases(at_case).p_loads(at_beam)) + ")");
}

}  // namespace pierlive
