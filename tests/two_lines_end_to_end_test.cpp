// Two bearing lines on one cap (--ahead): the ahead span's deck is read with
// the back deck's reader and must stand on its cross-section, columns and
// skew; each line's live loads and dead loads are given by the command line;
// the report stays the back deck's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "program_runner.hpp"

using namespace pierlive;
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

// Each line's loads as the command line gives them: the back line's in
// `given` and the design's dc and dw, the ahead line's beside them; an ahead
// line without live load (0, or what single precision takes to 0, never
// -0), and the lane-load warning for each line's value that is not 0.
TEST(TwoLinesCommandLine, EachLinesLoadsAsGiven) {
  struct Row {
    std::vector<std::string_view> args;
    bool two_lines;
    double truck, lane, truck_ahead, lane_ahead, impact;
    std::vector<std::string> warnings;  // each in one warning, in order
  };
  const std::vector<Row> rows{
      {{"--lrfd", "--truck", "66.4", "--lane", "64"}, false, 66.4, 64, 0, 0, 0.33, {}},
      {{"--ahead", "a.deck", "--lrfd", "--truck", "66.4,0", "--lane", "64,0"}, true, 66.4, 64, 0, 0, 0.33, {}},
      {{"--ahead", "a.deck", "--lrfd", "--truck", "33.2,33.2", "--lane", "32,32", "--im", "0.2"},
       true, 33.2, 32, 33.2, 32, 0.2, {}},
      {{"--ahead", "a.deck", "--lrfd", "--truck", "33.2,-0", "--lane", "32,1e-46"}, true, 33.2, 32, 0, 0, 0.33, {}},
      {{"--ahead", "a.deck", "--lrfd", "--truck", "30,40", "--lane", "64,3"}, true, 30, 64, 40, 3, 0.33,
       {"--lane RLa 3 is below 5 kips"}},
      {{"--ahead", "a.deck", "--lrfd", "--truck", "30,40", "--lane", "4,0"}, true, 30, 4, 40, 0, 0.33,
       {"--lane RLb 4 is below 5 kips"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string_view> args = row.args;
    args.insert(args.end(), {"d.deck", "r.rpt"});
    SCOPED_TRACE(testing::PrintToString(args));
    const Command c = parse_command_line(args);
    ASSERT_EQ(c.kind, Command::Kind::Run) << c.problem;
    const LrfdRequest& q = c.outputs.lrfd;
    EXPECT_EQ(q.two_lines, row.two_lines);
    EXPECT_EQ(q.given.truck, row.truck);
    EXPECT_EQ(q.given.lane, row.lane);
    EXPECT_EQ(q.given_ahead.truck, row.truck_ahead);
    EXPECT_EQ(q.given_ahead.lane, row.lane_ahead);
    EXPECT_FALSE(std::signbit(q.given_ahead.truck) || std::signbit(q.given_ahead.lane));
    EXPECT_EQ(q.given.impact, row.impact);
    EXPECT_EQ(q.given_ahead.impact, row.impact);
    const auto warnings = c.outputs.option_warnings.all();
    ASSERT_EQ(warnings.size(), row.warnings.size());
    for (std::size_t k = 0; k < warnings.size(); ++k) {
      EXPECT_NE(warnings[k].find(row.warnings[k]), std::string::npos) << warnings[k];
    }
  }
  // From the spans, each line's part; the dead loads of the ahead line's
  // beams, one for all or one per beam.
  const std::vector<std::string_view> spans{"--ahead", "a.deck", "--lrfd", "--spans", "100,120", "--design",
                                            "--dc", "50", "--dc-ahead", "53.11", "--dw-ahead", "1,2,3,4",
                                            "d.deck", "r.rpt"};
  const Command c = parse_command_line(spans);
  ASSERT_EQ(c.kind, Command::Kind::Run) << c.problem;
  const LrfdRequest& q = c.outputs.lrfd;
  EXPECT_TRUE(q.two_lines && q.from_spans);
  EXPECT_EQ(q.lines.total.truck, q.reactions.truck);
  EXPECT_NEAR(q.lines.back.lane, 32.0, 1e-9);
  EXPECT_NEAR(q.lines.ahead.lane, 38.4, 1e-9);
  const DesignRequest& d = c.outputs.design;
  EXPECT_EQ(d.dc.count, 1);
  EXPECT_EQ(d.dc_ahead.count, 1);
  EXPECT_EQ(d.dc_ahead.at(3), 53.11);
  EXPECT_EQ(d.dw_ahead.count, 4);
  EXPECT_EQ(d.dw_ahead.at(4), 4.0);
  EXPECT_EQ(d.dw.count, 0);
  DesignRequest ahead_only;
  ahead_only.dw_ahead.count = 1;
  EXPECT_TRUE(ahead_only.any_dead_load());
}

// Each line's loads said wrongly: status 2, one line naming the option,
// the usage, nothing written. Those that need the decks' beams are refused
// as soon as the decks are read (the back deck two-lane's five beams at 4
// to 36; the ahead deck's four at 3, 14, 25 and 36).
TEST_F(TwoLinesEndToEnd, EachLinesLoadsSaidWronglyAreUsageErrors) {
  put_example("two-lane.deck");
  put("ahead.deck", deck("40.0002.0002.00020.00 416.000 0 23.000  0", "3.0 11.0 11.0 11.0"));
  const std::vector<std::string> ahead{"--ahead", "ahead.deck"};
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> lrfd = with(ahead, {"--lrfd", "--truck", "66.4,0", "--lane", "64,0"});
  const std::vector<std::string> design = with(lrfd, {"--design"});
  const std::string per_line = "the reaction of each line per lane";
  for (const auto& [args, says] : std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
           {{"--lrfd", "--truck", "66.4,0", "--lane", "64"}, {"--truck takes one RT", "--ahead"}},
           {{"--lrfd", "--truck", "66.4", "--lane", "64,0"}, {"--lane takes one RL", "--ahead"}},
           {with(ahead, {"--lrfd", "--truck", "66.4", "--lane", "64,0"}), {"--truck with --ahead takes RTb,RTa", per_line}},
           {with(ahead, {"--lrfd", "--truck", "66.4,0", "--lane", "64"}), {"--lane with --ahead takes RLb,RLa", per_line}},
           {with(ahead, {"--lrfd", "--truck", "66.4,0,0", "--lane", "64,0"}), {"--truck with --ahead", per_line}},
           {with(ahead, {"--lrfd", "--truck", "0,66.4", "--lane", "64,0"}), {"--truck RTb 0 ", "above 0"}},
           {with(ahead, {"--lrfd", "--truck", "66.4,-1", "--lane", "64,0"}), {"--truck RTa -1 ", "from 0 to 10000"}},
           {with(ahead, {"--lrfd", "--truck", "66.4,0", "--lane", "64,1e5"}), {"--lane RLa 1e5 ", "bounds"}},
           {with(ahead, {"--lrfd", "--truck", "66.4,0", "--lane", "64,"}), {"--lane RLa \"\" ", "not a number"}},
           {with(ahead, {"--lrfd", "--truck", "66.4,x", "--lane", "64,0"}), {"--truck RTa x ", "not a number"}},
           {with(lrfd, {"--dc-ahead", "50"}), {"--dc-ahead", "go with --design"}},
           {{"--lrfd", "--truck", "66.4", "--lane", "64", "--design", "--dw-ahead", "5"}, {"--dw-ahead needs --ahead"}},
           {with(design, {"--dc-ahead", "-1"}), {"--dc-ahead"}},
           {with(ahead, {"--spans", "100,120"}), {"--spans stands alone"}},
       }) {
    expect_usage_error(args, "two-lane.deck", says);
  }
  // Against the decks: the ahead line's count of loads is its own, and the
  // cap's ends hold the beams of both lines.
  for (const auto& [args, says] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {with(design, {"--dc-ahead", "1,2,3,4,5"}), "--dc-ahead gives 5 loads and the ahead deck has 4 beams"},
           {with(design, {"--dw-ahead", "1,2,3"}), "--dw-ahead gives 3 loads and the ahead deck has 4 beams"},
           {with(design, {"--cap-section", "3.5,3.5", "--cap-ends", "3.5,36"}), "from 3.000 ft or less"},
       }) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Result r = run("", with(args, {"--json", "d.json", "two-lane.deck", "r.rpt"}));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("r.rpt")));
    EXPECT_FALSE(fs::exists(path("d.json")));
  }
  // Put right, the run goes on; a configuration file takes the same keys.
  put("two.toml", "names = [\"two-lane.deck\", \"r.rpt\"]\nahead = \"ahead.deck\"\nlrfd = true\n"
                  "truck = \"66.4,0\"\nlane = \"64,0\"\ndesign = true\ndc-ahead = \"1,2,3,4\"\n"
                  "dw-ahead = \"9.92\"\ncap-section = \"3.5,3.5\"\ncap-ends = \"3,36\"\n");
  const Result r = run("", {"--config", "two.toml"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(mask_clock(get("r.rpt")), mask_clock(expected_report("two-lane")));
}

}  // namespace
