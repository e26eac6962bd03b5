// Cases that cannot stand on the deck: each case's problems as the JSON, the
// CSV and the case check give them, and an envelope and sweep that leave the
// impossible cases out and name them beside.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.hpp"

using namespace pierlive::testing_support;
using nlohmann::json;

namespace {

class Feasibility : public EndToEnd {};

// 18 ft deck, curb lines at 1.5 and 16.5 (15 ft roadway: one lane, one
// truck), beams at 2.5, 9 and 15.5, 45 per wheel line. The centre-line case
// stands two trucks at 1, 7, 11 and 17.
constexpr const char* kOneLane = "    T015ONE LANE\n 18.00 1.50 1.50 9.00 345.000 0 0\n 2.5 6.5 6.5\n";

struct Deck {
  const char* name;
  const char* text;  // empty: the example two-lane.deck
  std::map<int, std::vector<std::string>> problems;  // of each case that has any
};

const Deck kDecks[] = {
    {"one lane", kOneLane, {{4, {"outside-roadway", "over-truck-limit"}}}},
    // 25 ft deck, 22 ft roadway: one lane, so one truck in use; the
    // centre-line pair at 4.5 .. 20.5 fits the roadway but not the limit.
    {"22 ft roadway", "    T022ONE TRUCK ON 22 FT\n 25.00 1.50 1.5012.50 310.000 0 0\n 4.5 8.0 8.0\n",
     {{4, {"over-truck-limit"}}}},
    // Centre line 6.25 from the left edge: the centre-line pair starts at -1.75.
    {"off the deck", "    T030OFF DECK\n 30.00 1.50 1.50 6.25 410.000 0 0\n 3.0 8.0 8.0 8.0\n",
     {{7, {"outside-roadway", "off-deck"}}}},
    // Beams at 8 and 15 on a 23 ft deck, one truck in use: a truck against
    // either curb has both wheel lines beyond the outer beam.
    {"long overhang", "    T002LEFT\n 23.00 1.50 1.5011.50 2 1.000 1 0\n 8.0 7.0\n",
     {{1, {"loses-wheel-lines"}}, {2, {"loses-wheel-lines"}}, {4, {"over-truck-limit"}}}},
    {"two-lane", "", {}},
};

bool feasible(const std::vector<std::string>& problems) {
  for (const std::string& p : problems) {
    if (p != "loses-wheel-lines") return false;
  }
  return true;
}

TEST_F(Feasibility, EveryCaseCarriesItsProblemsThroughJsonCsvAndTheCheck) {
  for (const Deck& deck : kDecks) {
    SCOPED_TRACE(deck.name);
    std::string name = "d.deck";
    if (*deck.text == '\0') {
      name = "two-lane.deck";
      put_example(name);
    } else {
      put(name, deck.text);
    }
    const Result r =
        run("", {"--force", "--lever", "cases", "--check", "--json", "d.json", "--csv", "d.csv", name, "d.rpt"});
    ASSERT_EQ(r.status, 0) << r.err;

    const json cases = json::parse(get("d.json"))["cases"];
    const std::string csv = get("d.csv");
    for (std::size_t c = 1; c <= cases.size(); ++c) {
      SCOPED_TRACE("case " + std::to_string(c));
      const auto it = deck.problems.find(static_cast<int>(c));
      const std::vector<std::string> want = it == deck.problems.end() ? std::vector<std::string>{} : it->second;
      EXPECT_EQ(cases[c - 1]["problems"].get<std::vector<std::string>>(), want);
      EXPECT_EQ(cases[c - 1]["feasible"], feasible(want));
      // Every CSV row of the case ends in its feasibility and its basis.
      const std::string tail = feasible(want) ? ",true,1,cases,families," : ",false,1,cases,families,";
      for (std::size_t at = csv.find("\r\n" + std::to_string(c) + ","); at != std::string::npos;
           at = csv.find("\r\n" + std::to_string(c) + ",", at + 2)) {
        const std::string row = csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
        EXPECT_NE(row.find(tail), std::string::npos) << row;
      }
    }
    // The check lists exactly the cases with a problem, each with its names.
    std::map<int, std::vector<std::string>> checked;
    const std::size_t header = r.out.find("  PROBLEMS\n");
    std::istringstream lines(header == std::string::npos ? "" : r.out.substr(header + 11));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      int c = 0, trucks = 0, wheel_lines = 0;
      double sum = 0, shortfall = 0;
      fields >> c >> trucks >> wheel_lines >> sum >> shortfall;
      for (std::string p; fields >> p;) checked[c].push_back(p);
    }
    EXPECT_EQ(checked, deck.problems) << r.out;
    EXPECT_EQ(r.out.ends_with("\n EVERY CASE IS FEASIBLE AND ACCOUNTS FOR ALL ITS WHEEL LINES\n"),
              deck.problems.empty())
        << r.out;
  }
}

