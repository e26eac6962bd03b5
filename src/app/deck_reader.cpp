// Reading the deck, the report opening and the feasibility test.
#include "app/deck_reader.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/basis/load_basis.hpp"
#include "cases/case_engine.hpp"

#include "records/decode.hpp"
#include "records/edit.hpp"
#include "records/number_chars.hpp"
#include "records/record.hpp"
#include "records/severe.hpp"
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

// The names of card 2's fields, in the order of its layout.
constexpr std::array<std::string_view, 10> kCard2Fields = {"WIDTH", "X1",     "X2",   "DISTANCE", "NBEAM",
                                                           "FORCE", "MAXTRK", "NCOL", "COLWID",   "SKEW"};
constexpr int kFieldNBEAM = 4;
constexpr int kFieldFORCE = 5;
constexpr int kFieldMAXTRK = 6;
constexpr int kFieldNCOL = 7;
constexpr int kFieldCOLWID = 8;

// The name of field `item` (from 0) of card `card`, as the deck's
// documentation names it.
std::string field_name(int card, int item) {
  switch (card) {
    case 1: return item == 2 ? "NPROB" : item >= 3 ? "TITLE" : "ignored";
    case 2: return item < static_cast<int>(kCard2Fields.size()) ? std::string(kCard2Fields[static_cast<std::size_t>(item)]) : "?";
    case 3: return "D(" + std::to_string(item + 1) + ")";
    default: return "XCOL(" + std::to_string(item + 1) + ")";
  }
}

std::string columns_text(int first, int last) {
  if (first == last) return "column " + std::to_string(first);
  return "columns " + std::to_string(first) + "-" + std::to_string(last);
}

// "DECK, card 2, columns 22-23 (NBEAM)": where a field of the deck stands.
// The columns are those the card's layout gives the field.
std::string field_place(const records::Connections& c, int card, const records::Layout& layout, int item) {
  std::string place = c.input_name + ", card " + std::to_string(card);
  int first = 0;
  int last = 0;
  if (records::field_columns(layout, item, first, last)) place += ", " + columns_text(first, last);
  return place + " (" + field_name(card, item) + ")";
}

// The text of a field as it stood, for a line on standard error: a byte that
// is not a printable character shows as '?'.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch < ' ' || ch > '~') ch = '?';
  }
  return out;
}

// Reads card `card` under its layout. A field that does not decode ends the
// run with the record layer's error line; the note added to it names the
// card, the columns the field stood in, the field and its text.
bool read_card(records::Connections& c, int card, const records::Layout& layout, std::span<const InItem> items,
               std::span<records::FieldAt> seen = {}) {
  try {
    return records::readf(c, Unit::Input, layout, items, true, seen);
  } catch (records::Severe& error) {
    const records::FieldAt& f = error.field;
    if (error.number == records::kInputConversion && f.item >= 0) {
      error.note = "pierlive: " + c.input_name + ", card " + std::to_string(card) + ", " +
                   columns_text(f.first, f.last) + " (" + field_name(card, f.item) + "): \"" + printable(f.text) +
                   "\" is not a number";
    }
    throw;
  }
}

// The decimals every length field of the deck implies (F6.3, F5.3, F4.3).
constexpr int kImpliedDecimals = 3;

