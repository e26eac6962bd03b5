// The verdict as a user runs it, on examples/two-lane.deck with the loads of
// the design forces' figures: the tables and their summary lines for a
// light, a passing and a nearly failing layout, a zone from the
// configuration file, the report unchanged, and bad inputs as usage errors.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "program_runner.hpp"

using namespace pierlive::testing_support;

namespace {

// Fixture for each test: EndToEnd's own setup runs first, then put_example is called with the
// deck's name, so every run can pass kDeck as its input file.
class ResistanceEndToEnd : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    put_example(kDeck);
  }
  static constexpr const char* kDeck = "two-lane.deck";
};

// The loads, dead loads, cap section and material shared by every run; "--concrete", "4" are
// deliberately the last two entries, which the bad-input test drops with kLoads.end() - 2 to reach
// the "--resistance needs --concrete" error.
const std::vector<std::string> kLoads{"--lrfd", "--truck", "66.40", "--lane", "64", "--im", "0.33", "--design",
                                      "--dc", "103.11", "--dw", "9.92", "--cap-section", "3.5,3.5",
                                      "--resistance", "--rating", "--concrete", "4"};

// Takes args by value and appends to that copy, so kLoads and each layout list stay unchanged and
// can be reused across runs.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// For example, layout("8#9", "6#9", "2#5@6") gives kLoads followed by six more entries, one flag
// and value for each of top bars, bottom bars and stirrups.
std::vector<std::string> layout(const char* top, const char* bottom, const char* stirrups) {
  return with(kLoads, {"--top-bars", top, "--bottom-bars", bottom, "--stirrups", stirrups});
}

// The line of standard output that starts with `head` (after its lead blank).
std::string line_of(const std::string& out, const std::string& head) {
  // Searching for "\n " plus head means a head on the very first line of out is never found. If no
  // newline follows, find gives npos and the huge length makes substr take the rest of out.
  const std::size_t at = out.find("\n " + head);
  // An empty result makes the EXPECT_EQ failures below print the whole expected line against
  // nothing.
  if (at == std::string::npos) return "";
  return out.substr(at + 2, out.find('\n', at + 1) - at - 2);
}

TEST_F(ResistanceEndToEnd, SummaryLinesOfTheLightAndPassingLayouts) {
  // The hand figures of the light layout: Mu/Mr+ 1.4563 at M@B3, 26 rows
  // failing; RF+ 0.6529 / 0.8463 there.
  Result light = run("", with(layout("8#9", "6#9", "2#5@6"), {kDeck, "r.rpt"}));
  // ASSERT stops this test on a nonzero status, printing standard error, instead of checking lines
  // that were never written.
  ASSERT_EQ(light.status, 0) << light.err;
  EXPECT_EQ(line_of(light.out, "VERDICT"), "VERDICT: NOT ADEQUATE: 26 sections fail, worst M@B3 (Mu/Mr+ 1.456)");
  EXPECT_EQ(line_of(light.out, "D-REGIONS"), "D-REGIONS: beams 1, 2, 4, 5 — shear by a strut-and-tie model");
  EXPECT_EQ(line_of(light.out, "LOWEST RATING FACTOR:"),
            "LOWEST RATING FACTOR: inventory 0.653, operating 0.846 at M@B3 (positive moment)");
  // Both sides go through mask_clock before comparing, so the report must match the expected
  // two-lane report even though resistance was asked for.
  EXPECT_EQ(mask_clock(get("r.rpt")), mask_clock(expected_report("two-lane")));

  // The same r.rpt is written a second time, this time with --force added.
  Result passing = run("", with(layout("10#11", "9#10", "4#5@6"), {"--force", kDeck, "r.rpt"}));
  ASSERT_EQ(passing.status, 0) << passing.err;
  EXPECT_EQ(line_of(passing.out, "VERDICT"), "VERDICT: ADEQUATE");
  EXPECT_EQ(line_of(passing.out, "LOWEST RATING FACTOR:"),
            "LOWEST RATING FACTOR: inventory 1.295, operating 1.678 at M@B3 (positive moment)");
  EXPECT_EQ(mask_clock(get("r.rpt")), mask_clock(expected_report("two-lane")));
  // The tables come after the design forces, the rating after the checks.
  const std::size_t design = passing.out.find("DESIGN FORCES OF THE PIER CAP");
  // A title that is missing gives npos, the largest size_t.
  const std::size_t checks = passing.out.find("CAP RESISTANCE AND CHECKS");
  const std::size_t rating = passing.out.find("LOAD RATING (LRFR)");
  EXPECT_LT(design, checks);
  // Because npos is the largest size_t, this passes even when rating is npos; the check on the
  // next line catches that case. design < checks already rules out npos for both design and
  // checks.
  EXPECT_LT(checks, rating);
  EXPECT_NE(rating, std::string::npos);
}

