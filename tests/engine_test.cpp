// The load-case engine: wheel layout and beam bracketing, the lever rule,
// the case block with its deck diagram, the five families of truck
// placements of a run, and a seeded sweep over generated bridge decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases/case_engine.hpp"
#include "cases/case_sequence.hpp"
#include "cases/fraction.hpp"
#include "cases/wheel_layout.hpp"
#include "report/case_page.hpp"
#include "records/connection.hpp"
#include "report_text.hpp"
#include "model/deck.hpp"
#include "app/program.hpp"

namespace pierlive {
namespace {

using namespace detail;  // the engine's routines under test
using testing_support::capture;
using testing_support::cols;
using testing_support::report_lines;

// ---------------------------------------------------------------------------
// Small builders and readers shared by the tests below.

SpacingList spacing_list(const std::vector<float>& d) {
  SpacingList D;
  for (std::size_t i = 0; i < d.size(); ++i) D(static_cast<int>(i) + 1) = d[i];
  return D;
}

BeamList beam_positions(const std::vector<float>& d) {
  BeamList B;
  float s = 0.0f;
  for (std::size_t i = 0; i < d.size(); ++i) {
    s += d[i];
    B(static_cast<int>(i) + 1) = s;
  }
  return B;
}

BeamList beam_list(const std::vector<float>& values) {
  BeamList B;
  for (std::size_t i = 0; i < values.size(); ++i) B(static_cast<int>(i) + 1) = values[i];
  return B;
}

WheelList wheel_list(const std::vector<float>& w) {
  WheelList W;
  for (std::size_t i = 0; i < w.size(); ++i) W(static_cast<int>(i) + 1) = w[i];
  return W;
}

// Wheel lines of `trucks` trucks in a row whose left wheel line is at `s`.
std::vector<float> row(float s, int trucks) {
  std::vector<float> w;
  for (int j = 0; j < trucks; ++j) {
    w.push_back(s + 10.0f * static_cast<float>(j));
    w.push_back(s + 10.0f * static_cast<float>(j) + 6.0f);
  }
  return w;
}

std::vector<float> join(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}



// Diagram columns (1..127) that hold `mark` in a printed diagram row.
std::vector<int> marks(const std::string& text, char mark) {
  std::vector<int> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == mark) found.push_back(static_cast<int>(i) + 1);
  }
  return found;
}

// Where a position lands in the diagram, for positions above -2.5.
int column_at(float x) { return static_cast<int>(x + 2.5f); }

std::vector<int> columns_at(const std::vector<float>& xs) {
  std::vector<int> out;
  for (float x : xs) {
    int col = column_at(x);
    if (col >= 1 && col <= kDiagramColumns) out.push_back(col);
  }
  return out;
}

bool starts_with(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }


// ---------------------------------------------------------------------------
// A deck written as cards, and the report of its run read back.

struct DeckCards {
  float WIDTH = 0, X1 = 0, X2 = 0, DISTANCE = 0;
  int NBEAM = 0;
  float FORCE = 16.0f;
  int MAXTRK = 0, NCOL = 0;
  float COLWID = 0;
  int SKEW = 0;
  std::vector<float> D;
  std::vector<float> XCOL;
};

// A real in a field of `width` columns, always with its decimal point.
std::string real_field(float v, int width) {
  char buf[32];
  for (int decimals = 3; decimals >= 0; --decimals) {
    int n = std::snprintf(buf, sizeof buf, "%#*.*f", width, decimals, static_cast<double>(v));
    if (n <= width) return buf;
  }
  ADD_FAILURE() << "value " << v << " does not fit " << width << " columns";
  return std::string(static_cast<std::size_t>(width), ' ');
}

std::string int_field(int v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*d", width, v);
  return buf;
}

std::string deck_text(const DeckCards& d) {
  std::string text = "    0042LIVE LOAD TEST DECK\n";
  text += real_field(d.WIDTH, 6) + real_field(d.X1, 5) + real_field(d.X2, 5) + real_field(d.DISTANCE, 5) +
          int_field(d.NBEAM, 2) + real_field(d.FORCE, 6) + int_field(d.MAXTRK, 2) + int_field(d.NCOL, 2) +
          real_field(d.COLWID, 5) + int_field(d.SKEW, 3) + "\n";
  for (float s : d.D) text += real_field(s, 4);
  text += "\n";
  if (d.NCOL > 0) {
    for (float x : d.XCOL) text += real_field(x, 5);
    text += "\n";
  }
  return text;
}

struct Block {
  int number = 0;
  int trucks = 0;
  std::vector<int> wheel_cols;  // wheel row 1
  std::vector<int> beam_cols;   // beam row 1
  std::vector<std::string> frac;
  std::vector<std::string> load;
};

struct SummaryLine {
  int number = 0;
  int trucks = 0;
  std::vector<std::string> loads;  // beams 1..10, and 11..20 when continued
};

struct Card {
  std::string kind;  // "61", "62", "63"
  int number = 0;
  int trucks = 0;
  std::vector<int> entries;
  std::size_t length = 0;  // printed characters
};

struct Report {
  int status = -1;
  bool too_many = false;
  std::vector<Block> blocks;
  std::vector<SummaryLine> summary;
  std::vector<Card> cards;
};

