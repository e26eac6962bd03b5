// The pier cap as a user asks for it (--cap): the table, the JSON's "cap",
// the placements beyond the families as further cases in every data file,
// and the report untouched; and the cap envelope over the feasible cases
// only.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "program_runner.hpp"

using namespace pierlive::testing_support;
using nlohmann::json;

namespace {

class CapEndToEnd : public EndToEnd {};

const json& action_named(const json& list, const std::string& name) {
  for (const json& a : list) {
    if (a["action"] == name) return a;
  }
  ADD_FAILURE() << "no action " << name;
  return list;
}

// Two-lane example: beams at 4, 12, 20, 28, 36, columns at 10 and 30 (faces
// 8.5, 11.5, 28.5, 31.5), 16 per wheel line, on the run's default basis,
// the statics rule. There R1's influence is (30 - x)/20 at any position x:
// case 3's wheel lines 2, 8, ..., 28 give 4.5 x 16 = 72 (its P-loads 28,
// 24, 24, 20, 0: the wheel line 2 ft beyond beam 1 gives it 1.25 and beam 2
// -0.25), and case 4's one truck at 32 and 38 gives -0.5 x 16 = -8 (P4 = 4,
// P5 = 28: R1 = (4 x 2 - 28 x 6) / 20 = -8), both as good as any placement.
// The families miss beam 3, whose exact largest is 28: two trucks at 10,
// 16, 20, 26 load it with 0.5 + 1 + 0.25 wheel lines (the families give
// 24); their P-loads are 4, 20, 28, 12, 0, carded between the faces.
TEST_F(CapEndToEnd, TwoLaneTableJsonAndCapCases) {
  put_example("two-lane.deck");
  const Result r = run("", {"--cap", "--json", "j.json", "--csv", "t.csv", "--cards", "c.txt", "two-lane.deck", "r.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(mask_clock(get("r.rpt")), mask_clock(expected_report("two-lane")));
  EXPECT_NE(r.out.find("\n R1       LARGEST       72.000  3 11                      72.000       3   1.000     "
                       "2 8 12 18 22 28\n          SMALLEST      -8.000  4                         -8.000       1   "
                       "1.000     32 38\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n P3       LARGEST       24.000  3 6 9 10 11               28.000       2   1.167  *  "
                       "10 16 20 26\n"),
            std::string::npos);

  const json doc = json::parse(get("j.json"));
  const json& cap = doc["cap"];
  const json& r1 = action_named(cap["envelope"]["actions"], "R1");
  EXPECT_NEAR(r1["largest"].get<double>(), 72, 1e-4);
  EXPECT_EQ(r1["largest_cases"], json::parse("[3, 11]"));
  EXPECT_NEAR(r1["smallest"].get<double>(), -8, 1e-4);
  EXPECT_EQ(r1["smallest_cases"], json::parse("[4]"));
  const json& exact = action_named(cap["governing"]["actions"], "R1")["smallest"];
  EXPECT_NEAR(exact["value"].get<double>(), -8.0, 1e-4);
  EXPECT_EQ(exact["wheel_lines"], json::parse("[32, 38]"));

  // Every cap case follows the 13 family cases, the most beyond first, and
  // is the same case in the JSON, the CSV and the card file.
  const json& capcases = cap["governing"]["cases"];
  ASSERT_FALSE(capcases.empty());
  const std::string cards = get("c.txt"), csv = get("t.csv");
  int expect_number = 14, p3_case = 0;
  double share = 1e300;
  for (const json& cc : capcases) {
    const int c = cc["case"];
    SCOPED_TRACE(c);
    EXPECT_EQ(c, expect_number++);
    EXPECT_LE(cc["beyond_share"].get<double>(), share);
    share = cc["beyond_share"].get<double>();
    const json& kase = doc["cases"][static_cast<std::size_t>(c - 1)];
    EXPECT_EQ(kase["family_name"], "cap");
    EXPECT_EQ(kase["wheel_lines"], cc["wheel_lines"]);
    EXPECT_EQ(kase["governs"], cc["governs"]);
    std::string line = "61LL" + std::to_string(c) + " " + std::to_string(kase["trucks"].get<int>());
    for (const json& entry : kase["card_entries"]) {
      const std::string e = std::to_string(entry.get<int>());
      line += std::string(6 - e.size(), ' ') + e;
    }
    EXPECT_NE(cards.find(line + "\r\n"), std::string::npos) << line;
    for (int beam = 1; beam <= 5; ++beam) {
      const std::string row = "\r\n" + std::to_string(c) + ",cap," + std::to_string(kase["trucks"].get<int>()) + "," +
                              std::to_string(beam) + ",";
      EXPECT_NE(csv.find(row), std::string::npos) << row;
    }
    if (cc["wheel_lines"] == json::parse("[10, 16, 20, 26]")) p3_case = c;
  }
  ASSERT_GT(p3_case, 0);
  EXPECT_EQ(doc["cases"][static_cast<std::size_t>(p3_case - 1)]["card_entries"],
            json::parse("[4000, 0, 0, 20000, 28000, 12000, 0, 0, 0]"));
  EXPECT_NE(csv.find("\r\n" + std::to_string(p3_case) + ",cap,2,3,20,1.75,28,true,1,statics,cap,false,0,\r\n"),
            std::string::npos);
  EXPECT_EQ(action_named(cap["governing"]["actions"], "P3")["largest"]["case"], p3_case);
}

// Each case's figure on the page carries its cap actions: case 1 of
// two-lane on the report's rule (P-loads 24 at 4 and 8 at 12) gives R1 = 38.4, R2 = -6.4,
// M@C1L = -24 x 4.5 = -108 and M@C1R = 38.4 x 1.5 - 24 x 7.5 = -122.4.
TEST_F(CapEndToEnd, CaseFiguresCarryTheirCapActions) {
  put_example("two-lane.deck");
  ASSERT_EQ(run("", {"--lever", "cases", "--cap", "--html", "p.html", "two-lane.deck", "r.rpt"}).status, 0);
  const std::string page = get("p.html");
  const std::size_t figure = page.find("id=\"case-1\"");
  ASSERT_NE(figure, std::string::npos);
  const std::size_t table = page.find("<table class=\"loads cap-actions\">", figure);
  ASSERT_NE(table, std::string::npos);
  EXPECT_LT(table, page.find("id=\"case-2\""));
  // A row of names over a row of values for each kind of action.
  const std::string rows = page.substr(table, page.find("</table>", table) - table);
  EXPECT_NE(rows.find("Reactions</th><th scope=\"col\">R1</th><th scope=\"col\">R2</th></tr>\n"
                      "<tr class=\"values\"><td>38.400</td><td>-6.400</td></tr>"),
            std::string::npos)
      << rows;
  EXPECT_NE(rows.find("faces</th><th scope=\"col\">M@C1L</th><th scope=\"col\">M@C1R</th>"), std::string::npos) << rows;
  EXPECT_NE(rows.find("<tr class=\"values\"><td>-108.000</td><td>-122.400</td>"), std::string::npos) << rows;
}

// The one-lane deck of the feasibility tests on one column at 9: its
// centre-line case 4 cannot stand on the deck and counts for no extreme.
// Beam 2's P-load peaks at 2 x 3.5/6.5 x 45 = 48.462 (case 3), not at the
// pair's 62.308.
TEST_F(CapEndToEnd, EnvelopeLeavesTheInfeasibleCaseOut) {
  put("one.deck", "    T015ONE LANE\n 18.00 1.50 1.50 9.00 345.000 0 13.000  0\n 2.5 6.5 6.5\n 9.00\n");
  const Result r = run("", {"--cap", "--json", "j.json", "one.deck", "one.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json envelope = json::parse(get("j.json"))["cap"]["envelope"];
  EXPECT_EQ(envelope["infeasible_cases_left_out"], json::parse("[4]"));
  EXPECT_NEAR(action_named(envelope["actions"], "P2")["largest"].get<double>(), 2 * 3.5 / 6.5 * 45, 1e-3);
  for (const json& a : envelope["actions"]) {
    for (const char* key : {"largest_cases", "smallest_cases"}) {
      for (const json& c : a[key]) EXPECT_NE(c, 4) << a["action"];
    }
  }
}

// A generated five-column deck (its lines end in CR LF) on the frame: 13
// beams 3.94 apart from 3, the last at 50.28 right of the last column's
// centre 49.5, FORCE 42 on a deck 55 wide. Right of the last beam nothing
// stands, so M@B13, M@C5R and the shears V@C5R- and V@C5R+ are zero by
// statics under every case and every placement. No action whose families'
// value and exact value are both zero within 1e-6 of its scale (42, or
// 42 x 55 for a moment) is marked beyond the families, and no cap case
// governs one.
TEST_F(CapEndToEnd, ActionsThatStaticsMakeZeroGovernNothingOnTheFrame) {
  put("five.deck",
      " 00 L_7Q.FNKJHM1PLKWTEZUPOH2C8J3STVFWB\r\n   55.   3.0.2823050313   42. 0 5 2.89  0\r\n"
      "  3.3.943.943.943.943.943.943.943.943.943.943.943.94\r\n 4.4812.38 8.64  13.  11.\r\n");
  const Result r = run("", {"--frame", "--column-height", "23.61", "--cap-section", "4.42,2.72", "--column-section",
                            "4.62,3.91", "--json", "j.json", "five.deck", "r.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json cap = json::parse(get("j.json"))["cap"];
  const double force = 42, width = 55;
  std::vector<std::string> zero;
  for (const json& section : cap["sections"]) {
    const std::string name = section["action"];
    const bool moment = section["kind"].get<std::string>().find("moment") != std::string::npos;
    const double scale = moment ? force * width : force;
    const json& found = action_named(cap["governing"]["actions"], name);
    bool all_zero = true;
    for (const char* side : {"largest", "smallest"}) {
      all_zero = all_zero && std::abs(found[side]["value"].get<double>()) <= 1e-6 * scale &&
                 std::abs(found[side]["families"].get<double>()) <= 1e-6 * scale;
    }
    if (!all_zero) continue;
    zero.push_back(name);
    for (const char* side : {"largest", "smallest"}) {
      EXPECT_EQ(found[side]["beyond_one_percent"], false) << name << " " << side;
      EXPECT_TRUE(found[side]["case"].is_null()) << name << " " << side;
    }
  }
  for (const char* name : {"M@B13", "M@C5R", "V@C5R-", "V@C5R+"}) {
    EXPECT_NE(std::find(zero.begin(), zero.end(), name), zero.end()) << name;
    for (const char* side : {"largest", "smallest"}) {
      EXPECT_EQ(action_named(cap["governing"]["actions"], name)[side]["value"], 0) << name;
    }
  }
  for (const json& c : cap["governing"]["cases"]) {
    for (const json& g : c["governs"]) {
      EXPECT_EQ(std::find(zero.begin(), zero.end(), g["action"].get<std::string>()), zero.end())
          << "case " << c["case"] << " governs " << g["action"];
    }
  }
  // The table marks none of them either.
  EXPECT_NE(r.out.find("\n M@C5R    LARGEST        0.000  1 2 3 4 5 6 7 8 ...        0.000       1       -     3 9\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