// Worked by hand: beam 2 at 9 between beams 6.5 apart. The middle-beam truck
// at 6 and 12 gives it 2 x 3.5/6.5 x 45 = 48.462, the most a truck on the
// roadway can; the centre-line pair's wheel lines at 7 and 11 would give
// 2 x 4.5/6.5 x 45 = 62.308. A truck against the left curb (1.5, 7.5) gives
// beam 1 (1 + 1.5/6.5) x 45 = 55.385 (a wheel line beyond the outer beam
// gives it 1); the pair's wheel lines at 1 and 7 would give (1 + 2/6.5) x 45
// = 58.846.
TEST_F(Feasibility, EnvelopeAndSweepOfTheOneLaneDeckLeaveTheImpossiblePairOut) {
  put("one.deck", kOneLane);
  const Result r =
      run("", {"--lever", "cases", "--envelope", "--sweep", "--json", "one.json", "--html", "one.html", "one.deck",
               "one.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string note =
      " LEFT OUT AS INFEASIBLE, ABOVE THE LARGEST: BEAM 1 CASE 4 58.846, BEAM 2 CASE 4 62.308, BEAM 3 CASE 4 58.846\n";
  EXPECT_EQ(r.out.substr(0, r.out.find("\n\n") + 1),
            " ENVELOPE OF THE FEASIBLE CASES\n"
            " LEVER RULE: AS THE CASES APPLY IT; P-LOADS UNFACTORED\n"
            " BEAM   LARGEST P-LOAD   SMALLEST P-LOAD   GOVERNING CASES\n"
            "    1           55.385             0.000   1\n"
            "    2           48.462            34.615   3\n"
            "    3           55.385             0.000   2\n" +
                note);
  // The sweep tries one truck only, says why not two, and finds the families' 48.462.
  EXPECT_NE(r.out.find(" POSITION SWEEP: ROWS OF 1 TO 1 TRUCKS, "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n ROWS OF 2 TRUCKS NOT SWEPT: AT MOST 1 FIT THE ROADWAY, 1 IN USE\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n    2      48.462  3                        48.462       1   1.000     3 9\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(r.out.ends_with(note));

  const json doc = json::parse(get("one.json"));
  const json& beam2 = doc["envelope"][1];
  EXPECT_NEAR(beam2["largest"].get<double>(), 2 * 3.5 / 6.5 * 45, 1e-4);
  EXPECT_EQ(beam2["governing_cases"], json::parse("[3]"));
  ASSERT_EQ(beam2["exceeded_by_infeasible"].size(), 1u);
  EXPECT_EQ(beam2["exceeded_by_infeasible"][0][0], 4);
  EXPECT_NEAR(beam2["exceeded_by_infeasible"][0][1].get<double>(), 2 * 4.5 / 6.5 * 45, 1e-4);
  EXPECT_EQ(doc["sweep"]["largest_truck_count"], 1);
  EXPECT_EQ(doc["sweep"]["truck_counts_not_swept"], json::parse("[2]"));
  EXPECT_NEAR(doc["sweep"]["beams"][1]["ratio"].get<double>(), 1.0, 1e-6);

  // The page marks the pair in its heading, its figure and its summary row,
  // and names it under the envelope.
  const std::string page = get("one.html");
  EXPECT_NE(page.find("<figure class=\"case infeasible\" id=\"case-4\">\n"
                      "<figcaption><strong>Infeasible</strong> Case 4"),
            std::string::npos);
  EXPECT_NE(page.find("Infeasible (outside-roadway, over-truck-limit)"), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"infeasible\"><th scope=\"row\"><a href=\"#case-4\">4</a> (infeasible)"),
            std::string::npos);
  EXPECT_NE(page.find("beam 2, <a href=\"#case-4\">case 4</a> 62.308"), std::string::npos);
  EXPECT_EQ(page.find("<figure class=\"case infeasible\" id=\"case-3\""), std::string::npos);
}

}  // namespace
