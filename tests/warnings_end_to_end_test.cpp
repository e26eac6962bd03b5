// The run's plausibility warnings as a user meets them: decks and option
// values the program accepts but doubts. Each warning is one line
// "pierlive: warning: ..." on standard error, once, an item of the JSON's
// `warnings` and of the page's warnings list; the report and the status are
// those of the same run without the doubt.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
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

// A length in a field of `width` columns with three implied decimals, as
// card decks have always been punched: its thousandths without a point
// ("40000" for 40 ft), or with a point when they do not fit.
std::string punched(double value, int width) {
  const long thousandths = std::lround(value * 1000);
  std::string text = std::to_string(thousandths);
  if (static_cast<int>(text.size()) > width) {
    text = std::to_string(value).substr(0, static_cast<std::size_t>(width));
  }
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string right(int value, int width) {
  const std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// A realistic deck punched with implied decimals: 2 to 20 beams at 3 to 9.5
// ft with overhangs of 0.5 to 4 ft, a deck up to 130 ft wide, curb offsets
// of 0 to 4 ft and a roadway of a lane or more, up to 5 columns spread over
// the deck, now and then a skew.
std::string legacy_deck(std::mt19937& rng, int number) {
  auto uniform = [&rng](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  while (true) {
    const int beams = pick(2, 20);
    const double spacing = uniform(3.0, 9.5);
    std::vector<double> d{uniform(0.5, 4.0)};
    for (int i = 1; i < beams; ++i) d.push_back(std::min(9.5, spacing * uniform(0.8, 1.2)));
    double width = uniform(0.5, 4.0);
    for (double v : d) width += v;
    const double x1 = uniform(0, 4), x2 = uniform(0, 4);
    if (width > 130 || width - x1 - x2 < 12) continue;  // a bridge of one lane at least
    const int columns = pick(0, 5);
    std::string deck = "    " + right(number, 4) + "LEGACY DECK\n";
    deck += punched(width, 6) + punched(x1, 5) + punched(x2, 5) + punched(width / 2 + uniform(-3, 3), 5) +
            right(beams, 2) + punched(uniform(8, 40), 6) + right(0, 2) + right(columns, 2) +
            punched(uniform(2, 5), 5) + right(std::vector<int>{0, 0, 0, 10, 15, 30, 45}[static_cast<std::size_t>(pick(0, 6))], 3) + "\n";
    for (double v : d) deck += punched(v, 4);
    deck += "\n";
    if (columns > 0) {
      const double step = width / (columns + 1);
      deck += punched(step, 5);
      for (int k = 1; k < columns; ++k) deck += punched(step * uniform(0.8, 1.2), 5);
      deck += "\n";
    }
    return deck;
  }
}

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
      // "40" in WIDTH's F6.3 field reads 0.040, as " 0.040" does: the deck
      // is narrower than 6 ft, and the warning says why.
      {"width.deck", kTitle + "    402.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {},
       "the deck is 0.040 ft wide (WIDTH), narrower than 6 ft: lengths are in feet, and a length without a decimal "
       "point has implied decimals (WIDTH: 40 read as 0.040; write 40.0 for 40 ft)",
       kTitle + " 0.0402.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {}},
      {"wide.deck", kTitle + "400.002.0002.00020.00 516.000 1 23.000  0\n" + kBeams + kColumns, {},
       "the deck is 400.000 ft wide (WIDTH), wider than 300 ft: lengths are in feet, and a length without a decimal "
       "point has implied decimals",
       "", {}},
      {"beams.deck", kTitle + kBridge + "4.0 8.0 8.0 8.0 14.0\n" + kColumns, {},
       "beam 5 at 42.000 outside the deck, 0 to 40.000", "", {}},
      // The note once, on the first doubt it explains.
      {"width.deck", kTitle + "    402.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {},
       "beam 1 at 4.000, beam 2 at 12.000, beam 3 at 20.000, beam 4 at 28.000, beam 5 at 36.000 outside the deck, "
       "0 to 0.040",
       "", {}},
      {"width.deck", kTitle + "    402.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {},
       "the roadway is -3.960 ft, curb line to curb line: narrower than a 12-ft lane, so the deck has no design "
       "lane (NLANE 0)",
       "", {}},
      // "9000" reads 9.000: a deck of 6 ft or more, and the beams beyond it first.
      {"nine.deck", kTitle + "  90002.0002.00020.00 516.000 0 23.000  0\n" + kBeams + kColumns, {},
       "beam 2 at 12.000, beam 3 at 20.000, beam 4 at 28.000, beam 5 at 36.000 outside the deck, 0 to 9.000 "
       "(WIDTH: 9000 read as 9.000; write 9000.0 for 9000 ft)",
       "", {}},
      // A curb line's implied decimals widen the roadway: they explain nothing.
      {"lane.deck", kTitle + "14.000   202.0007.000 216.000 1 0\n" + "2.0 10.0\n", {},
       "the roadway is 11.980 ft, curb line to curb line: narrower than a 12-ft lane, so the deck has no design "
       "lane (NLANE 0)",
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

// A field read with implied decimals is the card format's normal use and no
// doubt by itself: the examples, two-lane punched without its points (the
// same report, byte for byte), fields with an exponent ("8E3", 8.000 ft) or
// ended by a comma, and realistic decks punched so run without a word on
// standard error.
TEST_F(Warnings, GoodDecksAreQuiet) {
  std::vector<std::pair<std::string, std::string>> decks;
  for (const char* name : {"two-lane.deck", "skewed-16-beams.deck", "largest.deck", "three-columns.deck",
                           "families-miss-beam-8.deck"}) {
    decks.emplace_back(name, slurp(fs::path(PIERLIVE_SOURCE_DIR) / "examples" / name));
  }
  const std::string punched_two_lane =
      kTitle + " 40000 2000 200020000 5 16000 0 2 3000  0\n" + "40008000800080008000\n" + "1000020000\n";
  decks.emplace_back("punched.deck", punched_two_lane);
  decks.emplace_back("exponent.deck", kTitle + kBridge + "4.0 8.0 8.0 8.0 8E3\n" + kColumns);
  decks.emplace_back("comma.deck", kTitle + kBridge + "4.0,8.0,8.0,8.0,8000\n" + kColumns);
  std::mt19937 rng(20261215);
  for (int n = 1; n <= 8; ++n) decks.emplace_back("legacy" + std::to_string(n) + ".deck", legacy_deck(rng, n));
  for (const auto& [name, deck] : decks) {
    SCOPED_TRACE(name + ":\n" + deck);
    put(name, deck);
    const Result r = run("", {"--force", "--json", "q.json", name, "q.rpt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(nlohmann::json::parse(get("q.json"))["warnings"].size(), 0u);
    if (name == "punched.deck") {
      EXPECT_EQ(mask_clock(get("q.rpt")), mask_clock(expected_report("two-lane")));
    }
  }
}

}  // namespace
