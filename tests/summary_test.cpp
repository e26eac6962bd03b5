// The end of the report: the summary page with one line of P-loads per
// case, and the load cards for the pier-analysis program with a zero entry
// at each face of each pier column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "model/case_model.hpp"
#include "records/connection.hpp"
#include "report_text.hpp"
#include "model/deck.hpp"
#include "model/pier_geometry.hpp"
#include "report/pier_cards.hpp"
#include "report/summary.hpp"

namespace pierlive {
namespace {

using testing_support::capture;
using testing_support::cols;
using testing_support::report_lines;

const records::TimeString kTime{'0', '9', ':', '0', '5', ':', '0', '7'};
const records::DateString kDate{'2', '6', '-', 'J', 'U', 'N', '-', '0', '8'};




// Record column of the last character of `label` in `text`.
int label_end(const std::string& text, const std::string& label) {
  std::size_t at = text.find(label);
  if (at == std::string::npos) return -1;
  return static_cast<int>(at + label.size()) + 1;
}

std::size_t find_line(const std::vector<std::string>& lines, std::string_view prefix) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].compare(0, prefix.size(), prefix) == 0) return i;
  }
  return lines.size();
}

std::string fixed(double v, int width, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  return buf;
}

Deck make_deck(int nbeam, int ncol) {
  Deck deck;
  const std::string prob = "0042";
  std::copy(prob.begin(), prob.end(), deck.NPROB.begin());
  deck.TITLE.fill(' ');
  const std::string title = "PIER 3 OVER THE MILL RACE";
  std::copy(title.begin(), title.end(), deck.TITLE.begin());
  deck.WIDTH = 40;
  deck.X1 = 2;
  deck.X2 = 2;
  deck.DISTANCE = 20;
  deck.NBEAM = nbeam;
  deck.FORCE = 16;
  deck.NTMAX = 3;
  deck.NCOL = ncol;
  deck.COLWID = 2.5f;
  deck.SKEW = 0;
  deck.ANGC = 90;
  for (int i = 1; i <= nbeam; ++i) deck.D(i) = 1.5f + 0.25f * static_cast<float>(i);
  for (int k = 1; k <= ncol; ++k) deck.XCOL(k) = 10.0f * static_cast<float>(k) + 0.5f;
  return deck;
}

// Loads whose thousandths are exact: beam i of case c carries i + c / 2.
CaseTable make_table(int nbeam, int ncase) {
  CaseTable table;
  table.NCASE = ncase;
  for (int c = 1; c <= ncase; ++c) {
    table.NTRK(c) = c % 4 + 1;
    for (int i = 1; i <= nbeam; ++i) table.PCASE(i, c) = static_cast<float>(i) + 0.5f * static_cast<float>(c);
  }
  return table;
}

// ---------------------------------------------------------------------------
// Summary page.