// A length or position written without a decimal point is read with the
// field's implied decimals, as the deck format has always done: "40000" in
// WIDTH is 40.000, "40" is 0.040. The note names the field, both readings
// and how to write the other: "WIDTH: 40 read as 0.040; write 40.0 for
// 40 ft", for a warning whose doubt the reading explains.
void note_implied_decimals(int card, int item, const records::FieldAt& seen, float read, ImpliedFields& implied) {
  std::string text;
  for (char ch : seen.text) {
    if (ch != ' ') text += ch;
  }
  if (read == 0.0f || text.find('.') != std::string::npos) return;
  float whole = 0.0f;  // the reading without implied decimals
  if (!records::decode_real(seen.text, 0, whole)) return;
  char buffer[64];
  const auto read_end = records::fixed_chars(buffer, buffer + sizeof buffer, static_cast<double>(read),
                                             kImpliedDecimals).ptr;
  const std::string read_text(buffer, read_end);
  const auto whole_end = records::shortest_chars(buffer, buffer + sizeof buffer, whole).ptr;
  const std::string whole_text(buffer, whole_end);
  // The same digits with a point: before an exponent, else ".0" when the
  // field has room for it.
  std::string pointed = text;
  const std::size_t letter = pointed.find_first_of("EeDd");
  const int width = seen.last - seen.first + 1;
  if (letter != std::string::npos) pointed.insert(letter, ".");
  else pointed += static_cast<int>(pointed.size()) + 2 <= width ? ".0" : ".";
  const std::string field = field_name(card, item);
  implied.add({field, field + ": " + printable(text) + " read as " + read_text + "; write " + printable(pointed) +
                          " for " + whole_text + " ft"});
}

