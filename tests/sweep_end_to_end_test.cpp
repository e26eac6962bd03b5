// The sweep options as a user runs them: the real binary in a temporary
// directory, exact bytes of the report, the card file and the tables.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "program_runner.hpp"

namespace fs = std::filesystem;
using namespace pierlive::testing_support;

namespace {

class SweepEndToEnd : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    put_example(kDeck);
  }
  bool exists(const std::string& name) const { return fs::exists(path(name)); }

  static constexpr const char* kDeck = "families-miss-beam-8.deck";
};

TEST_F(SweepEndToEnd, ReportIsTheSameWithEveryOption) {
  const std::string expected =
      mask_clock(expected_report("families-miss-beam-8"));
  const std::vector<std::vector<std::string>> option_sets = {
      {},
      {"--sweep"},
      {"--sweep", "--cards", "c.txt", "--json", "j.json", "--csv", "t.csv", "--envelope", "--check"},
      {"--sweep", "--presence", "aashto", "--lever", "statics", "--cards", "c.txt", "--check"},
      {"--presence", "1.2,1.0,0.85,0.65", "--envelope", "--json", "-"},
  };
  for (const auto& options : option_sets) {
    std::vector<std::string> args = options;
    args.insert(args.begin(), "--force");
    args.push_back(kDeck);
    args.push_back("r.rpt");
    Result r = run("", args);
    SCOPED_TRACE(testing::PrintToString(options));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(mask_clock(get("r.rpt")), expected);
  }
}