TEST(SummaryTest, CaseLinesCarryTenBeamsAndContinueFromBeamEleven) {
  for (int nbeam : {4, 10, 11, 13}) {
    SCOPED_TRACE(nbeam);
    const Deck deck = make_deck(nbeam, 0);
    const CaseTable table = make_table(nbeam, 3);
    const std::string bytes = capture([&](records::Connections& c) { write_summary(c, table, deck, kDate, kTime); });
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], '\f');  // the summary opens its own page
    const std::vector<std::string> lines = report_lines(bytes);

    // The spacing record holds NBEAM values under a heading naming twenty.
    const std::size_t sh = find_line(lines, "  D1    D2    D3");
    ASSERT_LT(sh + 1, lines.size());
    EXPECT_NE(lines[sh].find("D19   D20"), std::string::npos);
    const std::string& spacing = lines[sh + 1];
    EXPECT_EQ(spacing.size(), static_cast<std::size_t>(6 * nbeam));
    for (int i = 1; i <= nbeam; ++i) EXPECT_EQ(cols(spacing, 6 * i - 4, 6 * i + 1), fixed(deck.D(i), 6, 3));

    // No columns: the table heading follows the spacings after one empty record.
    const std::size_t th = find_line(lines, std::string(12, ' ') + "NO. OF");
    ASSERT_EQ(th, sh + 3);
    EXPECT_EQ(lines[th - 1], "");
    const std::string& heading = lines[th + 1];
    EXPECT_EQ(heading.compare(0, 20, std::string(12, ' ') + "TRUCKS  "), 0);
    const bool continued = nbeam >= 11;
    std::size_t at = th + 2;
    if (continued) {
      EXPECT_EQ(lines[at], std::string(24, ' ') + "BEAM 11   BEAM 12   BEAM 13   BEAM 14   BEAM 15   BEAM 16   "
                                                 "BEAM 17   BEAM 18   BEAM 19   BEAM 20");
      ++at;
    }
    const std::string heading2 = continued ? lines[th + 2] : std::string();

    for (int c = 1; c <= table.NCASE; ++c) {
      SCOPED_TRACE("case " + std::to_string(c));
      ASSERT_LT(at + 1, lines.size());
      EXPECT_EQ(lines[at], "");
      const std::string& line = lines[at + 1];
      EXPECT_EQ(cols(line, 1, 10), "  LL CASE ");
      EXPECT_EQ(cols(line, 11, 12), fixed(c, 2, 0));
      EXPECT_EQ(cols(line, 16, 17), fixed(table.NTRK(c), 2, 0));
      EXPECT_EQ(line.size(), 116u);  // ends with the tenth load, no trailing blanks
      for (int k = 1; k <= 10; ++k) {
        const double load = k <= nbeam ? table.PCASE(k, c) : 0.0;
        EXPECT_EQ(cols(line, 10 * k + 11, 10 * k + 17), fixed(load, 7, 3)) << "beam " << k;
        // Under its label: the same last column for beams 1 to 9, one
        // before it for beam 10.
        const int label_last = label_end(heading, "BEAM " + std::to_string(k));
        EXPECT_EQ(10 * k + 17, k < 10 ? label_last : label_last - 1) << "beam " << k;
      }
      at += 2;
      if (continued) {
        const std::string& more = lines[at];
        EXPECT_EQ(more.size(), 121u);
        for (int k = 11; k <= 20; ++k) {
          const double load = k <= nbeam ? table.PCASE(k, c) : 0.0;
          const int last = 10 * (k - 10) + 22;
          EXPECT_EQ(cols(more, last - 6, last), fixed(load, 7, 3)) << "beam " << k;
          EXPECT_EQ(last, label_end(heading2, "BEAM " + std::to_string(k))) << "beam " << k;
        }
        ++at;
      }
    }
    EXPECT_EQ(at, lines.size());  // nothing after the last case
  }
}

TEST(SummaryTest, ColumnSectionOnlyWhenThePierHasColumns) {
  for (int ncol : {0, 2}) {
    SCOPED_TRACE(ncol);
    const Deck deck = make_deck(4, ncol);
    const CaseTable table = make_table(4, 1);
    const std::vector<std::string> lines = report_lines(
        capture([&](records::Connections& c) { write_summary(c, table, deck, kDate, kTime); }));
    const std::size_t spacing = find_line(lines, "  D1    D2    D3") + 1;
    const std::size_t table_heading = find_line(lines, std::string(12, ' ') + "NO. OF");
    const std::size_t columns = find_line(lines, " XCOL1    XCOL2    XCOL3    XCOL4    XCOL5");
    if (ncol == 0) {
      EXPECT_EQ(columns, lines.size());
      EXPECT_EQ(table_heading, spacing + 2);
    } else {
      ASSERT_EQ(columns, spacing + 3);
      EXPECT_EQ(lines[spacing + 1], "");
      EXPECT_EQ(lines[spacing + 2], "");
      const std::string& values = lines[columns + 1];
      EXPECT_EQ(values, fixed(10.5, 6, 3) + "   " + fixed(20.5, 6, 3));  // as read, not skewed
      EXPECT_EQ(cols(values, 11, 16), fixed(20.5, 6, 3));
      EXPECT_EQ(table_heading, columns + 3);
    }
  }
}

TEST(SummaryTest, HeaderAndEchoOfTheSummaryPage) {
  Deck deck = make_deck(4, 1);
  deck.SKEW = 45;
  deck.ANGC = 45;
  const CaseTable table = make_table(4, 1);
  const std::vector<std::string> lines =
      report_lines(capture([&](records::Connections& c) { write_summary(c, table, deck, kDate, kTime); }));
  // Page eject, then header record 1 with its blank line before it.
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(cols(lines[2], 2, 10), "26-JUN-08");
  EXPECT_EQ(cols(lines[2], 44, 79), "VELMORA DEPARTMENT OF TRANSPORTATION");
  EXPECT_EQ(cols(lines[2], 113, 126), "PROB. NO. 0042");
  EXPECT_EQ(cols(lines[3], 2, 9), "09:05:07");
  EXPECT_EQ(lines[4], std::string(42, ' ') + "SUMMARY OF THE LIVE LOAD CASE PROGRAM");
  EXPECT_EQ(lines[5], std::string(49, ' ') + "REVISED:  JUNE 26, 2008");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(cols(lines[7], 21, 45), "PIER 3 OVER THE MILL RACE");

  const std::size_t echo = find_line(lines, " WIDTH      X1       X2     DISTANCE") + 1;
  ASSERT_LT(echo, lines.size());
  const std::string& v = lines[echo];
  EXPECT_EQ(cols(v, 2, 8), " 40.000");
  EXPECT_EQ(cols(v, 12, 17), " 2.000");
  EXPECT_EQ(cols(v, 21, 26), " 2.000");
  EXPECT_EQ(cols(v, 32, 37), "20.000");
  EXPECT_EQ(cols(v, 45, 46), " 4");
  EXPECT_EQ(cols(v, 52, 58), " 16.000");
  EXPECT_EQ(cols(v, 67, 68), " 3");
  EXPECT_EQ(cols(v, 81, 81), "1");
  EXPECT_EQ(cols(v, 90, 94), "2.500");
  EXPECT_EQ(cols(v, 95, 100), "    45");  // I6 right behind the column width
  EXPECT_EQ(v.size(), 99u);
}

