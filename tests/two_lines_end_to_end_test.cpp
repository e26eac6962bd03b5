// Two bearing lines on one cap (--ahead): the ahead span's deck is read with
// the back deck's reader and must stand on its cross-section, columns and
// skew; the report stays the back deck's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.hpp"

using namespace pierlive::testing_support;

namespace {

class TwoLinesEndToEnd : public EndToEnd {};

// The two-lane example's cards, card 2 and card 4 given: 40 ft wide, curb
// lines 2 ft in, centre line at 20, five beams at 4, 12, 20, 28, 36, two
// columns 3 ft wide at 10 and 30, no skew.
std::string deck(const std::string& card2, const std::string& card3 = "4.0 8.0 8.0 8.0 8.0",
                 const std::string& card4 = "10.0 20.0") {
  return "    0001SAMPLE TWO-LANE BRIDGE, 40 FT DECK, FIVE BEAMS\n" + card2 + "\n" + card3 + "\n" + card4 + "\n";
}
const std::string kCard2 = "40.0002.0002.00020.00 516.000 0 23.000  0";

TEST_F(TwoLinesEndToEnd, AheadDeckOffTheBackDecksSectionIsRefusedNamingTheField) {
  put_example("two-lane.deck");
  // Each differs from the back deck in one field the two lines share.
  for (const auto& [ahead, says] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {deck("41.0002.0002.00020.00 516.000 0 23.000  0"), {"WIDTH 41.000", "40.000"}},
           {deck("40.0002.5002.00020.00 516.000 0 23.000  0"), {"X1 2.500", "2.000"}},
           {deck("40.0002.0001.00020.00 516.000 0 23.000  0"), {"X2 1.000", "2.000"}},
           {deck("40.0002.0002.00021.00 516.000 0 23.000  0"), {"DISTANCE 21.000", "20.000"}},
           {deck("40.0002.0002.00020.00 516.000 0 33.000  0"), {"NCOL 3", " 2"}},
           {deck("40.0002.0002.00020.00 516.000 0 22.500  0"), {"COLWID 2.500", "3.000"}},
           {deck(kCard2, "4.0 8.0 8.0 8.0 8.0", "10.0 21.0"), {"XCOL(2) 21.000", "20.000"}},
           {deck("40.0002.0002.00020.00 516.000 0 23.000 15"), {"SKEW 15", " 0"}},
       }) {
    put("ahead.deck", ahead);
    expect_usage_error({"--ahead", "ahead.deck", "--cap", "--json", "c.json"}, "two-lane.deck", says);
    EXPECT_FALSE(fs::exists(path("c.json")));
  }
  // The ahead line loads the cap: without an analysis of it, it is refused.
  expect_usage_error({"--ahead", "two-lane.deck"}, "two-lane.deck", {"--ahead goes with --cap or --lrfd"});
  // An ahead deck that cannot be read is refused too, by its name.
  expect_usage_error({"--ahead", "none.deck", "--cap"}, "two-lane.deck", {"--ahead none.deck"});
  const std::string whole = deck(kCard2);
  put("short.deck", whole.substr(0, whole.find('\n', whole.find('\n') + 1) + 1));
  expect_usage_error({"--ahead", "short.deck", "--cap"}, "two-lane.deck", {"--ahead short.deck", "card 3"});
  // The ahead deck is read, never written: a report or data file named as
  // it is refused, with --force too, and the deck is kept as it was.
  put("ahead.deck", whole);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--force", "--cap", "--ahead", "ahead.deck", "two-lane.deck", "ahead.deck"},
        std::vector<std::string>{"--force", "--cap", "--ahead", "ahead.deck", "--json", "ahead.deck", "two-lane.deck",
                                 "r.rpt"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Result r = run("", args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is the ahead deck itself"), std::string::npos) << r.err;
    EXPECT_EQ(get("ahead.deck"), whole);
    EXPECT_FALSE(fs::exists(path("r.rpt")));
  }
}

TEST_F(TwoLinesEndToEnd, ReportStaysTheBackDecksWithAnyAheadDeck) {
  put_example("two-lane.deck");
  // Four beams at 5, 15, 25, 35 and another FORCE ahead; the width to the
  // printed digit.
  put("ahead.deck", deck("40.0002.0002.00020.00 420.000 0 23.000  0", "5.0 10.010.010.0"));
  const Result one = run("", {"--cap", "two-lane.deck", "one.rpt"});
  const Result two = run("", {"--ahead", "ahead.deck", "--cap", "two-lane.deck", "two.rpt"});
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(mask_clock(get("two.rpt")), mask_clock(get("one.rpt")));
  EXPECT_EQ(mask_clock(get("two.rpt")), mask_clock(expected_report("two-lane")));
  EXPECT_EQ(two.err, "");
}

}  // namespace
