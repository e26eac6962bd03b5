// The case block and its character diagram: five wheel rows (the fourth
// drawing each wheel line as an arrow head), the deck line, five beam rows.
// One diagram column per length unit; marks outside 1..127 are left out.
#include "cases/diag.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "records/record.hpp"
#include "run/single_precision.hpp"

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

void DIAG(records::Connections& c, const WheelList& wheel, const BeamList& BEAMX, int NWHEEL, int NCASE,
          const BeamList& FRAC, float FORCE, int NBEAM, BeamList& P, int NDECK, int NTRUCK, int& KPAGE,
          Table<float, kMaxBeams, kMaxCases>& PCASE) {
  KPAGE = KPAGE + 1;
  if (KPAGE == 2) {
    KPAGE = 0;
    records::writef(c, Unit::Output, kPageEject);
  }

  DrawingLine line;
  line.fill(' ');
  DrawingLine deck_line;
  deck_line.fill(' ');
  std::fill_n(deck_line.begin(), std::clamp(NDECK, 0, kDiagramColumns), '-');
  P.clear(1, NBEAM);

  records::writef(c, Unit::Output, kHeading, {NCASE, NTRUCK});

  int wheels = std::min(NWHEEL, kMaxWheelLines);
  for (int row = 1; row <= 5; ++row) {
    for (int i = 1; i <= wheels; ++i) {
      mark(line, column_of(wheel(i), 2.5), '*');
      if (row == 4) {  // the arrow head: one column either side
        mark(line, column_of(wheel(i), 1.5), '*');
        mark(line, column_of(wheel(i), 3.5), '*');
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
    P(i) = single(static_cast<double>(FRAC(i)) * FORCE);  // the beam's P-load
    records::writef(c, Unit::Output, kListRecord, {i, FRAC(i), P(i)});
  }
  for (int i = 1; i <= NBEAM; ++i) PCASE(i, NCASE) = P(i);
}

}  // namespace pierlive
