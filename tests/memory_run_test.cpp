// Tests of the command-line run held in memory (the browser page's engine):
// for each deck and command line it gives the console program's report,
// standard output and error, status and data files, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/memory_run.hpp"
#include "program_runner.hpp"
#include "records/clock.hpp"

namespace pierlive {
namespace {

namespace fs = std::filesystem;
using testing_support::mask_clock;
using testing_support::slurp;

class MemoryRunTest : public testing_support::EndToEnd {};

// Every date (dd-MON-yy) and time (hh:mm:ss) of a text masked: the two
// runs read the clock a moment apart, and a second may pass between them.
std::string mask_times(const std::string& text) {
  static const std::regex date(R"(\d\d-[A-Z]{3}-\d\d)"), time(R"(\d\d:\d\d:\d\d)");
  return std::regex_replace(std::regex_replace(text, date, "DD-MON-YY"), time, "HH:MM:SS");
}

TEST_F(MemoryRunTest, GivesTheConsoleProgramsBytes) {
  struct Row {
    const char* deck;
    std::vector<std::string> options;
  };
  const Row rows[] = {
      {"two-lane", {}},
      {"two-lane", {"--cap", "--lrfd", "--truck", "66.40", "--lane", "64", "--design", "--dc", "103.11", "--dw", "9.92",
                    "--cap-section", "3.5,3.5", "--envelope", "--check"}},
      {"three-columns", {"--sweep", "--json", "-"}},                        // a data file on standard output
      {"too-many-trucks", {"--cap"}},                                      // status 65, the JSON alone
      {"largest", {"--frame", "--column-height", "20"}},                   // refused after the deck: usage
      {"two-lane", {"--design", "--lrfd", "--spans", "100,100", "--dc", "1,2"}},  // per-beam loads wrong for the deck
      {"two-lane", {"--truck", "-5"}},                                     // refused by the parser
      {"two-lane", {"--version"}},
  };
  const std::string files[] = {"r.json", "r.csv", "r.cards", "r.html", "r-design.csv"};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.deck) + " " + testing::PrintToString(row.options));
    const std::string deck_name = std::string(row.deck) + ".deck";
    const std::string deck = slurp(std::string(PIERLIVE_SOURCE_DIR) + "/examples/" + deck_name);
    testing_support::spit(dir_ / deck_name, deck);
    std::vector<std::string> args = row.options;
    // Every data file by name, unless one goes to standard output.
    const bool to_output = std::find(args.begin(), args.end(), "-") != args.end();
    if (!to_output) {
      for (const auto& [option, name] : {std::pair{"--json", files[0]}, {"--csv", files[1]}, {"--cards", files[2]},
                                         {"--html", files[3]}, {"--design-csv", files[4]}}) {
        args.insert(args.begin(), {option, name});
      }
    }
    args.insert(args.end(), {"--force", deck_name, "r.rpt"});
    const testing_support::Result console = run("", args);

    const std::vector<std::string_view> items(args.begin(), args.end());
    const MemoryRun memory = run_command_in_memory(deck, items, records::local_clock());
    EXPECT_EQ(memory.status, console.status);
    EXPECT_EQ(memory.standard_output, console.out);
    EXPECT_EQ(memory.standard_error, console.err);
    const std::string report = fs::exists(dir_ / "r.rpt") ? slurp(dir_ / "r.rpt") : "";
    EXPECT_EQ(mask_clock(memory.report), mask_clock(report));
    if (!to_output) {
      const std::string* texts[] = {&memory.json, &memory.csv, &memory.cards, &memory.html, &memory.design_csv};
      for (int k = 0; k < 5; ++k) {
        const std::string file = fs::exists(dir_ / files[k]) ? slurp(dir_ / files[k]) : "";
        if (!file.empty()) {
          EXPECT_EQ(mask_times(*texts[k]), mask_times(file)) << files[k];
        }
      }
    }
    for (const std::string& name : files) fs::remove(dir_ / name);
    fs::remove(dir_ / "r.rpt");
  }
}

// The data files not asked for are made all the same, for the page to offer.
TEST_F(MemoryRunTest, MakesEveryDataFile) {
  const std::string deck = slurp(std::string(PIERLIVE_SOURCE_DIR) + "/examples/two-lane.deck");
  const std::vector<std::string_view> args = {"two-lane.deck", "two-lane.rpt"};
  const MemoryRun memory = run_command_in_memory(deck, args, records::local_clock());
  EXPECT_EQ(memory.status, 0);
  EXPECT_EQ(memory.standard_output, "");
  EXPECT_EQ(memory.standard_error, "");
  for (const std::string* text : {&memory.json, &memory.csv, &memory.cards, &memory.html}) EXPECT_FALSE(text->empty());
}

}  // namespace
}  // namespace pierlive
