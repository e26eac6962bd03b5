// Reading the deck, the report opening and the feasibility test.
#include "app/deck_reader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/load_basis.hpp"
#include "cases/case_engine.hpp"

#include "records/edit.hpp"
#include "records/record.hpp"
#include "report/opening_records.hpp"
#include "model/single_precision.hpp"

namespace pierlive {

using records::InItem;
using records::layout;
using records::OutItem;
using records::Unit;

namespace {

constexpr auto kCard1 = layout("(A1, A3, 19A4)");
constexpr auto kCard2 = layout("(F6.3, 2F5.3, F5.3, I2, F6.3, I2, I2, F5.3, I3)");
constexpr auto kCard3 = layout("(20F4.3)");
constexpr auto kCard4 = layout("(5F5.3)");

constexpr auto kHeader3 = layout("(51X, 'LIVE LOAD CASE PROGRAM')");
constexpr auto kHeader4 = layout("(50X, 'REVISED: JUNE 26, 2008')");
constexpr auto kEchoValues =
    layout("(1X, F7.3, 3X, F6.3, 3X, F6.3, 5X, F6.3, 7X, I2, 5X, F7.3, 8X, I2, 12X, I1, 8X, F5.3, 5X, I3)");

// Refusals of decks outside the data model: the field, the value read and
// the range the program handles.
constexpr auto kRefuseBeams = layout("(' DECK REFUSED: NUMBER OF BEAMS', A, ' IS OUTSIDE 2 TO 20')");
constexpr auto kRefuseColumns = layout("(' DECK REFUSED: NUMBER OF COLUMNS', A, ' IS OUTSIDE 0 TO 5')");
constexpr auto kRefuseTrucks = layout("(' DECK REFUSED: NUMBER OF TRUCKS', A, ' IS OUTSIDE 0 TO 12')");
constexpr auto kRefuseSpacing = layout("(' DECK REFUSED: BEAM SPACING D(', I2, ')', A, ' IS NOT ABOVE 0')");
constexpr auto kRefuseCoincident =
    layout("(' DECK REFUSED: BEAM SPACING D(', I2, ')', A, ' PUTS BEAM', I3, ' ON BEAM', I3)");
constexpr auto kRefuseForce =
    layout("(' DECK REFUSED: FORCE', A, ' TIMES THE LARGEST FRACTION AND FACTOR IS NOT FINITE')");
constexpr auto kRefuseInUse = layout("(' DECK REFUSED: MAXIMUM # OF TRUCKS', A, ' IS OUTSIDE 0 TO 12')");

// The value read, as I4 (a count) or F10.3 (a spacing); a value too wide for
// that field is shown in full behind one blank instead of as asterisks.
std::string value_read(std::int32_t count) {
  char field[12];
  records::edit_int(field, 4, count);
  if (field[0] != '*') return std::string(field, 4);
  records::edit_int(field, 12, count);
  std::string_view s(field, 12);
  return std::string(s.substr(s.find_last_of(' ')));
}

std::string value_read(float spacing) {
  char field[48];
  records::edit_real(field, 10, 3, spacing);
  if (field[0] != '*') return std::string(field, 10);
  records::edit_real(field, 48, 3, spacing);
  std::string_view s(field, 48);
  return std::string(s.substr(s.find_last_of(' ')));
}

// Whether every P-load stays finite in single precision: FORCE times the
// largest fraction a beam can take times the largest presence factor. A beam
// takes at most 2 of a wheel line by the lever rule of the cases (a share
// divides by the spacing D(i), which may be up to half a unit of the last
// place short of the span between the stored positions), and at most
// 1 + e/S by the statically exact rule, e the wheel line's distance beyond
// the outer beam (less than the reach of the curb lines and beams) and S the outer span.
bool force_stays_finite(const Deck& deck, const BeamList& beam_x) {
  const double outer_span = std::min(static_cast<double>(beam_x(2)) - beam_x(1),
                                     static_cast<double>(beam_x(deck.NBEAM)) - beam_x(deck.NBEAM - 1));
  // A wheel line stands between the curb lines, X1 and WIDTH - X2 from the left edge.
  const double reach = std::fabs(static_cast<double>(deck.WIDTH)) + std::fabs(static_cast<double>(deck.X1)) +
                       std::fabs(static_cast<double>(deck.X2)) + std::fabs(static_cast<double>(beam_x(deck.NBEAM)));
  const double per_wheel_line = 2.0 + reach / outer_span;
  const double largest = std::fabs(static_cast<double>(deck.FORCE)) * kMaxWheelLines * per_wheel_line *
                         static_cast<double>(kMaxPresenceFactor);
  return std::isfinite(largest) && largest <= std::numeric_limits<float>::max();
}

// Writes the refusal record into the report; the same text, without its
// carriage-control column, goes to standard error.
DeckResult refuse(records::Connections& c, const records::Layout& why, std::initializer_list<OutItem> items) {
  records::writef(c, Unit::Output, why, items);
  std::string text = records::edit_records(why, std::span<const OutItem>(items.begin(), items.size()));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return DeckResult{DeckEnd::Refused, text.substr(std::min<std::size_t>(1, text.size()))};
}

}  // namespace

DeckResult read_deck(records::Connections& c, Deck& deck, const records::TimeString& time,
                     const records::DateString& date) {
  // Card 1: two ignored fields, the problem number and 18 words of title.
  std::array<char, 4> ignored1{};
  std::array<char, 4> ignored3{};
  std::array<InItem, 21> card1{};
  card1[0] = InItem(ignored1.data(), 4);
  card1[1] = InItem(ignored3.data(), 4);
  card1[2] = InItem(deck.NPROB);
  for (int k = 0; k < 18; ++k) card1[static_cast<std::size_t>(3 + k)] = InItem(deck.TITLE.data() + 4 * k, 4);
  if (!records::readf(c, Unit::Input, kCard1, card1, true)) return {DeckEnd::EndOfInput, {}, 1};

  write_header_top(c, date, time, deck);
  records::writef(c, Unit::Output, kHeader3);
  records::writef(c, Unit::Output, kHeader4);
  write_title(c, deck);

  if (!records::readf(c, Unit::Input, kCard2,
                      {deck.WIDTH, deck.X1, deck.X2, deck.DISTANCE, deck.NBEAM, deck.FORCE, deck.MAXTRK, deck.NCOL,
                       deck.COLWID, deck.SKEW},
                      true)) {
    return {DeckEnd::EndOfInput, {}, 2};
  }
  if (deck.NBEAM < 2 || deck.NBEAM > kMaxBeams) return refuse(c, kRefuseBeams, {value_read(deck.NBEAM)});
  if (deck.NCOL > kMaxColumns) return refuse(c, kRefuseColumns, {value_read(deck.NCOL)});
  if (deck.MAXTRK < 0) return refuse(c, kRefuseTrucks, {value_read(deck.MAXTRK)});
  deck.ANGC = single(90.0 - static_cast<double>(static_cast<float>(deck.SKEW)));

  std::array<InItem, kMaxBeams> spacings{};
  for (int i = 1; i <= deck.NBEAM; ++i) spacings[static_cast<std::size_t>(i - 1)] = InItem(deck.D(i));
  if (!records::readf(c, Unit::Input, kCard3,
                      std::span<const InItem>(spacings.data(), static_cast<std::size_t>(deck.NBEAM)), true)) {
    return {DeckEnd::EndOfInput, {}, 3};
  }
  for (int i = 1; i <= deck.NBEAM; ++i) {
    if (!(deck.D(i) > 0.0f)) return refuse(c, kRefuseSpacing, {i, value_read(deck.D(i))});
  }
  // A spacing too small to move the running sum of positions in single
  // precision puts two beams at one place: every share divided by the span
  // between them would be a division by nothing.
  BeamList beam_x{};
  beam_positions(deck.D, deck.NBEAM, beam_x);
  for (int i = 2; i <= deck.NBEAM; ++i) {
    if (beam_x(i) == beam_x(i - 1)) return refuse(c, kRefuseCoincident, {i, value_read(deck.D(i)), i, i - 1});
  }
  if (!force_stays_finite(deck, beam_x)) return refuse(c, kRefuseForce, {value_read(deck.FORCE)});

  if (deck.NCOL >= 1) {
    std::array<InItem, kMaxColumns> columns{};
    for (int k = 1; k <= deck.NCOL; ++k) columns[static_cast<std::size_t>(k - 1)] = InItem(deck.XCOL(k));
    if (!records::readf(c, Unit::Input, kCard4,
                        std::span<const InItem>(columns.data(), static_cast<std::size_t>(deck.NCOL)), true)) {
      return {DeckEnd::EndOfInput, {}, 4};
    }
  }

  derive_roadway(deck);

  write_echo_headings(c);
  records::writef(c, Unit::Output, kEchoValues,
                  {deck.WIDTH, deck.X1, deck.X2, deck.DISTANCE, deck.NBEAM, deck.FORCE, deck.NTMAX, deck.NCOL,
                   deck.COLWID, deck.SKEW});
  write_spacings(c, deck);
  write_columns(c, deck);

  if (deck.NPOSS < deck.NTMAX) {
    write_too_many_trucks(c, deck);
    return {DeckEnd::TooManyTrucks, {}};
  }
  if (deck.NTMAX > kMaxTrucksInUse) return refuse(c, kRefuseInUse, {value_read(deck.NTMAX)});
  return {DeckEnd::Cases, {}};
}

}  // namespace pierlive
