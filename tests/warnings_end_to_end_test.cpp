// The run's plausibility warnings as a user meets them: decks and option
// values the program accepts but doubts. Each warning is one line
// "pierlive: warning: ..." on standard error, once, an item of the JSON's
// `warnings` and of the page's warnings list; the report and the status are
// those of the same run without the doubt.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "outputs/text/markup_text.hpp"
#include "program_runner.hpp"

using namespace pierlive::testing_support;

namespace {

class Warnings : public EndToEnd {};

// examples/two-lane.deck, card by card.
const std::string kTitle = "    0001SAMPLE TWO-LANE BRIDGE, 40 FT DECK, FIVE BEAMS\n";
const std::string kBridge = "40.0002.0002.00020.00 516.000 0 23.000  0\n";
const std::string kBeams = "4.0 8.0 8.0 8.0 8.0\n";
const std::string kColumns = "10.0 20.0\n";

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(Warnings, ImplausibleDecksAndOptionsWarnAndChangeNothingElse) {
  struct Row {
    std::string name;
    std::string deck;                // the deck of the run
    std::vector<std::string> options;
    std::string warning;             // the text, after "pierlive: warning: "
    std::string twin_deck;           // the same run without the doubt: a deck that reads the same
    std::vector<std::string> twin_options;
  };
  const std::vector<std::string> lrfd{"--lrfd", "--truck", "66.4"};
  auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::string two_lane = kTitle + kBridge + kBeams + kColumns;
  const std::vector<Row> rows{
      // "40" in WIDTH's F6.3 field reads 0.040, as " 0.040" does.
      {"width.deck", kTitle + "    402.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {},
       "width.deck, card 2, columns 1-6 (WIDTH): 40 read as 0.040; write 40.0 for 40",
       kTitle + " 0.0402.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {}},
      // "8E0" in D(5)'s F4.3 field reads 8 x 10^0 thousandths, as ".008" does.
      {"exponent.deck", kTitle + kBridge + "4.0 8.0 8.0 8.0 8E0\n" + kColumns, {},
       "exponent.deck, card 3, columns 17-20 (D(5)): 8E0 read as 0.008; write 8.E0 for 8",
       kTitle + kBridge + "4.0 8.0 8.0 8.0 .008\n" + kColumns, {}},
      // A comma ends a field early: the columns are those the field stood in.
      {"comma.deck", kTitle + kBridge + "4.0,8.0,8.0,8,8.0\n" + kColumns, {},
       "comma.deck, card 3, column 13 (D(4)): 8 read as 0.008; write 8. for 8",
       kTitle + kBridge + "4.0,8.0,8.0,.008 8.0\n" + kColumns, {}},
      {"width.deck", kTitle + "    402.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {},
       "the deck is 0.040 ft wide (WIDTH), narrower than 6 ft: lengths are in feet, and a length without a decimal "
       "point has implied decimals",
       "", {}},
      {"wide.deck", kTitle + "400.002.0002.00020.00 516.000 1 23.000  0\n" + kBeams + kColumns, {},
       "the deck is 400.000 ft wide (WIDTH), wider than 300 ft: lengths are in feet, and a length without a decimal "
       "point has implied decimals",
       "", {}},
      {"beams.deck", kTitle + kBridge + "4.0 8.0 8.0 8.0 14.0\n" + kColumns, {},
       "beam 5 at 42.000 outside the deck, 0 to 40.000", "", {}},
      {"width.deck", kTitle + "    402.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {},
       "beam 1 at 4.000, beam 2 at 12.000, beam 3 at 20.000, beam 4 at 28.000, beam 5 at 36.000 outside the deck, "
       "0 to 0.040",
       "", {}},
      {"columns.deck", kTitle + kBridge + kBeams + "10.0 40.0\n", {},
       "column 2 centre at 50.000 outside the deck, 0 to 40.000", "", {}},
      // Curb lines at 1 and 12: a roadway of 11 ft, no 12-ft lane.
      {"narrow.deck", kTitle + "14.0001.0002.0007.000 216.000 1 0\n2.0 10.0\n", {},
       "the roadway is 11.000 ft, curb line to curb line: narrower than a 12-ft lane, so the deck has no design lane "
       "(NLANE 0)",
       "", {}},
      // Beams at 8 and 15, curb lines at 1.5 and 21.5, one truck, FORCE 1.
      // Case 1 has its wheel lines at 1.5 and 7.5, both beyond beam 1: the
      // rule of the cases gives beam 1 the first whole and 7.5/8 of the
      // other, 1.9375; statics (1 + 6.5/7) + (1 + 0.5/7) = 3. Case 2 is its
      // mirror image, short by as much.
      {"left.deck", "    T002LEFT\n 23.00 1.50 1.5011.50 2 1.000 1 0\n 8.0 7.0\n", {},
       "2 cases lose wheel lines beyond an outer beam, which the report's lever rule gives to that beam whole; the "
       "largest shortfall against the statics rule is 1.062, beam 1 of case 1 (1.938 against 3.000)",
       "", {}},
      {"two-lane.deck", two_lane, plus(lrfd, {"--lane", "0.64"}),
       "--lane 0.64 is below 5 kips: RL is the reaction per lane at the pier, not the load per foot", two_lane,
       plus(lrfd, {"--lane", "64"})},
      {"two-lane.deck", two_lane, plus(lrfd, {"--lane", "64", "--im", "0.8"}),
       "--im 0.8 is above 0.75: IM is a fraction: 0.33 for 33%", two_lane,
       plus(lrfd, {"--lane", "64", "--im", "0.75"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.warning);
    auto run_deck = [&](const std::string& deck, const std::vector<std::string>& options) {
      put(row.name, deck);
      std::vector<std::string> args{"--force", "--json", "w.json", "--html", "w.html"};
      args.insert(args.end(), options.begin(), options.end());
      args.insert(args.end(), {row.name, "w.rpt"});
      Result r = run("", args);
      r.out = mask_clock(get("w.rpt"));  // the report, in place of the tables
      return r;
    };
    const Result r = run_deck(row.deck, row.options);
    const nlohmann::json doc = nlohmann::json::parse(get("w.json"));
    const std::string page = get("w.html");

    // One line on standard error, once; the same text in the JSON and on the page.
    EXPECT_EQ(count_of(r.err, "pierlive: warning: " + row.warning + "\n"), 1u) << r.err;
    EXPECT_EQ(std::count(doc["warnings"].begin(), doc["warnings"].end(), row.warning), 1) << doc["warnings"];
    std::string markup;
    pierlive::append_markup_text(markup, row.warning);
    EXPECT_NE(page.find("<h2>Warnings</h2>"), std::string::npos);
    EXPECT_NE(page.find(markup), std::string::npos);

    // The status and the report of the same run without the doubt: a deck
    // that reads the same, the options without the doubtful value, or the
    // deck through the dialogue, whose report is the command line's.
    if (!row.twin_deck.empty()) {
      const Result twin = run_deck(row.twin_deck, row.twin_options);
      EXPECT_EQ(r.status, twin.status);
      EXPECT_EQ(r.out, twin.out);
      EXPECT_EQ(twin.err.find(row.warning), std::string::npos) << twin.err;
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      fs::remove(path("d.rpt"));
      const Result dialogue = run(row.name + "\nd.rpt\n");
      EXPECT_EQ(dialogue.status, 0);
      EXPECT_EQ(mask_clock(get("d.rpt")), r.out);
      // The dialogue warns of the deck too, but not of the report's rule.
      const bool report_rule = row.warning.find("lose wheel lines") != std::string::npos;
      EXPECT_EQ(count_of(dialogue.err, "pierlive: warning: " + row.warning + "\n"), report_rule ? 0u : 1u)
          << dialogue.err;
    }
  }
}

}  // namespace
