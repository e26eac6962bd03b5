// Two bearing lines on one cap (--ahead): the ahead span's deck is read with
// the back deck's reader and must stand on its cross-section, columns and
// skew; each line's live loads and dead loads are given by the command line;
// the report stays the back deck's.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/program.hpp"
#include "outputs/csv_export.hpp"
#include "outputs/design/design_table.hpp"
#include "outputs/json_export.hpp"
#include "outputs/lrfd/lrfd_table.hpp"
#include "program_runner.hpp"

using namespace pierlive;
using namespace pierlive::testing_support;
using nlohmann::json;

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
// The ahead deck of the data-file tests: four beams at 5, 15, 25, 35 and
// FORCE 20 on two-lane's cross-section and columns.
const std::string kAheadDeck = deck("40.0002.0002.00020.00 420.000 0 23.000  0", "5.0 10.010.010.0");

// The lines of a text, and the rows of a CSV by their first field.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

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

// Every data file and table of a pier with two lines names them; those of a
// pier with one are as they have always been. The ahead loads are checked
// against the statics lever rule worked by hand on the ahead beams at 5, 15,
// 25, 35 (spacing 10) with FORCE 20: a wheel line between two beams gives
// each the share of its distance to the other; one 3 ft left of beam 1 gives
// it 1 + 3/10 and beam 2 -3/10.
TEST_F(TwoLinesEndToEnd, DataFilesAndTablesNameBothLines) {
  put_example("two-lane.deck");
  put("ahead.deck", kAheadDeck);
  const Result two = run("", {"--cap", "--ahead", "ahead.deck", "--json", "two.json", "--csv", "two.csv",
                              "two-lane.deck", "two.rpt"});
  ASSERT_EQ(two.status, 0) << two.err;
  const json doc = json::parse(get("two.json"));
  ASSERT_TRUE(doc.contains("lines"));
  const json& lines = doc["lines"];
  EXPECT_EQ(lines["back"]["beams"], 5);
  EXPECT_EQ(lines["back"]["positions"], json({4, 12, 20, 28, 36}));
  EXPECT_EQ(lines["back"]["force"], 16);
  EXPECT_EQ(lines["ahead"]["beams"], 4);
  EXPECT_EQ(lines["ahead"]["positions"], json({5, 15, 25, 35}));
  EXPECT_EQ(lines["ahead"]["force"], 20);
  EXPECT_FALSE(lines["ahead"].contains("lane_reactions")) << "no LRFD loading asked for";
  EXPECT_FALSE(lines["ahead"].contains("dc")) << "no design forces asked for";

  // The cap names each beam's line; R1 on knife edges at 10 and 30 takes
  // (30 - x) / 20 of a unit load at x, at the ahead beams 1.25, 0.75, 0.25,
  // -0.25; its largest, three trucks from the left curb (wheel lines 2 ...
  // 28), loads the ahead line 46, 34, 34, 6 (fractions below, times 20).
  const json& cap = doc["cap"];
  EXPECT_EQ(cap["model"]["ahead_beam_positions"], json({5, 15, 25, 35}));
  for (const json& section : cap["sections"]) {
    const std::string name = section["action"];
    const bool ahead = name.starts_with("M@A") || name.starts_with("A");
    const bool back = name.starts_with("M@B") || name.starts_with("P");
    EXPECT_EQ(section.contains("line"), ahead || back) << name;
    if (ahead || back) {
      EXPECT_EQ(section["line"], ahead ? "ahead" : "back") << name;
    }
  }
  EXPECT_EQ(cap["influence"][0]["action"], "R1");
  EXPECT_EQ(cap["influence"][0]["per_unit_load_at_ahead_beam"], json({1.25, 0.75, 0.25, -0.25}));
  EXPECT_EQ(cap["governing"]["actions"][0]["largest"]["ahead_p_loads"], json({46, 34, 34, 6}));

  // Loads on the ahead line by hand, as (wheel lines) -> fractions:
  // family case 1 at 2, 8: beam 1 1.3 + 0.7, beam 2 -0.3 + 0.3;
  // a cap case at 10, 16, 20, 26: 0.5 | 0.5 + 0.9 + 0.5 | 0.1 + 0.5 + 0.9 | 0.1.
  // three trucks at 2 ... 28: 1.3 + 0.7 + 0.3 | -0.3 + 0.3 + 0.7 + 0.7 + 0.3 |
  // 0.3 + 0.7 + 0.7 | 0.3;
  const std::map<std::vector<double>, std::vector<double>> by_hand = {
      {{2, 8}, {2, 0, 0, 0}},
      {{2, 8, 12, 18, 22, 28}, {2.3, 1.7, 1.7, 0.3}},
      {{10, 16, 20, 26}, {0.5, 1.9, 1.5, 0.1}},
  };
  std::map<std::vector<double>, int> seen;  // wheel lines -> the case found with them
  int further = 0;
  for (const json& c : doc["cases"]) {
    SCOPED_TRACE(c["case"].dump());
    ASSERT_TRUE(c.contains("ahead_p_loads"));
    const std::vector<double> wheels = c["wheel_lines"];
    const std::vector<double> f = c["ahead_fractions"];
    const std::vector<double> p = c["ahead_p_loads"];
    ASSERT_EQ(f.size(), 4u);
    ASSERT_EQ(p.size(), 4u);
    // The statics rule gives every wheel line whole to the line.
    double sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      sum += f[i];
      EXPECT_NEAR(p[i], 20 * f[i], 1e-4);
    }
    EXPECT_NEAR(sum, static_cast<double>(wheels.size()), 1e-5);
    if (c["loading"] != "families") {
      ++further;
      // The cards of a further case carry both lines' loads, in thousandths.
      double loads = 0, entries = 0;
      for (double x : c["p_loads"]) loads += x;
      for (double x : p) loads += x;
      for (double e : c["card_entries"]) entries += e;
      EXPECT_NEAR(entries, 1000 * loads, 2.0);
    }
    const auto hand = by_hand.find(wheels);
    if (hand == by_hand.end() || seen.count(wheels) > 0) continue;
    seen[wheels] = c["case"];
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(f[i], hand->second[i], 1e-6);
      EXPECT_NEAR(p[i], 20 * hand->second[i], 1e-5);
    }
  }
  EXPECT_GT(further, 0);
  ASSERT_EQ(seen.size(), by_hand.size()) << "a placement worked by hand is not among the cases";

  // The CSV: a column `line`, each case's back rows then its ahead rows.
  const std::vector<std::string> csv = lines_of(get("two.csv"));
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv[0], std::string(pierlive::kCsvHeader) + ",line");
  const std::string cap_case = std::to_string(seen.at({10, 16, 20, 26}));
  std::vector<std::string> rows;
  for (const std::string& row : csv) {
    if (row.rfind(cap_case + ",", 0) == 0) rows.push_back(row);
  }
  const std::vector<std::string> want_ahead = {
      cap_case + ",cap,2,1,5,0.5,10,true,1,statics,cap,false,0,,ahead",
      cap_case + ",cap,2,2,15,1.9,38,true,1,statics,cap,false,0,,ahead",
      cap_case + ",cap,2,3,25,1.5,30,true,1,statics,cap,false,0,,ahead",
      cap_case + ",cap,2,4,35,0.1,2,true,1,statics,cap,false,0,,ahead",
  };
  ASSERT_EQ(rows.size(), 9u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(rows[i].ends_with(",back")) << rows[i];
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 5, rows.end()), want_ahead);
  // Family case 1 has its ahead rows too, with no report P-load.
  EXPECT_NE(get("two.csv").find("\r\n1,left-curb,1,1,5,2,40,true,1,statics,families,false,0,,ahead\r\n"),
            std::string::npos);

  // The cap table names the lines. R1 on knife edges at 10 and 30 is
  // sum P (30 - x) / 20; family case 3 (wheel lines 2 ... 28) loads the
  // back line 28, 24, 24, 20 at 4 .. 28 (72) and the ahead line 46, 34,
  // 34, 6 at 5 .. 35 (57.5 + 25.5 + 8.5 - 1.5 = 90): 162.
  EXPECT_NE(two.out.find("\n BEARING LINES: BACK 5 BEAMS AT 4, 12, 20, 28, 36, FORCE 16.000; "
                         "AHEAD 4 BEAMS AT 5, 15, 25, 35, FORCE 20.000\n"
                         " BY LINE: M@B<i> UNDER AND P<i> AT BEAM i OF THE BACK LINE; "
                         "M@A<i> UNDER AND A<i> AT BEAM i OF THE AHEAD LINE\n"),
            std::string::npos)
      << two.out;
  EXPECT_NE(two.out.find("\n R1       LARGEST      162.000  3 11 "), std::string::npos) << two.out;

  // One line: nothing of the above in any file or table, with every
  // analysis that names the lines on a pier with two.
  const Result one = run("", {"--cap", "--lrfd", "--truck", "66.4", "--lane", "64", "--design", "--dc", "103.11",
                              "--cap-section", "3.5,3.5", "--resistance", "--concrete", "4", "--top-bars", "8#10", "--bottom-bars", "9#9",
                              "--stirrups", "2#5@6", "--json", "one.json", "--csv", "one.csv", "two-lane.deck",
                              "one.rpt"});
  ASSERT_EQ(one.status, 0) << one.err;
  const std::string one_json = get("one.json"), one_csv = get("one.csv");
  EXPECT_FALSE(json::parse(one_json).contains("lines"));
  EXPECT_EQ(one_json.find("ahead"), std::string::npos);
  EXPECT_EQ(lines_of(one_csv)[0], pierlive::kCsvHeader);
  EXPECT_EQ(one_csv.find("back"), std::string::npos);
  for (const char* text : {"BEARING LINES", "BY LINE", "BACK / AHEAD", "LINE'S BEAMS", "back line"}) {
    EXPECT_EQ(one.out.find(text), std::string::npos) << text;
  }
}

