// The AASHTO LRFD loading as a user runs it, on examples/two-lane.deck
// (curbs 2 and 38, beams at 4, 12, 20, 28, 36, columns at 10 and 30),
// against values worked by hand: W = 1.33 x 66.40 / 2 = 44.156 kips on each
// wheel line, q = 6.4 kips per foot; P1 = 1.2 (1.25 W + 6.25 q) = 114.234
// (one lane against the left curb), P2 = 1.75 W + 8 q = 128.473 (two lanes),
// R1 = 3.4 W + 17 q = 258.930 (two lanes at 2 and 14; a beam at x adds
// (30 - x)/20 to the left column). From two simple 100-ft spans the 90%
// two-truck loading governs R1: W = 0.9 x 87.84 x 1.33 / 2, q = 5.76,
// R1 = 276.666.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.hpp"

using namespace pierlive::testing_support;

namespace {

class LrfdEndToEnd : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    put_example(kDeck);
  }
  static constexpr const char* kDeck = "two-lane.deck";
};

std::size_t count_lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The table's line of an action's largest value: "R1  LARGEST  258.930 ...".
std::string largest_line(const std::string& table, const std::string& action) {
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name, extreme;
    if (words >> name >> extreme && name == action && extreme == "LARGEST") return line;
  }
  return {};
}