// ---------------------------------------------------------------------------
// Pier-program cards.

// Four beams at 3, 11, 19, 27; loads of 1.5, 3, 4.5 and 6.
Deck column_deck(std::vector<float> xcol, float colwid, int skew) {
  Deck deck = make_deck(4, static_cast<int>(xcol.size()));
  const float d[] = {3, 8, 8, 8};
  for (int i = 1; i <= 4; ++i) deck.D(i) = d[i - 1];
  for (std::size_t k = 0; k < xcol.size(); ++k) deck.XCOL(static_cast<int>(k) + 1) = xcol[k];
  deck.COLWID = colwid;
  deck.SKEW = skew;
  deck.ANGC = static_cast<float>(90 - skew);
  return deck;
}

struct FaceCase {
  const char* name;
  std::vector<float> xcol;
  float colwid;
  std::vector<float> faces;
  std::vector<int> entries;  // beam number, or 0 for a face
};

TEST(CardsTest, ColumnFacesAreMergedAmongTheBeamsByPosition) {
  const FaceCase cases[] = {
      {"faces between beams", {7, 16}, 3, {5.5f, 8.5f, 21.5f, 24.5f}, {1, 0, 0, 2, 3, 0, 0, 4}},
      {"faces right of the last beam", {7, 26}, 3, {5.5f, 8.5f, 31.5f, 34.5f}, {1, 0, 0, 2, 3, 4, 0, 0}},
      {"face exactly at a beam", {12.5f}, 3, {11, 14}, {1, 0, 2, 0, 3, 4}},
      {"faces left of and at the first beam", {2}, 2, {1, 3}, {0, 0, 1, 2, 3, 4}},
      {"one column over the last beam", {27}, 0, {27, 27}, {1, 2, 3, 0, 0, 4}},
  };
  CaseTable table = make_table(4, 1);
  for (int i = 1; i <= 4; ++i) table.PCASE(i, 1) = 1.5f * static_cast<float>(i);
  for (const FaceCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    const Deck deck = column_deck(fc.xcol, fc.colwid, 0);
    Row<float, 2 * kMaxColumns> FACE;
    EXPECT_EQ(column_faces(deck, FACE), 1.0f);
    std::vector<float> faces;
    for (int f = 1; f <= 2 * deck.NCOL; ++f) faces.push_back(FACE(f));
    EXPECT_EQ(faces, fc.faces);
    Row<std::int32_t, kMaxEntries> ICARD;
    ASSERT_EQ(card_entries(deck, FACE, table, 1, ICARD), static_cast<int>(fc.entries.size()));
    std::vector<int> got;
    for (int n = 1; n <= static_cast<int>(fc.entries.size()); ++n) got.push_back(ICARD(n));
    std::vector<int> want;
    for (int b : fc.entries) want.push_back(b == 0 ? 0 : 1500 * b);
    EXPECT_EQ(got, want);
  }
}

TEST(CardsTest, SkewBringsColumnsOntoTheSquareSection) {
  const Deck deck = column_deck({20}, 4, 60);
  Row<float, 2 * kMaxColumns> FACE;
  EXPECT_NEAR(column_faces(deck, FACE), 0.5f, 1e-6f);
  EXPECT_NEAR(FACE(1), 9.0f, 1e-5f);
  EXPECT_NEAR(FACE(2), 11.0f, 1e-5f);
}