Report run_deck(const DeckCards& d) {
  const records::TimeString time{'1', '0', ':', '1', '5', ':', '3', '0'};
  const records::DateString date{'2', '6', '-', 'J', 'U', 'N', '-', '0', '8'};
  std::string deck = deck_text(d);
  std::string bytes;
  Report r;
  r.status = run_in_memory(deck, bytes, time, date).status;
  std::vector<std::string> lines = report_lines(bytes);
  bool in_cards = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& t = lines[i];
    if (t.find("MAXIMUM # OF TRUCKS SELECTED") != std::string::npos) r.too_many = true;
    if (in_cards) {
      if (t.empty()) continue;
      Card card;
      card.length = t.size();
      if (starts_with(t, "61LL")) {
        card.kind = "61";
        card.number = std::stoi(cols(t, 6, 7));
        card.trucks = std::stoi(cols(t, 8, 9));
      } else if (starts_with(t, "62      ") || starts_with(t, "63      ")) {
        card.kind = t.substr(0, 2);
      } else {
        card.kind = "not a card: " + t;
      }
      for (std::size_t p = 8; p + 6 <= t.size(); p += 6) card.entries.push_back(std::stoi(t.substr(p, 6)));
      r.cards.push_back(card);
    } else if (starts_with(t, "LIVE LOAD CASE # ") && i + 15 + static_cast<std::size_t>(d.NBEAM) <= lines.size()) {
      Block b;
      b.number = std::stoi(cols(t, 19, 20));
      b.trucks = std::stoi(cols(t, 31, 32));
      b.wheel_cols = marks(lines[i + 2], '*');
      b.beam_cols = marks(lines[i + 8], 'I');
      for (int k = 0; k < d.NBEAM; ++k) {
        const std::string& item = lines[i + 15 + static_cast<std::size_t>(k)];
        b.frac.push_back(cols(item, 18, 23));
        b.load.push_back(cols(item, 32, 38));
      }
      r.blocks.push_back(b);
    } else if (starts_with(t, " LL CASE ")) {
      SummaryLine s;
      s.number = std::stoi(cols(t, 11, 12));
      s.trucks = std::stoi(cols(t, 16, 17));
      for (int k = 1; k <= 10; ++k) s.loads.push_back(cols(t, 10 * k + 11, 10 * k + 17));
      if (d.NBEAM >= 11 && i + 1 < lines.size()) {
        for (int k = 11; k <= 20; ++k) s.loads.push_back(cols(lines[i + 1], 10 * (k - 10) + 16, 10 * (k - 10) + 22));
      }
      r.summary.push_back(s);
    } else if (t == " FOR PIER PROGRAM INPUT") {
      in_cards = true;
    }
  }
  return r;
}

// Width 40 with curbs of 2 either side (roadway 36: three lanes, room for
// four trucks), centre line at 20, five beams at 4, 12, 20, 28, 36.
DeckCards forty_wide_deck(int maxtrk) {
  DeckCards d;
  d.WIDTH = 40;
  d.X1 = 2;
  d.X2 = 2;
  d.DISTANCE = 20;
  d.NBEAM = 5;
  d.MAXTRK = maxtrk;
  d.D = {4, 8, 8, 8, 8};
  return d;
}

// ---------------------------------------------------------------------------
// Wheel layout and beam bracketing.

struct BracketCase {
  const char* name;
  std::vector<float> d;
  std::vector<float> wheel;
  int ipos;
  std::vector<int> ibrk;  // IBRK(1..IPOS + 1)
};

TEST(WheelLayoutTest, BracketsWheelLinesAgainstBeams) {
  const std::vector<float> four = {3, 7, 7, 7};  // beams at 3, 10, 17, 24
  const BracketCase cases[] = {
      {"two trucks from 1.5", four, {1.5f, 7.5f, 11.5f, 17.5f}, 4, {1, 2, 3, 4, 4}},
      {"one truck from 1.5", four, {1.5f, 7.5f}, 2, {1, 2, 2}},
      {"second wheel line on beam 2", four, {4, 10}, 2, {0, 2, 2}},
      {"first wheel line on beam 1", four, {3, 9}, 2, {1, 2, 2}},
      {"one wheel line passes several beams", four, {30, 36}, 4, {0, 0, 0, 2, 2}},
      {"all left of beam 1", four, {0.5f, 1.0f, 2.0f}, 1, {3, 3}},
      {"wheel line on the last beam", four, {18, 24}, 4, {0, 0, 0, 2, 2}},
      {"two beams, both wheel lines left of beam 1", {8, 7}, {1.5f, 7.5f}, 1, {2, 2}},
      {"two beams, stop on reaching the last beam", {8, 7}, {9, 20, 30}, 2, {0, 3, 3}},
  };
  for (const BracketCase& bc : cases) {
    SCOPED_TRACE(bc.name);
    const int NBEAM = static_cast<int>(bc.d.size());
    BracketList IBRK;
    for (int i = 1; i <= IBRK.size(); ++i) IBRK(i) = -7;
    int IPOS = -1;
    IACOUN(static_cast<int>(bc.wheel.size()), wheel_list(bc.wheel), beam_positions(bc.d), IBRK, IPOS, NBEAM);
    EXPECT_EQ(IPOS, bc.ipos);
    std::vector<int> got;
    for (int i = 1; i <= IPOS + 1; ++i) got.push_back(IBRK(i));
    EXPECT_EQ(got, bc.ibrk);
  }
}

