// The command line and the configuration file as a user meets them: every
// option takes its own values and no more, so that any of them may stand
// last before the deck and the report; a configuration file is read
// strictly, and what it gets wrong is a usage error naming the key, or the
// line and what is wrong there, with nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.hpp"

using namespace pierlive::testing_support;

namespace {

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CommandLine : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    put_example("two-lane.deck");
  }
};

// Each option, flag or list, last before DECK REPORT, after whatever it
// needs: the run takes the two names as names and ends with status 0.
TEST_F(CommandLine, EveryOptionMayStandLastBeforeTheNames) {
  const std::vector<std::string> lrfd{"--lrfd", "--truck", "66.40", "--lane", "64"};
  const std::vector<std::string> design{"--lrfd", "--truck", "66.40", "--lane", "64", "--design", "--cap-section",
                                        "3.5,3.5"};
  const std::vector<std::string> two_lines_design{"--ahead", "two-lane.deck", "--lrfd",   "--truck",       "66.40,0",
                                                  "--lane",  "64,0",          "--design", "--cap-section", "3.5,3.5"};
  const std::vector<std::string> verdict = plus(design, {"--resistance", "--concrete", "4", "--top-bars", "10#11",
                                                        "--bottom-bars", "9#10", "--stirrups", "4#5@6"});
  // The verdict's inputs but `option` (and its value), which the row puts last.
  const auto verdict_but = [&](const std::string& option) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < verdict.size(); ++k) {
      if (verdict[k] == option) {
        ++k;
      } else {
        out.push_back(verdict[k]);
      }
    }
    return out;
  };
  const std::vector<std::string> frame{"--frame", "--column-height", "20", "--cap-section", "3.5,3.5"};
  put("pier.toml", "lrfd = true\ntruck = 66.40\nlane = 64\n");
  struct Row {
    std::vector<std::string> before;  // what the last option needs
    std::vector<std::string> last;    // the option and its value
  };
  const std::vector<Row> rows{
      {{}, {"--force"}},
      {{}, {"-f"}},
      {{}, {"--json", "o.json"}},
      {{}, {"--csv", "o.csv"}},
      {{}, {"--cards", "o.cards"}},
      {{}, {"--html", "o.html"}},
      {{}, {"--envelope"}},
      {{}, {"--sweep"}},
      {{}, {"--check"}},
      {{}, {"--presence", "aashto"}},
      {{}, {"--presence", "1.2,1.0,0.85"}},
      {{}, {"--lever", "cases"}},
      {{}, {"--cap"}},
      {{"--truck", "66.40", "--lane", "64"}, {"--lrfd"}},
      {{"--lrfd", "--lane", "64"}, {"--truck", "66.40"}},
      {{"--lrfd", "--truck", "66.40"}, {"--lane", "64"}},
      {lrfd, {"--im", "0.33"}},
      {{"--lrfd"}, {"--spans", "100,100"}},
      {{"--lrfd", "--spans", "100,100"}, {"--continuous"}},
      {{"--column-height", "20", "--cap-section", "3.5,3.5", "--column-diameter", "3"}, {"--frame"}},
      {{"--frame", "--cap-section", "3.5,3.5", "--column-diameter", "3"}, {"--column-height", "20"}},
      {{"--frame", "--cap-section", "3.5,3.5", "--column-diameter", "3"}, {"--column-height", "20,22"}},
      {{"--frame", "--column-height", "20", "--column-diameter", "3"}, {"--cap-section", "3.5,3.5"}},
      {frame, {"--column-diameter", "3"}},
      {frame, {"--column-section", "3,3"}},
      {{"--frame", "--column-height", "20", "--cap-section", "3.5,3.5", "--column-diameter", "3"}, {"--base", "pinned"}},
      {{"--lrfd", "--truck", "66.40", "--lane", "64"}, {"--design"}},
      {design, {"--dc", "103.11"}},
      {design, {"--dw", "9.92,9.92,9.92,9.92,9.92"}},
      {design, {"--cap-ends", "0,40"}},
      // Each bearing line's loads, the ahead deck the same deck.
      {{"--ahead", "two-lane.deck", "--lrfd", "--lane", "32,32"}, {"--truck", "33.20,33.20"}},
      {{"--ahead", "two-lane.deck", "--lrfd", "--truck", "66.40,0"}, {"--lane", "64,0"}},
      {two_lines_design, {"--dc-ahead", "53.11"}},
      {two_lines_design, {"--dw-ahead", "9.92,9.92,9.92,9.92,9.92"}},
      {design, {"--station", "2"}},
      {design, {"--eta", "1.05"}},
      {design, {"--design-csv", "o.csv"}},
      {design, {"--combination", "Permit:DC=1.25/0.9,DW=1.5/0.65,LL=1.35"}},
      {design, {"--combination", "Permit:DC=1.25/0.90,DW=1.50/0.65,LL=1.35,strength"}},
      // Given twice, each occurrence its one combination.
      {plus(design, {"--combination", "A:DC=1/1,DW=1/1,LL=1"}), {"--combination", "B:DC=1/1,DW=1/1,LL=1"}},
      {{}, {"--config", "pier.toml"}},
      // The verdict on the design forces.
      {plus(verdict, {"--rating"}), {"--resistance"}},
      {plus(verdict, {"--resistance"}), {"--rating"}},
      {verdict_but("--concrete"), {"--concrete", "4"}},
      {verdict, {"--steel", "60"}},
      {verdict_but("--top-bars"), {"--top-bars", "10#11"}},
      {verdict_but("--bottom-bars"), {"--bottom-bars", "9#10"}},
      {verdict_but("--stirrups"), {"--stirrups", "4#5@6"}},
      {verdict, {"--cover", "2"}},
      {verdict, {"--crack-class", "2"}},
      {plus(verdict, {"--rating"}), {"--condition-factor", "0.95"}},
      {plus(verdict, {"--rating"}), {"--system-factor", "1.0"}},
      {verdict, {"--reinforcement", "from=12,to=28,bottom=9#9"}},
      {plus(verdict, {"--reinforcement", "from=0,to=10,top=10#11"}), {"--reinforcement", "from=30,to=40,top=10#11"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = row.before;
    args.insert(args.end(), row.last.begin(), row.last.end());
    SCOPED_TRACE(testing::PrintToString(args));
    args.insert(args.end(), {"two-lane.deck", "r.rpt"});
    const Result r = run("", args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(mask_clock(get("r.rpt")), mask_clock(expected_report("two-lane")));
    for (const std::string& name : names()) fs::remove(path(name));
    put_example("two-lane.deck");
    put("pier.toml", "lrfd = true\ntruck = 66.40\nlane = 64\n");
  }
}

// A configuration file that is not what the program reads: status 2, one
// line naming the file's key, or its line and what is wrong there, the
// usage, and nothing written. The same file put right runs.
TEST_F(CommandLine, ConfigurationFileIsReadStrictly) {
  const std::string head = "names = [\"two-lane.deck\", \"r.rpt\"]\nlrfd = true\ntruck = 66.40\nlane = 64\n";
  const std::string design = "design = true\ncap-section = \"3.5,3.5\"\n";
  put("good.toml", head + "# the design forces\n" + design +
                       "combination = [\n  \"Permit:DC=1.25/0.9,DW=1.5/0.65,LL=1.35\",  # a permit\n]\n");
  const Result good = run("", {"--config", "good.toml"});
  ASSERT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find("PERMIT: DC 1.25 / 0.90"), std::string::npos);
  fs::remove(path("r.rpt"));
  // The same file as an editor writes it with a byte-order mark.
  put("marked.toml", "\xEF\xBB\xBF" + head + design);
  const Result marked = run("", {"--config", "marked.toml"});
  ASSERT_EQ(marked.status, 0) << marked.err;
  fs::remove(path("r.rpt"));

  struct Row {
    std::string what;
    std::string file;
    std::vector<std::string> says;  // in the one line of the problem
  };
  const std::vector<Row> rows{
      {"misspelt key", head + design + "cap_section = \"3.5,3.5\"\n", {"bad.toml, line 7", "cap_section", "no option"}},
      {"misspelt key", head + "design = true\ncap-secton = \"3.5,3.5\"\n", {"line 6", "cap-secton"}},
      {"key given twice", head + "truck = 70\n", {"line 5", "truck", "given twice", "line 3"}},
      {"a table the program does not know", head + "[design]\ndc = \"100\"\n", {"line 5", "[design]", "table"}},
      {"an array of tables it does not know", head + "[[columns]]\nheight = 4\n", {"line 5", "[[columns]]"}},
      {"a key a zone does not know", head + "[[reinforcement]]\nbars = 4\n", {"line 6", "bars", "[reinforcement]"}},
      {"a zone as a plain table", head + "[reinforcement]\nfrom = 4\n", {"line 5", "array of tables"}},
      {"a zone's key given twice", head + "[[reinforcement]]\nfrom = 4\nfrom = 5\n", {"line 7", "given twice"}},
      {"unclosed array", head + design + "combination = [\"Permit:DC=1/1,DW=1/1,LL=1\",\n", {"line 7", "not closed"}},
      {"unclosed string", head + "dc = \"100\n", {"line 5", "not closed"}},
      {"binary bytes", head + std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00", 8) + "\n", {"line 5", "0x7F", "not text"}},
      {"bytes that are not UTF-8", head + "dc = \"1\xff\"\n", {"line 5", "UTF-8"}},
      {"no value", head + "dc =\n", {"line 5", "dc", "no value"}},
      {"a bare text", head + "lever = statics\n", {"line 5", "lever", "quoted"}},
      {"no equals sign", head + "design\n", {"line 5", "design"}},
      {"something after the value", head + "im = 0.33 0.4\n", {"line 5", "follows"}},
      {"a dotted key", head + "design.dc = \"1\"\n", {"line 5", "design."}},
      {"an inline table", head + "dc = { all = 1 }\n", {"line 5", "inline table"}},
      {"a date", head + "im = 1979-05-27\n", {"line 5", "date"}},
      {"a value the option refuses", head + "im = 1.5\n", {"--im 1.5", "bounds"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    put("bad.toml", row.file);
    expect_usage_error({"--config", "bad.toml"}, "", row.says);
  }
}

}  // namespace