TEST_F(LrfdEndToEnd, ExtremesCasesAndReportOnTheTwoLaneDeck) {
  const std::string report = mask_clock(expected_report("two-lane"));
  Result r = run("", {"--lrfd", "--truck", "66.40", "--lane", "64.0", "--json", "d.json", "--csv", "d.csv", "--cards",
                      "c.txt", kDeck, "r.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(mask_clock(get("r.rpt")), report);
  EXPECT_NE(r.out.find("RT 66.400, RL 64.000 KIPS PER LANE (AS GIVEN), IM 0.33"), std::string::npos) << r.out;
  for (const auto& [action, value] : std::vector<std::pair<std::string, std::string>>{
           {"P1", "114.234"}, {"P2", "128.473"}, {"R1", "258.930"}}) {
    EXPECT_NE(largest_line(r.out, action).find(" " + value + " "), std::string::npos) << action << "\n" << r.out;
  }

  const nlohmann::json doc = nlohmann::json::parse(get("d.json"));
  const nlohmann::json& lrfd = doc["lrfd"];
  EXPECT_EQ(lrfd["inputs"]["loadings"][0]["truck"], 66.4);
  EXPECT_EQ(lrfd["lanes"]["count"], 3);
  EXPECT_NEAR(lrfd["actions"]["P1"]["largest"]["value"].get<double>(), 114.234, 5e-4);
  EXPECT_NEAR(lrfd["actions"]["P2"]["largest"]["value"].get<double>(), 128.473, 5e-4);
  const nlohmann::json& r1 = lrfd["actions"]["R1"]["largest"];
  EXPECT_NEAR(r1["value"].get<double>(), 258.930, 5e-4);
  EXPECT_EQ(r1["lanes_loaded"], 2);
  EXPECT_EQ(r1["placement"]["loaded_left"], (std::vector<double>{2, 14}));
  EXPECT_EQ(r1["placement"]["wheel_lines"], (std::vector<double>{4, 10, 16, 22}));
  // The families' largest R1 on the run's basis, the statics rule: three
  // trucks from the left curb (wheel lines 2, 8, 12, 18, 22, 28 of 16 kips),
  // fractions 1.75, 1.5, 1.5, 1.25, 0 (the wheel line 2 ft beyond beam 1
  // gives it 1.25 and beam 2 -0.25):
  // 16 (1.75 x 1.3 + 1.5 x 0.9 + 1.5 x 0.5 + 1.25 x 0.1) = 72.
  EXPECT_NEAR(r1["families"].get<double>(), 72, 5e-4);

  // R1's placement is a case of family "lrfd" in the JSON, the CSV and the
  // card file, whose loads give R1 again.
  const int c = r1["case"];
  const nlohmann::json& kase = doc["cases"][c - 1];
  EXPECT_EQ(kase["family_name"], "lrfd");
  EXPECT_EQ(kase["feasible"], true);
  const std::vector<double> p = kase["p_loads"];
  const std::vector<double> x{4, 12, 20, 28, 36};
  double reaction = 0;
  for (std::size_t b = 0; b < 5; ++b) reaction += (30 - x[b]) / 20 * p[b];
  EXPECT_NEAR(reaction, 258.930, 2e-3);
  // Entries: beams and the zero faces of the columns (8.5 to 11.5, 28.5 to 31.5).
  const std::vector<int> entries{95195, 0, 0, 93595, 98395, 17439, 0, 0, 0};
  EXPECT_EQ(kase["card_entries"], entries);
  EXPECT_NE(get("c.txt").find("61LL" + std::to_string(c) + " 2 95195     0     0 93595 98395 17439     0     0     0\r\n"),
            std::string::npos)
      << get("c.txt");
  EXPECT_NE(get("d.csv").find("\r\n" + std::to_string(c) + ",lrfd,2,3,20,"), std::string::npos);
  // Its loads carry the presence factor of two lanes (1) and IM 0.33.
  EXPECT_NE(get("d.csv").find(",98.395,true,1,statics,lrfd,true,0.33,\r\n"), std::string::npos);

  // From the spans: the reactions of one lane alone, then the envelope of
  // the design loading and the 90% two-truck loading, which governs R1.
  Result spans = run("", {"--spans", "100,100"});
  ASSERT_EQ(spans.status, 0) << spans.err;
  for (const char* v : {" 66.400\n", " 49.000\n", " 64.000\n", " 87.840\n", " 79.056\n"}) {
    EXPECT_NE(spans.out.find(v), std::string::npos) << v << spans.out;
  }
  Result env = run("", {"--force", "--lrfd", "--spans", "100,100", "--json", "d.json", kDeck, "r.rpt"});
  ASSERT_EQ(env.status, 0) << env.err;
  EXPECT_EQ(mask_clock(get("r.rpt")), report);
  EXPECT_NE(largest_line(env.out, "R1").find(" 276.666      2  two-trucks"), std::string::npos) << env.out;
  const nlohmann::json from_spans = nlohmann::json::parse(get("d.json"))["lrfd"];
  EXPECT_EQ(from_spans["inputs"]["spans"]["reactions"]["two_trucks"], 87.84);
  EXPECT_NEAR(from_spans["actions"]["R1"]["largest"]["value"].get<double>(), 276.666, 5e-4);
  EXPECT_EQ(from_spans["actions"]["R1"]["largest"]["loading"], "two-trucks");
}

TEST_F(LrfdEndToEnd, BadLoadsOrSpansAreUsageErrors) {
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--lrfd", "--truck", "0", "--lane", "64"},
           {"--lrfd", "--truck", "-66.4", "--lane", "64"},
           {"--lrfd", "--truck", "nan", "--lane", "64"},
           {"--lrfd", "--truck", "inf", "--lane", "64"},
           {"--lrfd", "--truck", "x", "--lane", "64"},
           {"--lrfd", "--truck", "66.4"},                    // no lane load
           {"--lrfd"},                                       // no loads at all
           {"--lrfd", "--truck", "66.4", "--lane", "64", "--spans", "100,100"},  // both
           {"--lrfd", "--truck", "66.4", "--lane", "64", "--im", "-0.1"},
           {"--lrfd", "--spans", "100"},
           {"--lrfd", "--spans", "100,0"},
           {"--lrfd", "--spans", "100,-5"},
           {"--lrfd", "--spans", "100,1e999"},
           {"--lrfd", "--spans", "a,b"},
           {"--truck", "66.4", "--lane", "64"},              // without --lrfd
           {"--spans", "100,100"},                           // with a run but without --lrfd
       }) {
    expect_usage_error(bad, kDeck);
  }
}