TEST(WheelLayoutTest, PloadLaysOutTrucksFromTheStartAndSumsTheSpacings) {
  const SpacingList D = spacing_list({3, 7, 7, 7});
  struct Layout {
    int nline;
    std::vector<float> wheel;  // WHEEL(1..30)
    int ipos;
    std::vector<int> ibrk;
  };
  std::vector<float> six(30, 0.0f);
  const std::vector<float> first = {1.5f, 7.5f, 11.5f, 17.5f, 21.5f, 27.5f};
  std::copy(first.begin(), first.end(), six.begin());
  std::vector<float> none(30, 0.0f);
  none[0] = 1.5f;
  none[1] = 7.5f;
  const Layout layouts[] = {
      // The fourth wheel line reaches the last beam: the rest belong to it.
      {6, six, 4, {1, 2, 3, 6, 6}},
      // The first two are set whatever NLINE is; nothing is bracketed.
      {0, none, 1, {0, 0}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.nline);
    WheelList WHEEL;
    for (int i = 1; i <= WHEEL.size(); ++i) WHEEL(i) = 99.0f;  // stale layout
    BeamList BEAMX;
    BracketList IBRK;
    float SUMD = -1.0f;
    int IPOS = -1;
    PLOAD(WHEEL, 1.5f, l.nline, BEAMX, SUMD, D, IBRK, IPOS, 4);
    EXPECT_EQ(std::vector<float>(WHEEL.v.begin(), WHEEL.v.end()), l.wheel);
    EXPECT_EQ(SUMD, 24.0f);
    EXPECT_EQ((std::vector<float>{BEAMX(1), BEAMX(2), BEAMX(3), BEAMX(4)}), (std::vector<float>{3, 10, 17, 24}));
    EXPECT_EQ(IPOS, l.ipos);
    std::vector<int> got;
    for (int i = 1; i <= IPOS + 1; ++i) got.push_back(IBRK(i));
    EXPECT_EQ(got, l.ibrk);
  }
}

// ---------------------------------------------------------------------------
// Lever-rule wheel fractions.

struct FractionCase {
  const char* name;
  std::vector<float> d;
  std::vector<float> wheel;   // the bracketed layout
  int ntruck;                 // trucks of the case (its first 2 x ntruck lines)
  std::vector<float> before;  // FRAC before the call
  int ipos;
  std::vector<double> frac;   // FRAC(1..NBEAM) after, to four decimals
};

TEST(FractionTest, SharesEachWheelLineByTheLeverRule) {
  const std::vector<float> four = {3, 7, 7, 7};  // beams at 3, 10, 17, 24
  const std::vector<float> from_curb = {1.5f, 7.5f, 11.5f, 17.5f};
  const FractionCase cases[] = {
      {"one truck of a two-truck layout", four, from_curb, 1, {}, 2, {1.3571, 0.6429, 0, 0}},
      {"two trucks", four, from_curb, 2, {}, 4, {1.3571, 1.4286, 1.1429, 0.0714}},
      {"wheel line exactly on beam 2", four, {4, 10}, 1, {}, 2, {0.8571, 1.1429, 0, 0}},
      {"wheel line exactly on beam 1", four, {3, 9}, 1, {}, 2, {1.1429, 0.8571, 0, 0}},
      {"wheel line beyond the last beam", four, {20, 26}, 1, {}, 4, {0, 0, 0.5714, 1.4286}},
      {"wheel line exactly on the last beam", four, {18, 24}, 1, {}, 4, {0, 0, 0.8571, 1.1429}},
      // Each share divides by the spacing of its own span.
      {"spans of 7, 5 and 9", {3, 7, 5, 9}, {12, 18}, 1, {}, 4, {0, 0.6, 1.0667, 0.3333}},
      {"both wheel lines left of beam 1 of two", {8, 7}, {1.5f, 7.5f}, 1, {0.0f, 0.25f}, 1, {1.9375, 0.25}},
      {"one truck after two, nothing cleared", four, from_curb, 1, {1.3571f, 1.4286f, 1.1429f, 0.0714f}, 2,
       {1.3571, 0.6429, 1.1429, 0.0714}},
  };
  for (const FractionCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    const int NBEAM = static_cast<int>(fc.d.size());
    const BeamList BEAMX = beam_positions(fc.d);
    const WheelList wheel = wheel_list(fc.wheel);
    BracketList IBRK;
    int IPOS = 0;
    IACOUN(static_cast<int>(fc.wheel.size()), wheel, BEAMX, IBRK, IPOS, NBEAM);
    BeamList FRAC;
    for (std::size_t i = 0; i < fc.before.size(); ++i) FRAC(static_cast<int>(i) + 1) = fc.before[i];
    int NWHEEL = -1;
    FRACTION(fc.ntruck, NBEAM, FRAC, IBRK, BEAMX, wheel, spacing_list(fc.d), NWHEEL, IPOS);
    EXPECT_EQ(NWHEEL, 2 * fc.ntruck);
    EXPECT_EQ(IPOS, fc.ipos);
    for (int i = 1; i <= NBEAM; ++i) EXPECT_NEAR(FRAC(i), fc.frac[static_cast<std::size_t>(i - 1)], 5e-5) << "beam " << i;
  }
}

// ---------------------------------------------------------------------------
// The case block and its diagram.

struct DiagCall {
  std::vector<float> wheel;
  std::vector<float> beams;
  std::vector<float> frac;
  float force = 16.0f;
  int ndeck = 31;
  int ncase = 1;
  int ntruck = 1;
};

// One case block on a fresh report; returns the printed lines.
std::vector<std::string> draw(const DiagCall& call, CasePages& pages) {
  BeamList BEAMX;
  for (std::size_t i = 0; i < call.beams.size(); ++i) BEAMX(static_cast<int>(i) + 1) = call.beams[i];
  CaseRecord kase;
  kase.trucks = call.ntruck;
  kase.wheel_lines = static_cast<int>(call.wheel.size());
  kase.wheels = wheel_list(call.wheel);
  for (std::size_t i = 0; i < call.frac.size(); ++i) {
    kase.fractions(static_cast<int>(i) + 1) = call.frac[i];
    kase.p_loads(static_cast<int>(i) + 1) = static_cast<float>(static_cast<double>(call.frac[i]) * call.force);
  }
  std::string bytes = capture([&](records::Connections& c) {
    write_case_block(c, pages, call.ncase, kase, BEAMX, static_cast<int>(call.beams.size()), call.ndeck);
  });
  return report_lines(bytes);
}

std::size_t heading_index(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (starts_with(lines[i], "LIVE LOAD CASE # ")) return i;
  }
  ADD_FAILURE() << "no case heading";
  return 0;
}

