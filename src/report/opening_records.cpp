// The header, title and echo records shared by the opening and the summary,
// and the message of a deck whose trucks do not fit.
#include "report/opening_records.hpp"

#include <algorithm>
#include <array>

#include "records/edit.hpp"
#include "records/record.hpp"

namespace pierlive {

using records::layout;
using records::OutItem;
using records::Unit;

namespace {

constexpr auto kHeader1 =
    layout("('0', A9, 33X, 'VELMORA DEPARTMENT OF TRANSPORTATION', 33X, 'PROB. NO. ', A4)");
constexpr auto kHeader2 =
    layout("(1X, A8, 21X, 'MERIVALDONSTAK DIVISION - OFFICE OF BRIDGE &', ' STRUCTURAL DESIGN')");
constexpr auto kTitle = layout("(/, 20X, A72)");
constexpr auto kTooMany1 = layout("(' MAXIMUM # OF TRUCKS SELECTED ', I2)");
constexpr auto kTooMany2 = layout("(' IS GREATER THAN MAXIMUM # OF TRUCKS POSSIBLE ', I2)");
constexpr auto kEchoHeadings = layout(
    "(/, /, '  BRIDGE                    CENTER LINE  ',"
    " '  # OF    REACTION     MAXIMUM #     # OF      COLUMN', '    SKEW',"
    " /, '  WIDTH      X1       X2     DISTANCE    ',"
    " '  BEAMS    FORCE       OF TRUCKS    COLUMNS     WIDTH', '   ANGLE')");
constexpr auto kSpacingHeading = layout(
    "(/, /, '   D1    D2    D3    D4    D5    D6    D7    D8',"
    " '    D9   D10   D11   D12   D13   D14   D15   D16   D17   D18', '   D19   D20')");
constexpr auto kSpacings = layout("(1X, 20F6.3)");
constexpr auto kColumnHeading = layout("(/, /, '  XCOL1    XCOL2    XCOL3    XCOL4    XCOL5')");
constexpr auto kColumns = layout("(1X, 5(F6.3, 3X))");

}  // namespace

void write_header_top(records::Connections& c, const records::DateString& date, const records::TimeString& time,
                      const Deck& deck) {
  records::writef(c, Unit::Output, kHeader1, {date, deck.NPROB});
  records::writef(c, Unit::Output, kHeader2, {time});
}

void write_title(records::Connections& c, const Deck& deck) {
  records::writef(c, Unit::Output, kTitle, {deck.TITLE});
}

void write_echo_headings(records::Connections& c) { records::writef(c, Unit::Output, kEchoHeadings); }

void write_spacings(records::Connections& c, const Deck& deck) {
  records::writef(c, Unit::Output, kSpacingHeading);
  std::array<OutItem, kMaxBeams> d{};
  int n = std::clamp(deck.NBEAM, 0, kMaxBeams);
  for (int i = 1; i <= n; ++i) d[static_cast<std::size_t>(i - 1)] = deck.D(i);
  records::writef(c, Unit::Output, kSpacings, std::span<const OutItem>(d.data(), static_cast<std::size_t>(n)));
}

void write_columns(records::Connections& c, const Deck& deck) {
  if (deck.NCOL < 1) return;
  records::writef(c, Unit::Output, kColumnHeading);
  std::array<OutItem, kMaxColumns> x{};
  int n = std::min(deck.NCOL, kMaxColumns);
  for (int k = 1; k <= n; ++k) x[static_cast<std::size_t>(k - 1)] = deck.XCOL(k);
  records::writef(c, Unit::Output, kColumns, std::span<const OutItem>(x.data(), static_cast<std::size_t>(n)));
}

void write_too_many_trucks(records::Connections& c, const Deck& deck) {
  records::writef(c, Unit::Output, kTooMany1, {deck.NTMAX});
  records::writef(c, Unit::Output, kTooMany2, {deck.NPOSS});
}

std::string too_many_trucks_text(const Deck& deck) {
  // The two records of the report, without their carriage-control blanks.
  std::string text = records::edit_records(kTooMany1, std::array<records::OutItem, 1>{deck.NTMAX}).substr(1);
  text.back() = ' ';
  text += records::edit_records(kTooMany2, std::array<records::OutItem, 1>{deck.NPOSS}).substr(1);
  text.pop_back();
  return text;
}

}  // namespace pierlive