// The placements that govern beams 3 to 8 beyond the families follow the
// 23 family cases as cases 24 to 29; the family cards stay as the report's.
TEST_F(SweepEndToEnd, GoverningPlacementsFollowInTheCardFile) {
  Result plain = run("", {"--cards", "plain.txt", kDeck, "a.rpt"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  Result r = run("", {"--sweep", "--cards", "c.txt", kDeck, "b.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string further =
      "61LL24 2  8250 41250 57750 24750     0     0     0     0     0\r\n"
      "61LL25 2     0  8250 41250 57750 24750     0     0     0     0\r\n"
      "61LL26 2     0     0  8250 41250 57750 24750     0     0     0\r\n"
      "61LL27 2     0     0     0  8250 41250 57750 24750     0     0\r\n"
      "61LL28 2     0     0     0     0  8250 41250 57750 24750     0\r\n"
      "61LL29 2     0     0     0     0     0  8250 41250 57750 24750\r\n";
  const std::string expected = get("plain.txt");
  EXPECT_EQ(get("c.txt"), expected + further);

  // The JSON and the CSV list the same cases as the card file: the
  // placements as cases 26 to 29 of family "sweep", with the card's loads.
  Result data = run("", {"--force", "--sweep", "--json", "d.json", "--csv", "d.csv", kDeck, "b.rpt"});
  ASSERT_EQ(data.status, 0) << data.err;
  const nlohmann::json cases = nlohmann::json::parse(get("d.json"))["cases"];
  ASSERT_EQ(cases.size(), 29u);
  const nlohmann::json& last = cases[28];
  EXPECT_EQ(last["case"], 29);
  EXPECT_EQ(last["family_name"], "sweep");
  EXPECT_EQ(last["card_entries"], (std::vector<int>{0, 0, 0, 0, 0, 8250, 41250, 57750, 24750}));
  EXPECT_EQ(last["on_cards"], true);
  const std::string csv = get("d.csv");
  EXPECT_NE(csv.find("\r\n29,sweep,2,8,"), std::string::npos);
  EXPECT_EQ(csv.find("\r\n30,"), std::string::npos);
  // Here every sweep case has two trucks (presence factor 1) and no wheel
  // line beyond an outer beam, so the AASHTO factors and the statics rule
  // give the cases the same loads and cards.
  Result other = run("", {"--force", "--sweep", "--presence", "aashto", "--lever", "statics", "--cards", "c.txt", kDeck,
                      "b.rpt"});
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(get("c.txt"), expected + further);
}

TEST_F(SweepEndToEnd, SweepTableOnStandardOutputAndInTheJson) {
  Result r = run("", {"--lever", "cases", "--sweep", kDeck, "r.rpt"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("    8      51.562  7 8 9 10 22 23           57.750       2   1.120  *  49.5 55.5 59.5 65.5\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(" * 6 BEAMS ABOVE THE FAMILIES BY MORE THAN 1%\n"), std::string::npos);

  // With the JSON on standard output the table moves to standard error.
  Result j = run("", {"--force", "--sweep", "--presence", "aashto", "--json", "-", kDeck, "r.rpt"});
  ASSERT_EQ(j.status, 0);
  EXPECT_NE(j.err.find("AASHTO MULTIPLE PRESENCE FACTORS 1.2, 1, 0.85, 0.65"), std::string::npos) << j.err;
  const nlohmann::json doc = nlohmann::json::parse(j.out);
  EXPECT_EQ(doc["load_basis"]["presence"], "aashto");
  EXPECT_EQ(doc["load_basis"]["factored"], true);
  const auto& beam8 = doc["sweep"]["beams"][7];
  EXPECT_EQ(beam8["beam"], 8);
  EXPECT_EQ(beam8["sweep_largest"], 57.75);  // two trucks: factor 1
  EXPECT_EQ(beam8["placement"]["wheel_lines"], (std::vector<double>{49.5, 55.5, 59.5, 65.5}));
  EXPECT_EQ(beam8["placement"]["wheel_line_count"], 4);
  EXPECT_EQ(beam8["placement"]["fraction_sum"], 4);
  const auto& case1 = doc["cases"][0];
  EXPECT_EQ(case1["presence_factor"], 1.2);  // the float's shortest decimal
  EXPECT_EQ(case1["wheel_line_count"], 2);
  EXPECT_EQ(case1["fraction_sum"], 2);
}

TEST_F(SweepEndToEnd, BadPresenceOrLeverIsAUsageError) {
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--presence", "1.2,0,0.85"}, {"--presence", "-1"}, {"--presence", "1.2;1.0"}, {"--presence", ""},
           {"--presence", "aashto,1"}, {"--presence", "1.2,11"}, {"--lever", "exact"}}) {
    expect_usage_error(bad, kDeck);
  }
}

TEST_F(SweepEndToEnd, WheelLineCheckListsTheShortfall) {
  {
    std::ofstream deck(dir_ / "left.deck", std::ios::binary);
    deck << "    T002LEFT\n 23.00 1.50 1.5011.50 2 1.000 1 0\n 8.0 7.0\n";
  }
  Result r = run("", {"--lever", "cases", "--check", "left.deck", "r.rpt"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            " CASE CHECK: EACH CASE ON THE DECK, AND ITS FRACTIONS AGAINST ITS WHEEL LINES\n"
            " LEVER RULE: AS THE CASES APPLY IT\n"
            " CASE        TRUCKS  WHEEL LINES  FRACTION SUM  SHORTFALL  PROBLEMS\n"
            " 1                1            2        1.9375     0.0625  loses-wheel-lines\n"
            " 2                1            2        1.9375     0.0625  loses-wheel-lines\n"
            " 4                2            4        4.0000     0.0000  over-truck-limit\n");
  Result statics = run("", {"--force", "--check", "--lever", "statics", "left.deck", "r.rpt"});
  ASSERT_EQ(statics.status, 0);
  EXPECT_EQ(statics.out,
            " CASE CHECK: EACH CASE ON THE DECK, AND ITS FRACTIONS AGAINST ITS WHEEL LINES\n"
            " LEVER RULE: STATICALLY EXACT OVERHANGS\n"
            " CASE        TRUCKS  WHEEL LINES  FRACTION SUM  SHORTFALL  PROBLEMS\n"
            " 4                2            4        4.0000     0.0000  over-truck-limit\n");
}

// Positions are single-precision sums, such as 0.526 + 2 + 6 + 2 =
// 10.525999 for beam 4 of a deck whose two trucks fill the roadway; every
// table and CSV gives a position in feet to 3 decimals at most (the JSON
// keeps the float's shortest form). On the generated five-column deck the
// cap table's wheel lines and the CSV's beam positions (3 + 3.94 k) are
// sums of the same kind.
TEST_F(SweepEndToEnd, PositionsInTablesAndCsvHaveThreeDecimalsAtMost) {
  put("fit.deck", "    FIT2TWO TRUCKS FILL THE ROADWAY EXACTLY\n18.8690.5262.3439.400 410.000 2 0\n2526 6.0 6.0 3.0\n");
  const Result fit = run("", {"--sweep", "fit.deck", "fit.rpt"});
  ASSERT_EQ(fit.status, 0) << fit.err;
  EXPECT_NE(fit.out.find("\n    4       6.667  2                         6.667       1   1.000     10.526 16.526\n"),
            std::string::npos)
      << fit.out;

  put("five.deck",
      " 00 L_7Q.FNKJHM1PLKWTEZUPOH2C8J3STVFWB\r\n   55.   3.0.2823050313   42. 0 5 2.89  0\r\n"
      "  3.3.943.943.943.943.943.943.943.943.943.943.943.94\r\n 4.4812.38 8.64  13.  11.\r\n");
  const Result five = run("", {"--sweep", "--cap", "--frame", "--column-height", "23.61", "--cap-section", "4.42,2.72",
                               "--column-section", "4.62,3.91", "--csv", "t.csv", "five.deck", "five.rpt"});
  ASSERT_EQ(five.status, 0) << five.err;
  const std::regex long_decimal(R"(\d\.\d{4,})");
  // The tables' positions: every number after the ratio column of the
  // sweep and cap rows (P-loads and ratios come before, with 3 decimals).
  const std::string out = five.out;
  std::size_t rows = 0;
  for (std::size_t at = 0, next; (next = out.find('\n', at)) != std::string::npos; at = next + 1) {
    const std::string line = out.substr(at, next - at);
    if (line.size() <= 84) continue;
    const std::string wheels = line.substr(84);
    if (wheels.find_first_not_of("0123456789. ") != std::string::npos) continue;
    ++rows;
    EXPECT_FALSE(std::regex_search(wheels, long_decimal)) << line;
  }
  EXPECT_GT(rows, 50u);
  EXPECT_NE(out.find(" 3 9 13 19 40.34 46.34\n"), std::string::npos) << out;
  // The CSV's beam positions, its fifth field.
  const std::string csv = get("t.csv");
  std::size_t lines = 0;
  for (std::size_t at = csv.find("\r\n") + 2, next; (next = csv.find("\r\n", at)) != std::string::npos; at = next + 2) {
    const std::string row = csv.substr(at, next - at);
    std::size_t field = 0;
    for (int comma = 0; comma < 4; ++comma) field = row.find(',', field) + 1;
    const std::string position = row.substr(field, row.find(',', field) - field);
    ++lines;
    EXPECT_FALSE(std::regex_search(position, long_decimal)) << row;
  }
  EXPECT_GT(lines, 13u * 18u);
  EXPECT_NE(csv.find("\r\n1,left-curb,1,8,30.58,"), std::string::npos);
}

}  // namespace