TEST(DiagTest, DrawsWheelLinesDeckAndBeamsOfOneTruck) {
  DiagCall call{{10, 16}, {3, 11, 19, 27}, {0.0f, 0.75f, 1.25f, 0.0f}};
  call.ncase = 7;
  CasePages pages{0};
  const std::vector<std::string> lines = draw(call, pages);
  const std::size_t h = heading_index(lines);
  ASSERT_EQ(h, 2u);  // two empty records, no page eject on this call
  ASSERT_EQ(lines.size(), 17u + 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[h], "LIVE LOAD CASE # " + std::string(" 7") + std::string(10, ' ') + " 1 TRUCKS");
  EXPECT_EQ(lines[h + 1], "");
  for (int r = 1; r <= 5; ++r) {
    const std::string& wheel_row = lines[h + 1 + static_cast<std::size_t>(r)];
    EXPECT_EQ(wheel_row.size(), 127u);
    EXPECT_EQ(marks(wheel_row, '*'), r == 4 ? (std::vector<int>{11, 12, 13, 17, 18, 19}) : (std::vector<int>{12, 18}))
        << "wheel row " << r;
  }
  EXPECT_EQ(lines[h + 7], std::string(31, '-') + std::string(96, ' '));
  for (int r = 1; r <= 5; ++r) {
    const std::string& beam_row = lines[h + 7 + static_cast<std::size_t>(r)];
    EXPECT_EQ(beam_row.size(), 127u);
    EXPECT_EQ(marks(beam_row, 'I'), (std::vector<int>{5, 13, 21, 29})) << "beam row " << r;
  }
  EXPECT_EQ(lines[h + 13], "");
  EXPECT_EQ(lines[h + 14], "   BEAM     WHEEL FRACTION     P-LOAD");
  // Beam number in columns 6-7, fraction in 18-23, P-load in 32-38.
  auto item = [](const char* beam, const char* frac, const char* load) {
    return std::string(4, ' ') + beam + std::string(10, ' ') + frac + std::string(8, ' ') + load;
  };
  EXPECT_EQ(lines[h + 15], item(" 1", "0.0000", "  0.000"));
  EXPECT_EQ(lines[h + 16], item(" 2", "0.7500", " 12.000"));
  EXPECT_EQ(lines[h + 17], item(" 3", "1.2500", " 20.000"));
  EXPECT_EQ(lines[h + 18], item(" 4", "0.0000", "  0.000"));
}

TEST(DiagTest, MarksOutsideColumnsOneTo127AreLeftOut) {
  struct Mark {
    float x;
    std::vector<int> centre;  // rows 1, 2, 3 and 5
    std::vector<int> arrow;   // row 4
  };
  const Mark cases[] = {
      {0.0f, {2}, {1, 2, 3}},       {10.5f, {13}, {12, 13, 14}}, {125.49f, {127}, {126, 127}},
      {125.5f, {}, {127}},          {-2.0f, {}, {1}},
  };
  for (const Mark& m : cases) {
    SCOPED_TRACE(m.x);
    CasePages pages{0};
    DiagCall call{{m.x}, {3, 11}, {1, 0}};
    const std::vector<std::string> lines = draw(call, pages);
    const std::size_t h = heading_index(lines);
    EXPECT_EQ(marks(lines[h + 2], '*'), m.centre);
    EXPECT_EQ(marks(lines[h + 5], '*'), m.arrow);
    EXPECT_EQ(marks(lines[h + 6], '*'), m.centre);
  }
  EXPECT_EQ(diagram_column(0.0f), 2);
  EXPECT_EQ(diagram_column(10.5f), 13);
  EXPECT_EQ(diagram_column(125.49f), 127);

  // A beam beyond the diagram is not drawn, but listed.
  CasePages pages{0};
  DiagCall call{{10, 16}, {3, 60, 130}, {0.5f, 1.0f, 0.5f}};
  call.ndeck = 200;
  const std::vector<std::string> lines = draw(call, pages);
  const std::size_t h = heading_index(lines);
  EXPECT_EQ(lines[h + 7], std::string(127, '-'));
  EXPECT_EQ(marks(lines[h + 8], 'I'), (std::vector<int>{5, 62}));
  ASSERT_EQ(lines.size(), h + 15 + 3);
  EXPECT_EQ(cols(lines[h + 17], 6, 7), " 3");
  EXPECT_EQ(cols(lines[h + 17], 32, 38), "  8.000");

  // A deck line of no length leaves the row blank.
  call.ndeck = 0;
  const std::vector<std::string> blank = draw(call, pages);
  EXPECT_EQ(blank[heading_index(blank) + 7], std::string(127, ' '));
}

TEST(DiagTest, NewPageOnEveryOddCaseOfTheRun) {
  std::string bytes;
  std::vector<int> kpage_after;
  bytes = capture([&](records::Connections& c) {
    CasePages pages;  // as a run starts
    CaseRecord kase;
    kase.trucks = 1;
    kase.wheel_lines = 2;
    kase.wheels = wheel_list({10, 16});
    for (int n = 1; n <= 3; ++n) {
      write_case_block(c, pages, n, kase, beam_positions({3, 8, 8, 8}), 4, 31);
      kpage_after.push_back(pages.kpage);
    }
  });
  EXPECT_EQ(kpage_after, (std::vector<int>{0, 1, 0}));
  // Form feeds before each case heading: one before the first, none before
  // the second, one before the third.
  std::vector<int> feeds;
  std::size_t from = 0;
  for (int n = 1; n <= 3; ++n) {
    std::size_t at = bytes.find("LIVE LOAD CASE", from);
    ASSERT_NE(at, std::string::npos);
    feeds.push_back(static_cast<int>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                bytes.begin() + static_cast<std::ptrdiff_t>(at), '\f')));
    from = at + 1;
  }
  EXPECT_EQ(feeds, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(bytes.substr(0, 4), std::string("\f\r\n\r"));  // the eject opens the report
}

