// The case block and its character diagram: five wheel rows (the fourth
// drawing each wheel line as an arrow head), the deck line, five beam rows.
// One diagram column per foot; marks outside 1..127 are left out. The block
// is written from the case as the engine kept it.
#include "report/case_page.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "records/record.hpp"
#include "model/single_precision.hpp"

namespace pierlive {

using records::layout;
using records::Unit;

namespace {

constexpr auto kPageEject = layout("('1')");
constexpr auto kHeading = layout("(/, /, ' LIVE LOAD CASE # ', I2, 10X, I2, ' TRUCKS', /)");
constexpr auto kDiagramRow = layout("(1X, A127)");
constexpr auto kListHeading = layout("(/, '    BEAM     WHEEL FRACTION     P-LOAD')");
constexpr auto kListRecord = layout("(5X, I2, 10X, F6.4, 8X, F7.3)");

using DrawingLine = std::array<char, kDiagramColumns>;

void mark(DrawingLine& line, int column, char symbol) {
  if (column >= 1 && column <= kDiagramColumns) line[static_cast<std::size_t>(column - 1)] = symbol;
}

int column_of(float x, double offset) { return whole_part(single(static_cast<double>(x) + offset)); }

void write_row(records::Connections& c, DrawingLine& line) {
  records::writef(c, Unit::Output, kDiagramRow, {std::string_view(line.data(), line.size())});
  line.fill(' ');
}

}  // namespace

int diagram_column(float x) { return column_of(x, 2.5); }

void write_case_block(records::Connections& c, CasePages& pages, int number, const CaseRecord& kase,
                      const BeamList& BEAMX, int NBEAM, int NDECK) {
  pages.kpage = pages.kpage + 1;
  if (pages.kpage == 2) {
    pages.kpage = 0;
    records::writef(c, Unit::Output, kPageEject);
  }

  DrawingLine line;
  line.fill(' ');
  DrawingLine deck_line;
  deck_line.fill(' ');
  std::fill_n(deck_line.begin(), std::clamp(NDECK, 0, kDiagramColumns), '-');

  records::writef(c, Unit::Output, kHeading, {number, kase.trucks});

  const int wheels = std::min(kase.wheel_lines, kMaxWheelLines);
  for (int row = 1; row <= 5; ++row) {
    for (int i = 1; i <= wheels; ++i) {
      mark(line, column_of(kase.wheels(i), 2.5), '*');
      if (row == 4) {  // the arrow head: one column either side
        mark(line, column_of(kase.wheels(i), 1.5), '*');
        mark(line, column_of(kase.wheels(i), 3.5), '*');
      }
    }
    write_row(c, line);
  }
  write_row(c, deck_line);
  for (int row = 1; row <= 5; ++row) {
    for (int j = 1; j <= NBEAM; ++j) mark(line, diagram_column(BEAMX(j)), 'I');
    write_row(c, line);
  }

  records::writef(c, Unit::Output, kListHeading);
  for (int i = 1; i <= NBEAM; ++i) {
    records::writef(c, Unit::Output, kListRecord, {i, kase.fractions(i), kase.p_loads(i)});
  }
}

void write_case_blocks(records::Connections& c, const CaseTable& table, const Deck& deck) {
  CasePages pages;
  for (int n = 1; n <= std::min(table.NCASE, kMaxCases); ++n) {
    write_case_block(c, pages, n, table.cases(n), table.BEAMX, deck.NBEAM, deck.NDECK);
  }
}

}  // namespace pierlive