// The LRFD and design tables and the JSON's lines give each line its own
// loads: the lane reactions of each loading and each line's dead loads,
// not swapped and not summed.
TEST(TwoLinesOutputs, EachLineKeepsItsOwnLoads) {
  auto results = std::make_unique<pierlive::RunResults>();
  auto ahead = std::make_unique<pierlive::RunResults>();
  std::string report;
  std::ifstream in(std::string(PIERLIVE_SOURCE_DIR) + "/examples/two-lane.deck", std::ios::binary);
  const std::string back_deck{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(pierlive::run_in_memory(back_deck, report, {}, {}, *results).status, 0);
  ASSERT_EQ(pierlive::run_in_memory(kAheadDeck, report, {}, {}, *ahead).status, 0);
  results->has_ahead = true;
  results->ahead = ahead->deck;
  results->ahead_beams = ahead->table.BEAMX;

  pierlive::FindingsRequest q;
  q.cap = true;
  q.lrfd.on = true;
  q.lrfd.given = pierlive::LrfdLoads{66.4, 64.0, 0.33};
  q.design = pierlive::standard_design_request();
  q.design.on = true;
  q.design.dc.count = 1;
  q.design.dc.value(1) = 50;
  q.design.dc_ahead.count = 4;
  for (int i = 1; i <= 4; ++i) q.design.dc_ahead.value(i) = 50 + i;
  q.design.dw_ahead.count = 1;
  q.design.dw_ahead.value(1) = 4.5;
  auto findings = std::make_unique<pierlive::Findings>();
  pierlive::make_findings(*results, q, *findings);

  std::string text;
  pierlive::append_run_json(text, *results, *findings);
  const json lines = json::parse(text)["lines"];
  EXPECT_EQ(lines["back"]["lane_reactions"],
            json::parse(R"([{"loading": "given", "truck": 66.4, "lane": 64}])"));
  ASSERT_EQ(lines["ahead"]["lane_reactions"].size(), 1u);
  EXPECT_EQ(lines["ahead"]["lane_reactions"][0]["loading"], "given");
  EXPECT_EQ(lines["back"]["dc"], json({50, 50, 50, 50, 50}));
  EXPECT_EQ(lines["back"]["dw"], json::array());
  EXPECT_EQ(lines["ahead"]["dc"], json({51, 52, 53, 54}));
  EXPECT_EQ(lines["ahead"]["dw"], json({4.5, 4.5, 4.5, 4.5}));

  std::string lrfd;
  pierlive::append_lrfd_table(lrfd, *findings, results->table.NCASE);
  EXPECT_NE(lrfd.find("\n BEARING LINES: BACK 5 BEAMS AT 4, 12, 20, 28, 36, FORCE 16.000; "
                      "AHEAD 4 BEAMS AT 5, 15, 25, 35, FORCE 20.000\n REACTIONS PER LANE, BACK / AHEAD, LOADING GIVEN: "
                      "RT 66.400 / "),
            std::string::npos)
      << lrfd;
  std::string design;
  pierlive::append_design_table(design, findings->design, results->table.NCASE);
  for (const char* line : {"\n BEARING LINES: BACK 5 BEAMS AT 4, 12, 20, 28, 36; AHEAD 4 BEAMS AT 5, 15, 25, 35\n",
                           "\n DC OF THE BACK LINE'S BEAMS: 50 KIPS AT EVERY BEAM\n",
                           "\n DC OF THE AHEAD LINE'S BEAMS: 51 52 53 54 KIPS AT BEAMS 1 TO 4\n",
                           "\n DW OF THE BACK LINE'S BEAMS: NONE\n",
                           "\n DW OF THE AHEAD LINE'S BEAMS: 4.5 KIPS AT EVERY BEAM\n"}) {
    EXPECT_NE(design.find(line), std::string::npos) << line << design;
  }
}

}  // namespace