TEST(CaseTableTest, KeepsPLoadsOfItsOwnBeamsAndCaseOnly) {
  CaseTable table;
  for (int c = 1; c <= kMaxCases; ++c) {
    for (int i = 1; i <= kMaxBeams; ++i) table.PCASE(i, c) = -1.0f;
  }
  const std::vector<float> frac = {1.3571428f, 0.6428571f, 0.0f, 1.0f, 0.25f, 2.0f};
  Deck deck;
  deck.FORCE = 16.3f;
  deck.NBEAM = 6;
  CaseWork work{.deck = deck, .table = table};
  work.NWHEEL = 2;
  table.NCASE = 5;
  keep_case(work, wheel_list({1.5f, 7.5f}), beam_list(frac));
  for (int c = 1; c <= kMaxCases; ++c) {
    for (int i = 1; i <= kMaxBeams; ++i) {
      float want = -1.0f;
      if (c == 5 && i <= 6) {
        want = static_cast<float>(static_cast<double>(frac[static_cast<std::size_t>(i - 1)]) * 16.3f);
      }
      ASSERT_EQ(table.PCASE(i, c), want) << "beam " << i << " case " << c;
    }
  }
}

// ---------------------------------------------------------------------------
// The families of a run, read back from the case blocks and the summary.

struct ExpectedCase {
  int trucks;
  std::vector<float> wheels;
};

struct SequenceCase {
  const char* name;
  DeckCards deck;
  int total;  // cases of the run
  int first;  // case number of the first expected case
  std::vector<ExpectedCase> cases;
};

std::vector<SequenceCase> sequence_cases() {
  std::vector<SequenceCase> all;

  // Three trucks on the 40-wide deck: the thirteen cases of a full run.
  all.push_back({"three lanes", forty_wide_deck(0), 13, 1,
                 {
                     {1, row(2, 1)},
                     {2, row(2, 2)},
                     {3, row(2, 3)},
                     {1, row(32, 1)},
                     {2, row(22, 2)},
                     {3, row(12, 3)},
                     {1, row(17, 1)},                    // over the middle beam at 20
                     {2, row(7, 2)},                     // added on the left
                     {3, row(7, 3)},                     // then on the right
                     {2, row(12, 2)},                    // about the centre line
                     {3, row(2, 3)},                     // added on the left
                     {2, join(row(2, 1), row(32, 1))},   // one truck against each curb
                     {3, join(row(2, 2), row(32, 1))},   // added beside the left-curb truck
                 }});

  // One truck in use: each group is its start row only.
  all.push_back({"one truck", forty_wide_deck(1), 4, 1,
                 {{1, row(2, 1)}, {1, row(32, 1)}, {1, row(17, 1)}, {2, row(12, 2)}}});

  all.push_back({"two trucks", forty_wide_deck(2), 8, 1,
                 {
                     {1, row(2, 1)},
                     {2, row(2, 2)},
                     {1, row(32, 1)},
                     {2, row(22, 2)},
                     {1, row(17, 1)},
                     {2, row(7, 2)},
                     {2, row(12, 2)},
                     {2, join(row(2, 1), row(32, 1))},
                 }});

  // Four trucks on the same deck (room for exactly four): the curb pair
  // grows to one truck beside each curb truck, facing wheel lines 4 apart.
  all.push_back({"four trucks", forty_wide_deck(4), 17, 1,
                 {
                     {1, row(2, 1)},
                     {2, row(2, 2)},
                     {3, row(2, 3)},
                     {4, row(2, 4)},
                     {1, row(32, 1)},
                     {2, row(22, 2)},
                     {3, row(12, 3)},
                     {4, row(2, 4)},
                     {1, row(17, 1)},
                     {2, row(7, 2)},
                     {3, row(7, 3)},  // both sides full: no four-truck group here
                     {2, row(12, 2)},
                     {3, row(2, 3)},
                     {4, row(2, 4)},
                     {2, join(row(2, 1), row(32, 1))},
                     {3, join(row(2, 2), row(32, 1))},
                     {4, join(row(2, 2), row(22, 2))},
                 }});

  // Five trucks on a roadway of 46 (curb lines at 2 and 48).
  {
    DeckCards d;
    d.WIDTH = 50;
    d.X1 = 2;
    d.X2 = 2;
    d.DISTANCE = 25;
    d.NBEAM = 6;
    d.MAXTRK = 5;
    d.D = {5, 8, 8, 8, 8, 8};  // beams at 5, 13, 21, 29, 37, 45
    all.push_back({"five trucks", d, 21, 1,
                   {
                       {1, row(2, 1)},
                       {2, row(2, 2)},
                       {3, row(2, 3)},
                       {4, row(2, 4)},
                       {5, row(2, 5)},
                       {1, row(42, 1)},
                       {2, row(32, 2)},
                       {3, row(22, 3)},
                       {4, row(12, 4)},
                       {5, row(2, 5)},
                       // Middle beam 3 at 21: one truck fits on the left, two on the right.
                       {1, row(18, 1)},
                       {2, row(8, 2)},
                       {3, row(8, 3)},
                       {4, row(8, 4)},
                       // Centre line at 25: one truck either side.
                       {2, row(17, 2)},
                       {3, row(7, 3)},
                       {4, row(7, 4)},
                       // The curb pair: left, right, left.
                       {2, join(row(2, 1), row(42, 1))},
                       {3, join(row(2, 2), row(42, 1))},
                       {4, join(row(2, 2), row(32, 2))},
                       {5, join(row(2, 3), row(32, 2))},
                   }});
  }

  // The third truck of the centre-line group goes on the left, at
  // DISTANCE - 18 and DISTANCE - 12.
  {
    DeckCards d = forty_wide_deck(0);
    d.DISTANCE = 22;
    all.push_back({"centre line off the middle", d, 13, 10, {{2, row(14, 2)}, {3, row(4, 3)}}});
  }

  // A roadway narrower than a lane: no trucks in use, yet one truck from
  // each curb, the truck over the middle beam and the centre-line pair.
  {
    DeckCards d;
    d.WIDTH = 14;
    d.X1 = 2;
    d.X2 = 2;
    d.DISTANCE = 7;
    d.NBEAM = 3;
    d.D = {3, 4, 4};  // beams at 3, 7, 11
    all.push_back({"narrow roadway", d, 4, 1,
                   {{1, row(2, 1)}, {1, row(6, 1)}, {1, row(4, 1)}, {2, row(-1, 2)}}});
  }

  // The centre line 2 from the left curb: the centre-line pair reaches 10
  // beyond the left curb line, so that side has no room and the one truck
  // added goes to the right; no group repeats the start row.
  {
    DeckCards d;
    d.WIDTH = 60;
    d.X1 = 14;
    d.X2 = 2;
    d.DISTANCE = 12;
    d.NBEAM = 7;
    d.MAXTRK = 3;
    d.D = {6, 8, 8, 8, 8, 8, 8};  // beams at 6, 14, ..., 54
    all.push_back({"centre line past the left curb", d, 13, 10,
                   {{2, row(4, 2)}, {3, row(4, 3)}, {2, join(row(14, 1), row(52, 1))}, {3, join(row(14, 2), row(52, 1))}}});
  }

  // Curb lines that cross (roadway -4): the pair about the centre line
  // reaches past both curbs; the run still ends after four cases.
  {
    DeckCards d;
    d.WIDTH = 20;
    d.X1 = 12;
    d.X2 = 12;
    d.DISTANCE = 10;
    d.NBEAM = 3;
    d.D = {4, 6, 6};
    all.push_back({"curb lines crossed", d, 4, 1,
                   {{1, row(12, 1)}, {1, row(2, 1)}, {1, row(7, 1)}, {2, row(2, 2)}}});
  }
  return all;
}