// The deck ended before card `card`: the card and its fields.
DeckResult ends_before(const records::Connections& c, const Deck& deck, int card) {
  static constexpr std::array<std::string_view, 4> kCards = {"title: NPROB, TITLE", "bridge: WIDTH to SKEW",
                                                             "beam spacings: D(1) to D(", "columns: XCOL(1) to XCOL("};
  std::string what(kCards[static_cast<std::size_t>(card - 1)]);
  if (card == 3) what += std::to_string(deck.NBEAM) + ")";
  if (card == 4) what += std::to_string(deck.NCOL) + ")";
  DeckResult result{DeckEnd::EndOfInput, {}, card};
  result.where = c.input_name + ", card " + std::to_string(card) + " (" + what + "): missing, the deck ends before it";
  return result;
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
// carriage-control column, goes to standard error, with `where` (the field
// and the bound it breaks) on a second line.
DeckResult refuse(records::Connections& c, std::string where, const records::Layout& why,
                  std::initializer_list<OutItem> items) {
  records::writef(c, Unit::Output, why, items);
  std::string text = records::edit_records(why, std::span<const OutItem>(items.begin(), items.size()));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  DeckResult result{DeckEnd::Refused, text.substr(std::min<std::size_t>(1, text.size()))};
  result.where = std::move(where);
  return result;
}

// A value read, without the blanks before it.
template <class T>
std::string bare(T value) {
  std::string text = value_read(value);
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace

DeckResult read_deck(records::Connections& c, Deck& deck, const records::TimeString& time,
                     const records::DateString& date, ImpliedFields& implied) {
  implied = ImpliedFields{};
  // Card 1: two ignored fields, the problem number and 18 words of title.
  std::array<char, 4> ignored1{};
  std::array<char, 4> ignored3{};
  std::array<InItem, 21> card1{};
  card1[0] = InItem(ignored1.data(), 4);
  card1[1] = InItem(ignored3.data(), 4);
  card1[2] = InItem(deck.NPROB);
  for (int k = 0; k < 18; ++k) card1[static_cast<std::size_t>(3 + k)] = InItem(deck.TITLE.data() + 4 * k, 4);
  if (!read_card(c, 1, kCard1, card1)) return ends_before(c, deck, 1);

  write_header_top(c, date, time, deck);
  records::writef(c, Unit::Output, kHeader3);
  records::writef(c, Unit::Output, kHeader4);
  write_title(c, deck);

  {
    const std::array<InItem, kCard2Fields.size()> card2{deck.WIDTH, deck.X1,     deck.X2,   deck.DISTANCE,
                                                        deck.NBEAM, deck.FORCE,  deck.MAXTRK, deck.NCOL,
                                                        deck.COLWID, deck.SKEW};
    std::array<records::FieldAt, kCard2Fields.size()> seen{};
    if (!read_card(c, 2, kCard2, card2, seen)) return ends_before(c, deck, 2);
    for (int item : {0, 1, 2, 3, kFieldCOLWID}) {
      note_implied_decimals(2, item, seen[static_cast<std::size_t>(item)], *card2[static_cast<std::size_t>(item)].f,
                            implied);
    }
  }
  if (deck.NBEAM < 2 || deck.NBEAM > kMaxBeams) {
    return refuse(c, field_place(c, 2, kCard2, kFieldNBEAM) + ": " + bare(deck.NBEAM) + " is outside 2 to 20",
                  kRefuseBeams, {value_read(deck.NBEAM)});
  }
  if (deck.NCOL > kMaxColumns) {
    return refuse(c, field_place(c, 2, kCard2, kFieldNCOL) + ": " + bare(deck.NCOL) + " is above 5", kRefuseColumns,
                  {value_read(deck.NCOL)});
  }
  if (deck.MAXTRK < 0) {
    return refuse(c, field_place(c, 2, kCard2, kFieldMAXTRK) + ": " + bare(deck.MAXTRK) + " is below 0",
                  kRefuseTrucks, {value_read(deck.MAXTRK)});
  }
  deck.ANGC = single(90.0 - static_cast<double>(static_cast<float>(deck.SKEW)));

  std::array<InItem, kMaxBeams> spacings{};
  for (int i = 1; i <= deck.NBEAM; ++i) spacings[static_cast<std::size_t>(i - 1)] = InItem(deck.D(i));
  std::array<records::FieldAt, kMaxBeams> spacing_seen{};
  if (!read_card(c, 3, kCard3, std::span<const InItem>(spacings.data(), static_cast<std::size_t>(deck.NBEAM)),
                 spacing_seen)) {
    return ends_before(c, deck, 3);
  }
  for (int i = 1; i <= deck.NBEAM; ++i) {
    note_implied_decimals(3, i - 1, spacing_seen[static_cast<std::size_t>(i - 1)], deck.D(i), implied);
  }
  for (int i = 1; i <= deck.NBEAM; ++i) {
    if (!(deck.D(i) > 0.0f)) {
      return refuse(c, field_place(c, 3, kCard3, i - 1) + ": " + bare(deck.D(i)) + " is not above 0", kRefuseSpacing,
                    {i, value_read(deck.D(i))});
    }
  }
  // A spacing too small to move the running sum of positions in single
  // precision puts two beams at one place: every share divided by the span
  // between them would be a division by nothing.
  BeamList beam_x{};
  beam_positions(deck.D, deck.NBEAM, beam_x);
  for (int i = 2; i <= deck.NBEAM; ++i) {
    if (beam_x(i) == beam_x(i - 1)) {
      return refuse(c, field_place(c, 3, kCard3, i - 1) + ": " + bare(deck.D(i)) + " puts beam " + std::to_string(i) +
                        " on beam " + std::to_string(i - 1),
                    kRefuseCoincident, {i, value_read(deck.D(i)), i, i - 1});
    }
  }
  if (!force_stays_finite(deck, beam_x)) {
    return refuse(c, field_place(c, 2, kCard2, kFieldFORCE) + ": " + bare(deck.FORCE) +
                      " times the largest fraction and factor is not finite",
                  kRefuseForce, {value_read(deck.FORCE)});
  }

  if (deck.NCOL >= 1) {
    std::array<InItem, kMaxColumns> columns{};
    for (int k = 1; k <= deck.NCOL; ++k) columns[static_cast<std::size_t>(k - 1)] = InItem(deck.XCOL(k));
    std::array<records::FieldAt, kMaxColumns> column_seen{};
    if (!read_card(c, 4, kCard4, std::span<const InItem>(columns.data(), static_cast<std::size_t>(deck.NCOL)),
                   column_seen)) {
      return ends_before(c, deck, 4);
    }
    for (int k = 1; k <= deck.NCOL; ++k) {
      note_implied_decimals(4, k - 1, column_seen[static_cast<std::size_t>(k - 1)], deck.XCOL(k), implied);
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
  if (deck.NTMAX > kMaxTrucksInUse) {
    // MAXTRK of 0 asks for one truck per lane: the roadway then sets the count.
    std::string where = field_place(c, 2, kCard2, kFieldMAXTRK) + ": ";
    where += deck.MAXTRK == 0 ? "0 takes one truck per 12-ft lane, " + bare(deck.NTMAX) + " trucks, above 12"
                              : bare(deck.MAXTRK) + " is above 12";
    return refuse(c, std::move(where), kRefuseInUse, {value_read(deck.NTMAX)});
  }
  return {DeckEnd::Cases, {}};
}

namespace {

// A length as the report's echo prints it, three decimals, however wide.
std::string printed_length(float x) {
  char buffer[64];
  const auto end = records::fixed_chars(buffer, buffer + sizeof buffer, static_cast<double>(x), kImpliedDecimals).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::string read_ahead_deck(const std::string& name, const Deck& back, Deck& ahead, BeamList& ahead_beams) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return "--ahead " + name + ": the deck cannot be opened";
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return "--ahead " + name + ": the deck cannot be read";
  return read_ahead_deck_text(name, bytes, back, ahead, ahead_beams);
}

std::string read_ahead_deck_text(const std::string& name, std::string_view bytes, const Deck& back, Deck& ahead,
                                 BeamList& ahead_beams) {
  // The same reader as the back deck's, its report kept in memory and dropped.
  records::Connections c;
  c.input_name = name;
  c.output_name = "ahead";
  std::string unused;
  c.input.attach_memory(bytes);
  c.output.bytes().attach_memory(&unused);
  c.output_open = true;
  ahead = Deck{};
  ImpliedFields implied;
  DeckResult read;
  try {
    read = read_deck(c, ahead, {}, {}, implied);
  } catch (const records::Severe& error) {
    std::string lines = records::error_lines(error);
    std::replace(lines.begin(), lines.end(), '\n', ' ');
    return "--ahead " + name + ": " + lines;
  }
  if (read.end == DeckEnd::EndOfInput || read.end == DeckEnd::Refused) {
    return "--ahead " + name + ": " + (read.end == DeckEnd::Refused ? read.refusal + ": " : "") + read.where;
  }
  beam_positions(ahead.D, ahead.NBEAM, ahead_beams);
  // The cap is one: the ahead line stands on the back deck's cross-section.
  auto differs = [&](std::string_view field, const std::string& a, const std::string& b) {
    return "--ahead " + name + ": " + std::string(field) + " " + a + " is not the deck's " + b;
  };
  const std::array<std::pair<std::string_view, float Deck::*>, 5> lengths{{{"WIDTH", &Deck::WIDTH},
                                                                           {"X1", &Deck::X1},
                                                                           {"X2", &Deck::X2},
                                                                           {"DISTANCE", &Deck::DISTANCE},
                                                                           {"COLWID", &Deck::COLWID}}};
  for (const auto& [field, member] : lengths) {
    const std::string a = printed_length(ahead.*member), b = printed_length(back.*member);
    if (a != b) return differs(field, a, b);
  }
  if (ahead.NCOL != back.NCOL) return differs("NCOL", std::to_string(ahead.NCOL), std::to_string(back.NCOL));
  for (int k = 1; k <= back.NCOL; ++k) {
    const std::string a = printed_length(ahead.XCOL(k)), b = printed_length(back.XCOL(k));
    if (a != b) return differs("XCOL(" + std::to_string(k) + ")", a, b);
  }
  if (ahead.SKEW != back.SKEW) return differs("SKEW", std::to_string(ahead.SKEW), std::to_string(back.SKEW));
  return {};
}

}  // namespace pierlive