// Every numeric option has one number form, the deck's without implied
// decimals, and its bounds, checked on the value as the run uses it (single
// precision): one line names the option, its text and the bound or form.
TEST_F(LrfdEndToEnd, OptionNumbersOutsideTheirFormOrBoundsAreRefused) {
  const std::string form = "is not a number: digits with an optional point and exponent";
  const std::string loads = "above 0 and at most 10000 kips";
  const std::string spans = "above 0 and at most 5000 ft";
  const std::string im = "from 0 to 1 (IM is a fraction: 0.33 for 33%)";
  struct Bad {
    std::vector<std::string> args;
    std::vector<std::string> says;
  };
  const std::vector<std::string> lane{"--lane", "64"};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.begin(), "--lrfd");
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  for (const Bad& bad : std::vector<Bad>{
           {with({"--truck", "1e308"}, lane), {"--truck 1e308 ", loads}},
           {with({"--truck", "3e38", "--lane", "3e38"}, {}), {"--truck 3e38 ", loads}},
           {with({"--truck", "66.4", "--lane", "10000.5"}, {}), {"--lane 10000.5 ", loads}},
           {with({"--truck", "1e-46"}, lane), {"--truck 1e-46 ", loads}},  // 0 in single precision
           {with({"--truck", "66.4", "--im", "1e308"}, lane), {"--im 1e308 ", im}},
           {with({"--truck", "66.4", "--im", "33"}, lane), {"--im 33 ", im}},
           {with({"--truck", "66.4", "--im", "-0.1"}, lane), {"--im -0.1 ", im}},
           {with({"--truck", "66.4", "--im", ""}, lane), {"--im \"\" ", form}},
           {with({"--truck", " 5"}, lane), {"--truck \" 5\" ", form}},
           {with({"--truck", "0x1p3"}, lane), {"--truck 0x1p3 ", form}},
           {with({"--truck", "0x10"}, lane), {"--truck 0x10 ", form}},
           {with({"--truck", "inf"}, lane), {"--truck inf ", form}},
           {with({"--truck", "66.4", "--lane", "6.4E"}, {}), {"--lane 6.4E ", form}},
           {with({"--spans", "1e308,100", "--continuous"}, {}), {"--spans 1e308 ", spans}},
           {with({"--spans", "1e-308,1e-308", "--continuous"}, {}), {"--spans 1e-308 ", spans}},
           {with({"--spans", "100, 100"}, {}), {"--spans \" 100\" ", form}},
           // Spans within their bounds whose reactions are not: a pier next
           // to the end support of a continuous beam takes a lever of 1e-30.
           {with({"--spans", "1e-30,5000", "--continuous"}, {}), {"--spans 1e-30,5000 ", loads}},
           {{"--presence", " 1.2"}, {"--presence", "positive factors"}},
           {{"--presence", "0x1p0"}, {"--presence", "positive factors"}},
       }) {
    expect_usage_error(bad.args, kDeck, bad.says);
  }
  // Alone, the reactions of one lane: the same bounds.
  expect_usage_error({"--spans", "1e308,100", "--continuous"}, "", {"--spans 1e308 ", spans});
  expect_usage_error({"--spans", "1e-308,1e-308", "--continuous"}, "", {"--spans 1e-308 ", spans});
  expect_usage_error({"--spans", "1e-30,5000", "--continuous"}, "", {"--spans 1e-30,5000 ", loads});
  // The bounds themselves are taken; a leading + and a D exponent are the
  // deck's form. Loads at the bounds are too large for the LRFD cases' card
  // entries: the run warns of each and ends with 65, as any card too wide does.
  struct Good {
    std::vector<std::string> args;
    std::string err;  // the last warning
    int status;
  };
  for (const Good& good : std::vector<Good>{
           {{"--lrfd", "--truck", "10000", "--lane", "+10000", "--im", "1"},
            "pierlive: warning: --im 1 is above 0.75: IM is a fraction: 0.33 for 33%\n", 65},
           {{"--lrfd", "--truck", "664D-1", "--lane", "64", "--im", "0"}, "", 0},
           {{"--lrfd", "--spans", "5000,5000", "--continuous"}, " more card entries do not fit their 6 columns\n", 65}}) {
    std::vector<std::string> args{"--force"};
    args.insert(args.end(), good.args.begin(), good.args.end());
    args.insert(args.end(), {kDeck, "r.rpt"});
    const Result r = run("", args);
    EXPECT_EQ(r.status, good.status) << testing::PrintToString(good.args) << r.err;
    EXPECT_TRUE(r.err.ends_with(good.err)) << testing::PrintToString(good.args) << r.err;
  }
}

// Within the bounds, a wheel-line load of 1e-40 x 1.33 / 2 beside a lane
// load of 10000 kips makes an LRFD case's fraction (its P-load over the
// wheel-line load) pass the single-precision range. No file is written and
// the run is refused in one line; the old report stays.
TEST_F(LrfdEndToEnd, AResultBeyondSinglePrecisionIsRefusedBeforeWriting) {
  put("r.rpt", "old report\n");
  const Result r = run("", {"--force", "--lrfd", "--truck", "1e-40", "--lane", "10000", "--json", "d.json", "--csv",
                            "d.csv", kDeck, "r.rpt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with("pierlive: case 14 (lrfd) has a fraction or P-load beyond the range of single "
                                "precision (a fraction is the P-load over the wheel-line load, (1 + IM) RT / 2); "
                                "nothing written\n"))
      << r.err;
  EXPECT_EQ(count_lines(r.err), 1u);
  EXPECT_EQ(get("r.rpt"), "old report\n");
  EXPECT_FALSE(fs::exists(path("d.json")));
  EXPECT_FALSE(fs::exists(path("d.csv")));
}

}  // namespace