TEST(SequenceTest, FamiliesComeInTheirFixedOrder) {
  for (const SequenceCase& sc : sequence_cases()) {
    SCOPED_TRACE(sc.name);
    const Report r = run_deck(sc.deck);
    ASSERT_EQ(r.status, 0);
    ASSERT_FALSE(r.too_many);
    ASSERT_EQ(static_cast<int>(r.blocks.size()), sc.total);
    ASSERT_EQ(static_cast<int>(r.summary.size()), sc.total);
    for (std::size_t k = 0; k < sc.cases.size(); ++k) {
      const int n = sc.first + static_cast<int>(k);
      SCOPED_TRACE("case " + std::to_string(n));
      const Block& b = r.blocks[static_cast<std::size_t>(n - 1)];
      EXPECT_EQ(b.number, n);
      EXPECT_EQ(b.trucks, sc.cases[k].trucks);
      EXPECT_EQ(r.summary[static_cast<std::size_t>(n - 1)].number, n);
      EXPECT_EQ(r.summary[static_cast<std::size_t>(n - 1)].trucks, sc.cases[k].trucks);
      EXPECT_EQ(b.wheel_cols, columns_at(sc.cases[k].wheels));
    }
  }
}

// A deck symmetric about its middle, with equal curbs: the right-curb case
// of k trucks is the mirror image of the left-curb case of k trucks.
TEST(SequenceTest, RightCurbLanesMirrorTheLeftCurbLanes) {
  struct Symmetric {
    float width, curb;
    std::vector<float> d;
    int maxtrk;
  };
  const Symmetric decks[] = {
      {40, 2, {4, 8, 8, 8, 8}, 0},
      {28, 1.5f, {3.5f, 7.5f, 6, 7.5f}, 0},
      {44.5f, 3.25f, {2.75f, 6.5f, 9, 8, 9, 6.5f}, 3},  // beams 2.75 .. 41.75
  };
  for (const Symmetric& s : decks) {
    SCOPED_TRACE(s.width);
    Deck deck;
    deck.WIDTH = s.width;
    deck.X1 = s.curb;
    deck.X2 = s.curb;
    deck.DISTANCE = s.width / 2;
    deck.NBEAM = static_cast<int>(s.d.size());
    deck.FORCE = 16.0f;
    deck.MAXTRK = s.maxtrk;
    deck.D = spacing_list(s.d);
    derive_roadway(deck);
    ASSERT_GE(deck.NTMAX, 1);
    ASSERT_GE(deck.NPOSS, deck.NTMAX);
    CaseTable table;
    lay_out_cases(deck, table);
    ASSERT_GE(table.NCASE, 2 * deck.NTMAX);
    EXPECT_EQ(deck.D(deck.NBEAM + 1), s.d.front());  // the right overhang is kept
    for (int k = 1; k <= deck.NTMAX; ++k) {
      EXPECT_EQ(table.NTRK(deck.NTMAX + k), k);
      for (int i = 1; i <= deck.NBEAM; ++i) {
        EXPECT_EQ(table.PCASE(i, deck.NTMAX + k), table.PCASE(deck.NBEAM + 1 - i, k)) << "k " << k << " beam " << i;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Groups grown outward from a one-truck start row.

struct MidCase {
  const char* name;
  float X1;
  float start;       // left wheel line of the start truck
  float right_room;  // from its right wheel line to the right curb line
  int NTMAX;
  std::vector<std::pair<int, int>> groups;  // (trucks on the left, trucks on the right)
};

TEST(MidTest, GrowsOneTruckAtATimeAlternatingSides) {
  const MidCase cases[] = {
      {"room for 2 and 2", 0, 25, 25, 10, {{1, 0}, {1, 1}, {2, 1}, {2, 2}}},
      {"room for 1 and 3", 0, 15, 35, 10, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {"room for 3 and 1", 0, 35, 15, 10, {{1, 0}, {1, 1}, {2, 1}, {3, 1}}},
      {"room for 2 and 0", 0, 25, 5, 10, {{1, 0}, {2, 0}}},
      {"room for 0 and 2", 0, 5, 25, 10, {{0, 1}, {0, 2}}},
      {"four trucks in use", 0, 35, 35, 4, {{1, 0}, {1, 1}, {2, 1}}},
      {"one truck in use", 0, 25, 25, 1, {}},
      {"room of exactly 10 on the left", 0, 10, 0, 3, {{1, 0}}},
      {"room of 9.99 either side", 0.01f, 10, 9.99f, 3, {}},
  };
  for (const MidCase& mc : cases) {
    SCOPED_TRACE(mc.name);
    Deck deck;
    deck.X1 = mc.X1;
    deck.X2 = 2;
    deck.WIDTH = mc.start + 6 + mc.right_room + 2;
    deck.NBEAM = 4;
    deck.D = spacing_list({10, 10, 10, 10});
    deck.FORCE = 16;
    deck.NTMAX = mc.NTMAX;
    deck.NDECK = static_cast<int>(deck.WIDTH + 1);
    CaseTable table;
    CaseWork work{.deck = deck, .table = table, .BEAMX = beam_positions({10, 10, 10, 10}),
                  .IBRK = {}, .IPOS = 0, .FRAC = {}, .P = {}, .NWHEEL = 2, .NTRUCK = 1};
    table.NCASE = 1;
    table.NTRK(1) = 1;
    MID(work, wheel_list(row(mc.start, 1)), mc.start + 6, 1);
    table.BEAMX = work.BEAMX;
    std::string bytes = capture([&](records::Connections& c) { write_case_blocks(c, table, deck); });
    ASSERT_EQ(table.NCASE, 1 + static_cast<int>(mc.groups.size()));
    std::vector<std::vector<int>> drawn;
    const std::vector<std::string> lines = report_lines(bytes);
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
      if (starts_with(lines[i], "LIVE LOAD CASE # ")) drawn.push_back(marks(lines[i + 2], '*'));
    }
    ASSERT_EQ(drawn.size(), 1 + mc.groups.size());
    EXPECT_EQ(drawn[0], columns_at(row(mc.start, 1)));
    for (std::size_t g = 0; g < mc.groups.size(); ++g) {
      const auto [left, right] = mc.groups[g];
      SCOPED_TRACE("group " + std::to_string(g + 1));
      EXPECT_EQ(table.NTRK(static_cast<int>(g) + 2), left + 1 + right);
      EXPECT_EQ(drawn[g + 1], columns_at(row(mc.start - 10.0f * static_cast<float>(left), left + 1 + right)));
    }
  }
}

// ---------------------------------------------------------------------------
// Generated decks: every run either refuses its trucks or makes a complete,
// self-consistent set of cases, summary lines and pier cards.

struct Generated {
  DeckCards deck;
  std::vector<float> beams;  // positions
  std::vector<float> faces;  // column faces, ascending
};

Generated generate(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Generated g;
  DeckCards& d = g.deck;
  d.NBEAM = pick(2, 20);
  const int widest = std::min(12, 110 / d.NBEAM);  // keeps the deck inside the diagram
  float s = 0;
  for (int i = 0; i < d.NBEAM; ++i) {
    d.D.push_back(static_cast<float>(pick(2, widest)));
    s += d.D.back();
    g.beams.push_back(s);
  }
  d.WIDTH = s + static_cast<float>(pick(1, widest));
  d.X1 = static_cast<float>(pick(0, 4));
  d.X2 = static_cast<float>(pick(0, 4));
  d.DISTANCE = static_cast<float>(pick(0, static_cast<int>(d.WIDTH)));
  d.FORCE = static_cast<float>(pick(16, 64)) * 0.5f;
  d.MAXTRK = pick(0, 4);
  d.NCOL = pick(0, 5);
  d.COLWID = static_cast<float>(pick(1, 4));
  float centre = 0;
  for (int k = 1; k <= d.NCOL; ++k) {
    float x = static_cast<float>(k == 1 ? pick(0, 20) : pick(static_cast<int>(d.COLWID) + 1, 30));
    d.XCOL.push_back(x);
    centre += x;
    g.faces.push_back(centre - d.COLWID / 2);
    g.faces.push_back(centre + d.COLWID / 2);
  }
  return g;
}

TEST(PropertyTest, GeneratedDecksGiveConsistentCasesSummaryAndCards) {
  std::mt19937 rng(20080626u);
  int with_cases = 0;
  for (int run = 0; run < 200; ++run) {
    const Generated g = generate(rng);
    const DeckCards& d = g.deck;
    SCOPED_TRACE("deck " + std::to_string(run) + ":\n" + deck_text(d));
    const Report r = run_deck(d);
    ASSERT_EQ(r.status, 0);
    if (r.too_many) {
      EXPECT_TRUE(r.blocks.empty());
      EXPECT_TRUE(r.summary.empty());
      EXPECT_TRUE(r.cards.empty());
      continue;
    }
    ++with_cases;
    const int N = static_cast<int>(r.blocks.size());
    ASSERT_GE(N, 4);
    ASSERT_EQ(static_cast<int>(r.summary.size()), N);

    // The trucks in use, as the deck reading forms them.
    const float roadw = d.WIDTH - d.X1 - d.X2;
    const int NTMAX = d.MAXTRK != 0 ? d.MAXTRK : static_cast<int>(roadw / 12.0f);
    const int lane = std::max(NTMAX, 1);
    if (NTMAX <= 1) {
      EXPECT_EQ(N, 4);
    } else {
      EXPECT_LE(N, 5 * NTMAX - 2);
      EXPECT_GE(N, 2 * NTMAX + 3);
    }

    // Cards: 61 then 62 and 63 as the entry count asks, one set per case.
    const int NENT = d.NBEAM + 2 * d.NCOL;
    const std::size_t per_case = NENT <= 12 ? 1u : NENT <= 23 ? 2u : 3u;
    ASSERT_EQ(r.cards.size(), per_case * static_cast<std::size_t>(N));

    for (int n = 1; n <= N; ++n) {
      SCOPED_TRACE("case " + std::to_string(n));
      const Block& b = r.blocks[static_cast<std::size_t>(n - 1)];
      const SummaryLine& sl = r.summary[static_cast<std::size_t>(n - 1)];
      ASSERT_EQ(b.number, n);
      ASSERT_EQ(sl.number, n);
      std::vector<int> beam_cols;
      for (float x : g.beams) beam_cols.push_back(static_cast<int>(x) + 2);
      EXPECT_EQ(b.beam_cols, beam_cols);
      EXPECT_EQ(sl.trucks, b.trucks);
      EXPECT_LE(b.trucks, std::max(NTMAX, 2));
      if (n <= 2 * lane) {
        EXPECT_EQ(b.trucks, (n - 1) % lane + 1);
      }

      // The summary repeats the P-loads of the case block, zero beyond NBEAM.
      for (int k = 1; k <= (d.NBEAM >= 11 ? 20 : 10); ++k) {
        const std::string want = k <= d.NBEAM ? b.load[static_cast<std::size_t>(k - 1)] : "  0.000";
        EXPECT_EQ(sl.loads[static_cast<std::size_t>(k - 1)], want) << "beam " << k;
      }

      // The cards of this case.
      std::vector<int> entries;
      const std::size_t c0 = per_case * static_cast<std::size_t>(n - 1);
      const char* kinds[] = {"61", "62", "63"};
      for (std::size_t k = 0; k < per_case; ++k) {
        const Card& card = r.cards[c0 + k];
        EXPECT_EQ(card.kind, kinds[k]);
        EXPECT_EQ(card.length, 8 + 6 * card.entries.size());
        entries.insert(entries.end(), card.entries.begin(), card.entries.end());
      }
      EXPECT_EQ(r.cards[c0].number, n);
      EXPECT_EQ(r.cards[c0].trucks, b.trucks);
      ASSERT_EQ(static_cast<int>(entries.size()), NENT);
      if (per_case >= 2) {
        EXPECT_EQ(r.cards[c0 + 1].entries.size(), std::min<std::size_t>(11, static_cast<std::size_t>(NENT - 12)));
      }

      // Beams and faces merged by position, a face first on a tie.
      std::size_t f = 0;
      std::size_t e = 0;
      for (int j = 1; j <= d.NBEAM; ++j) {
        while (f < g.faces.size() && g.faces[f] <= g.beams[static_cast<std::size_t>(j - 1)]) {
          EXPECT_EQ(entries[e], 0) << "face " << f + 1;
          ++f;
          ++e;
        }
        std::string printed = b.load[static_cast<std::size_t>(j - 1)];
        printed.erase(std::remove(printed.begin(), printed.end(), '.'), printed.end());
        const int thousandths = std::stoi(printed);
        EXPECT_LE(std::abs(entries[e] - thousandths), 1) << "beam " << j << " load " << b.load[static_cast<std::size_t>(j - 1)];
        ++e;
      }
      for (; e < entries.size(); ++e) EXPECT_EQ(entries[e], 0) << "trailing face entry " << e + 1;

      // The drawn wheel lines, when all of them are inside the diagram.
      if (static_cast<int>(b.wheel_cols.size()) != 2 * b.trucks) continue;
      std::vector<int> w = b.wheel_cols;  // column = position + 2 for whole positions
      for (std::size_t i = 0; i + 1 < w.size(); i += 2) {
        EXPECT_EQ(w[i + 1] - w[i], 6) << "truck " << i / 2 + 1;
        if (i + 2 < w.size()) {
          EXPECT_GE(w[i + 2] - w[i + 1], 4) << "gap after truck " << i / 2 + 1;
        }
      }
      const int left_curb = static_cast<int>(d.X1) + 2;
      const int right_curb = static_cast<int>(d.WIDTH - d.X2) + 2;
      const bool lane_or_curb_case = n <= 2 * lane || (NTMAX >= 2 && n > N - (NTMAX - 1));
      if (NTMAX >= 1 && lane_or_curb_case) {
        EXPECT_GE(w.front(), left_curb);
        EXPECT_LE(w.back(), right_curb);
        if (n <= lane) {
          EXPECT_EQ(w.front(), left_curb);
        } else if (n <= 2 * lane) {
          EXPECT_EQ(w.back(), right_curb);
        }
        if (n > 2 * lane) {
          EXPECT_EQ(w.front(), left_curb);
          EXPECT_EQ(w.back(), right_curb);
        }
      }
      // Every wheel line between the outer beams: the beams carry all of them.
      const int first_beam = static_cast<int>(g.beams.front()) + 2;
      const int last_beam = static_cast<int>(g.beams.back()) + 2;
      if (w.front() >= first_beam && w.back() <= last_beam && last_beam <= kDiagramColumns) {
        double sum = 0;
        for (const std::string& fr : b.frac) sum += std::stod(fr);
        EXPECT_NEAR(sum, 2 * b.trucks, 5e-5 * d.NBEAM + 1e-9);
      }
    }
  }
  EXPECT_GT(with_cases, 100);  // the sweep is not just refusals
}

}  // namespace
}  // namespace pierlive