TEST(CardsTest, LoadsAreTruncatedToThousandthsInSinglePrecision) {
  struct Load {
    float p;
    int entry;
  };
  // 0.7f and 2.3f lie just below 0.7 and 2.3; their products with 1000,
  // held in single precision, are exactly 700 and 2300.
  const Load loads[] = {{0.7f, 700}, {2.3f, 2300}, {12.0f, 12000}, {0.0009f, 0},
                        {1.9999f, 1999}, {-0.7f, -700}, {-0.0015f, -1}, {999.9f, 999900}};
  const int nbeam = static_cast<int>(std::size(loads));
  const Deck deck = make_deck(nbeam, 0);
  CaseTable table = make_table(nbeam, 1);
  for (int i = 1; i <= nbeam; ++i) table.PCASE(i, 1) = loads[i - 1].p;
  Row<float, 2 * kMaxColumns> FACE;
  Row<std::int32_t, kMaxEntries> ICARD;
  ASSERT_EQ(card_entries(deck, FACE, table, 1, ICARD), nbeam);
  for (int i = 1; i <= nbeam; ++i) EXPECT_EQ(ICARD(i), loads[i - 1].entry) << loads[i - 1].p;
}

struct SplitCase {
  int nbeam;
  int ncol;
  std::vector<std::size_t> per_card;  // entries on cards 61, 62, 63
};

TEST(CardsTest, EntriesSplitOverCards61To63) {
  const SplitCase cases[] = {
      {4, 0, {4}},          {8, 0, {8}},          {12, 0, {12}},        {13, 0, {12, 1}},
      {13, 5, {12, 11}},    {14, 5, {12, 11, 1}}, {20, 2, {12, 11, 1}}, {20, 5, {12, 11, 7}},
  };
  for (const SplitCase& sc : cases) {
    SCOPED_TRACE("NBEAM " + std::to_string(sc.nbeam) + " NCOL " + std::to_string(sc.ncol));
    Deck deck = make_deck(sc.nbeam, sc.ncol);
    // Columns far beyond the beams: their faces close every list.
    deck.XCOL(1) = 900;
    CaseTable table = make_table(sc.nbeam, 2);
    keep_card_entries(deck, table);
    const std::vector<std::string> lines =
        report_lines(capture([&](records::Connections& c) { write_pier_cards(c, table); }));
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"", "", "", "", " FOR PIER PROGRAM INPUT", "", ""}));
    ASSERT_EQ(lines.size(), 7 + 2 * sc.per_card.size());
    std::size_t at = 7;
    for (int c = 1; c <= 2; ++c) {
      std::vector<int> entries;
      for (std::size_t k = 0; k < sc.per_card.size(); ++k, ++at) {
        const std::string& card = lines[at];
        const std::string lead = k == 0 ? "61LL" + fixed(c, 2, 0) + fixed(table.NTRK(c), 2, 0)
                                        : (k == 1 ? "62" : "63") + std::string(6, ' ');
        EXPECT_EQ(card.substr(0, 8), lead);
        ASSERT_EQ(card.size(), 8 + 6 * sc.per_card[k]) << "card " << k + 1 << " of case " << c;
        for (std::size_t p = 8; p < card.size(); p += 6) entries.push_back(std::stoi(card.substr(p, 6)));
      }
      std::vector<int> want;
      for (int i = 1; i <= sc.nbeam; ++i) want.push_back(1000 * i + 500 * c);
      want.resize(static_cast<std::size_t>(sc.nbeam + 2 * sc.ncol), 0);
      EXPECT_EQ(entries, want) << "case " << c;
    }
  }

  // A card as printed: loads right-justified in six columns, zero as 0.
  Deck deck = make_deck(4, 0);
  CaseTable table;
  table.NCASE = 1;
  table.NTRK(1) = 3;
  table.PCASE(1, 1) = 0.7f;
  table.PCASE(2, 1) = 2.3f;
  table.PCASE(3, 1) = 12.0f;
  keep_card_entries(deck, table);
  const std::vector<std::string> lines =
      report_lines(capture([&](records::Connections& c) { write_pier_cards(c, table); }));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[7], "61LL 1 3   700  2300 12000     0");
}

}  // namespace
}  // namespace pierlive

namespace pierlive {
namespace {

// The quotient ANGC / 57.29578 is worked in double with the decimal constant
// and then stored as a float; with a float constant a skew of 29 degrees
// would give a skew factor one unit in the last place smaller.
TEST(CardsSkew, DegreesPerRadianIsTheDecimalConstant) {
  Deck deck;
  deck.ANGC = 61.0f;
  deck.NCOL = 1;
  deck.XCOL(1) = 73.289f;
  Row<float, 2 * kMaxColumns> FACE;
  EXPECT_EQ(column_faces(deck, FACE), 0.874619722f);
}

}  // namespace
}  // namespace pierlive
