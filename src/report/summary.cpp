// The summary page: every case on one line (two when there are more than ten
// beams), loads of beams beyond NBEAM printed as zero.
#include "report/summary.hpp"

#include <array>

#include "records/record.hpp"
#include "report/opening_records.hpp"
#include "model/pier_geometry.hpp"
#include "report/pier_cards.hpp"

namespace pierlive {

using records::layout;
using records::OutItem;
using records::Unit;

namespace {

constexpr auto kPageEject = layout("('1')");
constexpr auto kHeader3 = layout("(43X, 'SUMMARY OF THE LIVE LOAD CASE PROGRAM')");
constexpr auto kHeader4 = layout("(50X, 'REVISED:  JUNE 26, 2008')");
// As the opening's echo, but SKEW as I6 directly behind COLWID.
constexpr auto kEchoValues =
    layout("(1X, F7.3, 3X, F6.3, 3X, F6.3, 5X, F6.3, 7X, I2, 5X, F7.3, 8X, I2, 12X, I1, 8X, F5.3, I6)");
constexpr auto kTableHeading = layout(
    "(/, 13X, 'NO. OF', /, 13X, 'TRUCKS  BEAM 1    BEAM 2    BEAM 3    BEAM 4    BEAM 5',"
    " '    BEAM 6    BEAM 7    BEAM 8    BEAM 9    BEAM 10')");
constexpr auto kTableHeading2 = layout(
    "(25X, 'BEAM 11   BEAM 12   BEAM 13   BEAM 14   BEAM 15  ',"
    " ' BEAM 16   BEAM 17   BEAM 18   BEAM 19   BEAM 20')");
constexpr auto kCaseLine = layout("(/, 2X, 'LL CASE ', I2, 3X, I2, 3X, 10(F7.3, 3X))");
constexpr auto kContinuation = layout("(25X, 10(F7.3, 3X))");

}  // namespace

void write_summary(records::Connections& c, const CaseTable& table, const Deck& deck,
                   const records::DateString& date, const records::TimeString& time) {
  records::writef(c, Unit::Output, kPageEject);
  write_header_top(c, date, time, deck);
  records::writef(c, Unit::Output, kHeader3);
  records::writef(c, Unit::Output, kHeader4);
  write_title(c, deck);
  write_echo_headings(c);
  records::writef(c, Unit::Output, kEchoValues,
                  {deck.WIDTH, deck.X1, deck.X2, deck.DISTANCE, deck.NBEAM, deck.FORCE, deck.NTMAX, deck.NCOL,
                   deck.COLWID, deck.SKEW});
  write_spacings(c, deck);
  write_columns(c, deck);

  const bool two_lines = deck.NBEAM >= 11;
  records::writef(c, Unit::Output, kTableHeading);
  if (two_lines) records::writef(c, Unit::Output, kTableHeading2);
  for (int n = 1; n <= table.NCASE; ++n) {
    std::array<OutItem, 12> line{};
    line[0] = n;
    line[1] = table.NTRK(n);
    for (int k = 1; k <= 10; ++k) line[static_cast<std::size_t>(k + 1)] = table.PCASE(k, n);
    records::writef(c, Unit::Output, kCaseLine, line);
    if (two_lines) {
      std::array<OutItem, 10> rest{};
      for (int k = 11; k <= 20; ++k) rest[static_cast<std::size_t>(k - 11)] = table.PCASE(k, n);
      records::writef(c, Unit::Output, kContinuation, rest);
    }
  }
}

void write_summary_and_cards(records::Connections& c, const CaseTable& table, const Deck& deck, const records::DateString& date,
          const records::TimeString& time) {
  write_summary(c, table, deck, date, time);
  write_pier_cards(c, table);
}

}  // namespace pierlive
