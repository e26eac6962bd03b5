// The design forces as a user runs them, on examples/two-lane.deck with the
// loads of the acceptance figures: the table, the JSON, the design CSV, the
// report unchanged, a configuration file, and bad options as usage errors.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.hpp"

using namespace pierlive::testing_support;

namespace {

class DesignEndToEnd : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    put_example(kDeck);
  }
  static constexpr const char* kDeck = "two-lane.deck";
};

const std::vector<std::string> kLoads{"--lrfd", "--truck", "66.40", "--lane", "64", "--im", "0.33", "--design", "--dc",
                                      "103.11", "--dw", "9.92", "--cap-section", "3.5,3.5"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The table's line of a section's extreme, split into words.
std::vector<std::string> table_line(const std::string& table, const std::string& section) {
  std::istringstream in(table);
  bool design = false;
  for (std::string line; std::getline(in, line);) {
    design = design || line.find("DESIGN FORCES") != std::string::npos;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (design && w.size() > 2 && w[0] == section && w[1] == "LARGEST") return w;
  }
  return {};
}

TEST_F(DesignEndToEnd, TableJsonAndCsvOnTheTwoLaneDeck) {
  Result r = run("", with(kLoads, {"--json", "d.json", "--design-csv", "d.csv", kDeck, "r.rpt"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(mask_clock(get("r.rpt")), mask_clock(expected_report("two-lane")));
  // R1: DC 294.525, DW 24.8, LL 258.930, Strength I 858.484, Service I 578.255.
  const std::vector<std::string> r1 = table_line(r.out, "R1");
  ASSERT_GE(r1.size(), 8u) << r.out;
  EXPECT_EQ(std::vector<std::string>(r1.begin() + 2, r1.begin() + 5),
            (std::vector<std::string>{"294.525", "24.800", "258.930"}));
  EXPECT_EQ(r1[6], "858.484");
  EXPECT_EQ(r1[7], "578.255");
  EXPECT_NE(r.out.find("STRENGTH I: DC 1.25 / 0.90, DW 1.50 / 0.65, LL 1.75"), std::string::npos);

  const nlohmann::json doc = nlohmann::json::parse(get("d.json"));
  const nlohmann::json& design = doc["design"];
  EXPECT_EQ(design["inputs"]["combinations"].size(), 2u);
  EXPECT_EQ(design["inputs"]["dc"], nlohmann::json::parse("[103.11, 103.11, 103.11, 103.11, 103.11]"));
  const nlohmann::json* c1 = nullptr;
  for (const nlohmann::json& s : design["sections"]) {
    if (s["name"] == "M@C1L") c1 = &s;
  }
  ASSERT_NE(c1, nullptr);
  EXPECT_NEAR((*c1)["combinations"][0]["smallest"]["value"].get<double>(), -1629.521, 1e-3);
  EXPECT_FLOAT_EQ((*c1)["combinations"][0]["smallest"]["dc_factor"].get<float>(), 1.25f);
  EXPECT_FLOAT_EQ((*c1)["combinations"][0]["largest"]["ll_factor"].get<float>(), 0.0f);
  // The live load's case is a further case of the document, of family lrfd.
  const int kase = (*c1)["ll_smallest"]["case"].get<int>();
  bool listed = false;
  for (const nlohmann::json& c : doc["cases"]) listed = listed || (c["case"] == kase && c["family_name"] == "lrfd");
  EXPECT_TRUE(listed) << kase;
  EXPECT_EQ(design["stations"].size(), 3u * 81u);

  // One CSV row per section and per station action, after the header.
  const std::string csv = get("d.csv");
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "x,where,action,kind,DC,DW,LL largest,LL smallest,Strength I largest,Strength I smallest,"
            "Service I largest,Service I smallest");
  std::size_t rows = 0;
  for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++rows;
  EXPECT_EQ(rows, 1 + design["sections"].size() + design["stations"].size());
  EXPECT_NE(csv.find("\r\n10,section,R1,reaction,294.525,"), std::string::npos);
}

TEST_F(DesignEndToEnd, NoDeadLoadIsSaidOnceAndAddedCombinationsShow) {
  Result r = run("", {"--lrfd", "--truck", "66.40", "--lane", "64", "--design", "--combination",
                      "Permit:DC=1.25/0.9,DW=1.5/0.65,LL=1.35,strength", "--eta", "1.05", kDeck, "r.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::size_t said = 0;
  for (std::size_t at = 0; (at = r.out.find("NO DEAD LOAD GIVEN", at)) != std::string::npos; ++at) ++said;
  EXPECT_EQ(said, 1u);
  EXPECT_NE(r.out.find("PERMIT: DC 1.25 / 0.90, DW 1.50 / 0.65, LL 1.35, LOAD MODIFIER 1.05"), std::string::npos);
  EXPECT_NE(r.out.find("SERVICE I: DC 1.00 / 1.00, DW 1.00 / 1.00, LL 1.00, LOAD MODIFIER 1.00"), std::string::npos);
  // With the live load alone Strength I of R1 is 1.05 x 1.75 x 258.9304 = 475.785.
  const std::vector<std::string> r1 = table_line(r.out, "R1");
  ASSERT_GE(r1.size(), 7u);
  EXPECT_EQ(r1[6], "475.785");
}

// Every option from a TOML file; the command line overrides the file.
TEST_F(DesignEndToEnd, ConfigurationFileGivesTheSameRun) {
  put("pier.toml",
      "lrfd = true\ntruck = 66.40\nlane = 64\nim = 0.33\ndesign = true\ndc = \"103.11\"\ndw = \"9.92\"\n"
      "cap-section = \"3.5,3.5\"\nstation = 2.0\nnames = [\"two-lane.deck\", \"c.rpt\"]\n");
  Result direct = run("", with(kLoads, {kDeck, "r.rpt"}));
  Result config = run("", {"--config", "pier.toml", "--station", "0.5"});
  ASSERT_EQ(config.status, 0) << config.err;
  EXPECT_EQ(config.out, direct.out);
  EXPECT_EQ(mask_clock(get("c.rpt")), mask_clock(expected_report("two-lane")));
  // From the file alone, its own step.
  Result coarse = run("", {"--force", "--config", "pier.toml"});
  ASSERT_EQ(coarse.status, 0) << coarse.err;
  EXPECT_NE(coarse.out.find("21 STATIONS FROM 0 TO 40 AT 2 FT"), std::string::npos) << coarse.out;
}

// examples/two-lane.toml, run from the top of the source tree, writes the
// tables and the design CSV that examples/ keeps beside it.
TEST_F(DesignEndToEnd, ExampleConfigurationGivesItsOutputs) {
  fs::create_directories(path("examples"));
  for (const char* name : {"two-lane.deck", "two-lane.toml"}) {
    fs::copy_file(fs::path(PIERLIVE_SOURCE_DIR) / "examples" / name, path("examples") / name);
  }
  Result r = run("", {"--config", "examples/two-lane.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, slurp(fs::path(PIERLIVE_SOURCE_DIR) / "examples" / "two-lane-design.txt"));
  EXPECT_EQ(get("two-lane-design.csv"), slurp(fs::path(PIERLIVE_SOURCE_DIR) / "examples" / "two-lane-design.csv"));
  EXPECT_EQ(mask_clock(get("two-lane.rpt")), mask_clock(expected_report("two-lane")));
}

TEST_F(DesignEndToEnd, BadDesignOptionsAreUsageErrors) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--design"},
           {"--lrfd", "--truck", "66.4", "--lane", "64", "--dc", "100"},
           with(kLoads, {"--dc", "-1"}),
           with(kLoads, {"--dw", "nan"}),
           with(kLoads, {"--dc", "1,,2"}),
           with(kLoads, {"--cap-section", "0,3.5"}),
           with(kLoads, {"--cap-ends", "30,10"}),
           with(kLoads, {"--combination", "Permit:DC=1/1,DW=1/1,LL=1,XX=2"}),
           with(kLoads, {"--combination", "Permit"}),
           with(kLoads, {"--station", "0"}),
           with(kLoads, {"--eta", "-1"}),
           with(kLoads, {"--eta", "5"}),          // far from 1: a load modifier is near 1
           with(kLoads, {"--station", "0x10"}),   // numbers are decimal, as every option's
           with(kLoads, {"--station", "2e3"}),
           with(kLoads, {"--combination", "Permit:DC=1/1,DW=1/1,LL=1,strength,strength"}),
           with(kLoads, {"--combination", "Permit:DC=1/1,strength,DW=1/1,LL=1"}),
           // The cap's ends place its weight: they need its section.
           {"--lrfd", "--truck", "66.4", "--lane", "64", "--design", "--cap-ends", "0,40"},
       }) {
    expect_usage_error(args, kDeck);
  }
  // Against the deck: five beams, 40 ft wide. Nothing is written.
  for (const auto& [args, option] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {with(kLoads, {"--dc", "1,2,3"}), "--dc"},
           {with(kLoads, {"--dw", "1,2,3,4,5,6"}), "--dw"},
           {with(kLoads, {"--cap-ends", "-1,40"}), "--cap-ends"},
           {with(kLoads, {"--cap-ends", "0,41"}), "--cap-ends"},
           // The cap holds every beam (4 to 36) and every column (faces 8.5 to 31.5).
           {with(kLoads, {"--cap-ends", "15,25"}), "--cap-ends"},
           {with(kLoads, {"--cap-ends", "4.001,36"}), "--cap-ends"},
           {with(kLoads, {"--cap-ends", "4,35.999"}), "--cap-ends"},
       }) {
    SCOPED_TRACE(option);
    Result r = run("", with(args, {"--json", "d.json", kDeck, "r.rpt"}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(option), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("r.rpt")));
    EXPECT_FALSE(fs::exists(path("d.json")));
  }
}

// Cap ends that hold every beam and column run: the cap's weight over 4 to
// 36 ft, 0.150 x 3.5 x 3.5 = 1.8375 kips per foot over 32 ft, 58.8 kips in
// all, on two columns symmetric about the middle, 29.4 kips each, beside
// the beams' DC of 5 x 103.11 / 2 = 257.775: R1's DC 287.175.
TEST_F(DesignEndToEnd, CapEndsThatHoldEveryBeamAndColumnRun) {
  const Result r = run("", with(kLoads, {"--cap-ends", "4,36", kDeck, "r.rpt"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> r1 = table_line(r.out, "R1");
  ASSERT_GE(r1.size(), 3u) << r.out;
  EXPECT_EQ(r1[2], "287.175");
}

// The load modifier applies to the strength combinations alone: Strength I
// and a combination marked ",strength"; any other, whatever its name, takes
// 1. With the live load alone R1's largest is eta x LL x 258.9304.
TEST_F(DesignEndToEnd, TheLoadModifierAppliesToStrengthCombinationsAlone) {
  const Result r = run("", {"--lrfd", "--truck", "66.40", "--lane", "64", "--design", "--eta", "1.1",
                            "--combination", "SERVICE II:DC=1/1,DW=1/1,LL=1.3", "--combination",
                            "Fatigue I:DC=0/0,DW=0/0,LL=1.5", "--combination",
                            "Permit:DC=1.25/0.90,DW=1.50/0.65,LL=1.35,strength", kDeck, "r.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line : {"STRENGTH I: DC 1.25 / 0.90, DW 1.50 / 0.65, LL 1.75, LOAD MODIFIER 1.10",
                           "SERVICE I: DC 1.00 / 1.00, DW 1.00 / 1.00, LL 1.00, LOAD MODIFIER 1.00",
                           "SERVICE II: DC 1.00 / 1.00, DW 1.00 / 1.00, LL 1.30, LOAD MODIFIER 1.00",
                           "FATIGUE I: DC 0.00 / 0.00, DW 0.00 / 0.00, LL 1.50, LOAD MODIFIER 1.00",
                           "PERMIT: DC 1.25 / 0.90, DW 1.50 / 0.65, LL 1.35, LOAD MODIFIER 1.10"}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
  // Strength I, Service I, Service II, Fatigue I, Permit, after DC, DW, LL and its case.
  const std::vector<std::string> r1 = table_line(r.out, "R1");
  ASSERT_GE(r1.size(), 11u) << r.out;
  EXPECT_EQ(std::vector<std::string>(r1.begin() + 6, r1.begin() + 11),
            (std::vector<std::string>{"498.441", "258.930", "336.610", "388.396", "384.512"}));
}

// A design force beyond the range of single precision is refused before
// anything is written: status 2, one line naming the option that took it
// there, no report and no data file. Within the frame's bounds the cap's
// weight cannot overflow; beyond them its section is a usage error.
TEST_F(DesignEndToEnd, DesignForcesBeyondSinglePrecisionAreRefused) {
  const std::vector<std::string> live{"--lrfd", "--truck", "66.40", "--lane", "64", "--design"};
  struct Row {
    std::vector<std::string> options;
    std::string named;
  };
  const std::vector<Row> rows{
      {{"--dc", "1e38"}, "--dc"},
      {{"--dc", "3e38,0,0,0,0"}, "--dc"},
      {{"--dw", "1e38"}, "--dw"},
      {{"--eta", "1e38"}, "--eta"},
      {{"--eta", "1e-38", "--dc", "100"}, "--eta"},
      {{"--combination", "Permit:DC=1e38/0.9,DW=1.5/0.65,LL=1.35", "--dc", "100"}, "--combination Permit"},
      {{"--combination", "Permit:DC=1.25/0.9,DW=1.5/0.65,LL=1e38"}, "--combination Permit"},
      {{"--combination", "Strength I:DC=1.25/0.9,DW=1.5/0.65,LL=1e37"}, "--combination Strength I"},
      {{"--cap-section", "1e20,1e20"}, "--cap-section"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.named);
    put("old.rpt", "an old report\n");
    const Result r = run("", with(with(live, row.options), {"--force", "--json", "d.json", "--design-csv", "d.csv",
                                                             kDeck, "old.rpt"}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::string line = r.err.substr(0, r.err.find('\n'));
    EXPECT_EQ(line.find("pierlive: " + row.named), 0u) << r.err;
    // The cap's section and the load modifier have bounds that hold them in
    // range: past them the line is the usage error's.
    if (row.named != "--cap-section" && row.named != "--eta") {
      EXPECT_EQ(r.err, line + "\n");
      EXPECT_NE(line.find("beyond the range of single precision"), std::string::npos) << line;
    }
    EXPECT_EQ(get("old.rpt"), "an old report\n");
    EXPECT_FALSE(fs::exists(path("d.json")));
    EXPECT_FALSE(fs::exists(path("d.csv")));
  }
}

// On the frame the column's couple makes the cap's moment jump at its
// centre, and every output gives both sides: the table's M@C1- and M@C1+
// (no M@C1), the JSON's sides, the CSV's station moments M- and M+ at the
// centre, the page's table, and its moment envelope drawn with a vertical
// step. Just left of column 1 the cap is the cantilever, so its DC is
// statics by hand: 103.11 at beam 1, 6 ft away, and the cap's weight
// 0.150 x 3.5 x 3.5 = 1.8375 kips per ft over 10 ft, -618.66 - 91.875 =
// -710.535; just right of it the moment has lost the column's couple,
// M(c+) = M(c-) - MT, in each load's effect.
TEST_F(DesignEndToEnd, FrameGivesBothSidesOfEachCentre) {
  const Result r = run("", with(kLoads, {"--frame", "--column-height", "20", "--column-diameter", "3", "--json",
                                         "d.json", "--design-csv", "d.csv", "--html", "d.html", kDeck, "r.rpt"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> left = table_line(r.out, "M@C1-");
  ASSERT_GE(left.size(), 4u) << r.out;
  EXPECT_EQ(left[2], "-710.535");
  EXPECT_FALSE(table_line(r.out, "M@C1+").empty());
  EXPECT_TRUE(table_line(r.out, "M@C1").empty());
  const nlohmann::json doc = nlohmann::json::parse(get("d.json"));
  std::map<std::string, nlohmann::json> sections;
  for (const nlohmann::json& a : doc["design"]["sections"]) sections[a["name"]] = a;
  ASSERT_TRUE(sections.count("M@C1-") && sections.count("M@C1+") && sections.count("MT1"));
  EXPECT_EQ(sections["M@C1-"]["side"], "left");
  EXPECT_EQ(sections["M@C1+"]["side"], "right");
  for (const char* part : {"dc_beams", "dc_cap", "dw"}) {
    EXPECT_NEAR(sections["M@C1+"][part].get<double>(),
                sections["M@C1-"][part].get<double>() - sections["MT1"][part].get<double>(), 2e-3)
        << part;
  }
  const std::string csv = get("d.csv");
  EXPECT_NE(csv.find("\r\n10,station,M-,moment,-710.535,"), std::string::npos);
  EXPECT_NE(csv.find("\r\n10,station,M+,moment,"), std::string::npos);
  const std::string page = get("d.html");
  EXPECT_NE(page.find("<td>M@C1-</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>M@C1+</td>"), std::string::npos);
  // The first envelope path is the moment's Strength I largest: somewhere
  // two points in a row share their x, the jump.
  const std::size_t at = page.find("class=\"envelope strength-largest\"");
  ASSERT_NE(at, std::string::npos);
  const std::size_t from = page.find(" d=\"", at) + 4;
  std::istringstream path(page.substr(from, page.find('"', from) - from));
  std::string point, before;
  bool step = false;
  while (path >> point) {
    if (point == "L" || point == "M") continue;
    if (point[0] == 'M' || point[0] == 'L') point = point.substr(1);
    const std::string x = point.substr(0, point.find(','));
    step = step || x == before;
    before = x;
  }
  EXPECT_TRUE(step);
}

}  // namespace