TEST_F(ResistanceEndToEnd, JsonAndDesignCsvOfTheLightLayout) {
  Result r = run("", with(layout("8#9", "6#9", "2#5@6"), {"--json", "v.json", "--design-csv", "v.csv", kDeck, "r.rpt"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json doc = nlohmann::json::parse(get("v.json"));
  const nlohmann::json& res = doc["resistance"];
  EXPECT_EQ(res["verdict"], "not adequate");
  EXPECT_EQ(res["failing"], 26);
  EXPECT_EQ(res["d_region_beams"], nlohmann::json::parse("[1, 2, 4, 5]"));
  EXPECT_EQ(res["governing"]["flexure +"]["at"], "M@B3");
  EXPECT_NEAR(res["governing"]["flexure +"]["ratio"].get<double>(), 1.4563, 1e-4);
  // Keeps the last section named V@C1R+, and stays null if there is none, so the ASSERT below
  // stops before dereferencing.
  const nlohmann::json* v = nullptr;
  for (const nlohmann::json& s : res["sections"]) {
    if (s["name"] == "V@C1R+") v = &s;
  }
  ASSERT_NE(v, nullptr);
  EXPECT_EQ((*v)["checks"]["shear"]["verdict"], "sectional method not applicable: strut-and-tie model");
  // 384.593 is the hand-worked Vr of the light layout, 0.9 x (197.1175 + 230.2080).
  EXPECT_NEAR((*v)["shear"][0]["vr"].get<double>(), 384.593, 1e-3);
  const nlohmann::json& rating = doc["rating"];
  EXPECT_EQ(rating["lowest"]["at"], "M@B3");
  EXPECT_NEAR(rating["lowest"]["inventory"].get<double>(), 0.6529, 1e-4);
  EXPECT_EQ(rating["lowest_d_region_shear"]["action"], "shear");
  // The design CSV: its own columns, then the verdict's.
  const std::string csv = get("v.csv");
  // The header fragment ends in "\r\n", so the test also requires the CSV's lines to end with a
  // carriage return and a line feed.
  EXPECT_NE(csv.find(",Service I smallest,status,D-region,Mr+,Mr-,Vr,largest ratio,check,verdict,RF inventory,"
                     "RF operating,rated action\r\n"),
            std::string::npos);
  EXPECT_NE(csv.find("M@B3,moment,"), std::string::npos);
}

// 8#10 top carries M@C1L at 0.974 of Mr-; a zone of 7#10 over that face
// (1.105) makes the run NOT ADEQUATE there, and names it; the status is 0.
TEST_F(ResistanceEndToEnd, OneTopBarLessAtTheGoverningFaceFailsAndIsNamed) {
  const std::vector<std::string> tight = layout("8#10", "9#9", "2#5@6");
  Result adequate = run("", with(tight, {kDeck, "r.rpt"}));
  ASSERT_EQ(adequate.status, 0) << adequate.err;
  EXPECT_EQ(line_of(adequate.out, "VERDICT"), "VERDICT: ADEQUATE");
  // Text after "#" is a TOML comment; the zone covers 7 to 9 and replaces only the top bars with
  // 7#10.
  put("zone.toml", "[[reinforcement]]\nfrom = 7    # the zone over the face of column 1\nto = 9\ntop = \"7#10\"\n");
  Result failing = run("", with(tight, {"--force", "--config", "zone.toml", kDeck, "r.rpt"}));
  // A failing verdict still exits with status 0; only usage errors give 2.
  ASSERT_EQ(failing.status, 0) << failing.err;
  EXPECT_EQ(line_of(failing.out, "VERDICT"), "VERDICT: NOT ADEQUATE: 2 sections fail, worst M@C1L (Mu/Mr- 1.105)");
  EXPECT_NE(failing.out.find("FROM 7 TO 9: TOP 7#10"), std::string::npos) << failing.out;
  // The same bars everywhere: every column face fails (the inner ones at
  // 1569.674 / 1475.078 = 1.064), as a section and as a station: 8 rows.
  Result everywhere = run("", with(layout("7#10", "9#9", "2#5@6"), {"--force", kDeck, "r.rpt"}));
  // No status check here; the verdict line would be empty if the run failed.
  EXPECT_EQ(line_of(everywhere.out, "VERDICT"), "VERDICT: NOT ADEQUATE: 8 sections fail, worst M@C1L (Mu/Mr- 1.105)");
}

TEST_F(ResistanceEndToEnd, BadInputsNameTheirOptionAndWriteNothing) {
  const std::vector<std::string> light = layout("8#9", "6#9", "2#5@6");
  // Each case pairs a command line with the text its error's first line must contain; the bad
  // value is appended after the light layout's own options.
  for (const auto& [args, option] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {with(light, {"--top-bars", "8#12"}), "--top-bars"},
           {with(light, {"--bottom-bars", "1#9"}), "--bottom-bars"},
           {with(light, {"--stirrups", "2#5@0"}), "--stirrups"},
           {with(light, {"--stirrups", "2#8@6"}), "--stirrups"},
           {with(light, {"--concrete", "2"}), "--concrete"},
           {with(light, {"--concrete", "16"}), "--concrete"},
           {with(light, {"--steel", "39"}), "--steel"},
           {with(light, {"--cover", "0"}), "--cover"},
           {with(light, {"--cover", "6.5"}), "--cover"},
           {with(light, {"--crack-class", "3"}), "--crack-class"},
           {with(light, {"--condition-factor", "0.9", "--system-factor", "0.9"}), "--condition-factor"},
           {with(light, {"--system-factor", "1.2"}), "--system-factor"},
           {with(light, {"--top-bars", "14#11"}), "--top-bars"},  // 1.31 in clear, below 1.5 x 1.41
           {with(light, {"--reinforcement", "from=30,to=41,top=8#9"}), "[[reinforcement]] zone 1"},
           {with(light, {"--reinforcement", "from=12,to=10,top=8#9"}), "[[reinforcement]] zone 1"},
           {with(light, {"--reinforcement", "from=2,to=10,middle=8#9"}), "[[reinforcement]]"},
           {with(std::vector<std::string>(kLoads.begin(), kLoads.end() - 2), {"--top-bars", "8#9"}),
            "--resistance needs --concrete"},
           {{"--lrfd", "--truck", "66.4", "--lane", "64", "--resistance"}, "--resistance needs --design"},
           {{"--lrfd", "--truck", "66.4", "--lane", "64", "--design", "--rating"}, "--rating needs --resistance"},
           {{"--lrfd", "--truck", "66.4", "--lane", "64", "--design", "--top-bars", "8#9"}, "--top-bars"},
       }) {
    // Names the current case in any failure message from this loop.
    SCOPED_TRACE(option);
    // --json d.json is added so the test can also check that no JSON file is left behind.
    Result r = run("", with(args, {"--json", "d.json", kDeck, "r.rpt"}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // find returning 0 means standard error begins with the program's prefix.
    EXPECT_EQ(r.err.find("pierlive: "), 0u) << r.err;
    // Only the first line of standard error is searched for the option.
    EXPECT_NE(r.err.substr(0, r.err.find('\n')).find(option), std::string::npos) << r.err;
    // A refused input must leave neither the report nor the JSON file on disk.
    EXPECT_FALSE(fs::exists(path("r.rpt")));
    EXPECT_FALSE(fs::exists(path("d.json")));
  }
}

}  // namespace
