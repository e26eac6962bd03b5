// The results as data: the JSON document, the CSV case table, the card file
// and the envelope, read back and held against the report of the same run,
// and the rules for the files beside the report.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/envelope.hpp"
#include "outputs/json_export.hpp"
#include "program_runner.hpp"
#include "report_text.hpp"
#include "app/program.hpp"
#include "records/severe.hpp"

namespace {

using namespace pierlive::testing_support;
using nlohmann::json;

// What the report prints of one case: its truck count, and per beam the
// fraction (F6.4) and P-load (F7.3) as text.
struct PrintedCase {
  int trucks = 0;
  std::vector<std::string> fractions;
  std::vector<std::string> p_loads;
};

struct PrintedReport {
  std::vector<PrintedCase> cases;
  std::vector<std::vector<int>> card_entries;  // per case, cards 61 to 63 joined
  std::string card_bytes;                      // from the first card line to the end
};

PrintedReport read_report(const std::string& bytes) {
  PrintedReport printed;
  const std::vector<std::string> lines = report_lines(bytes);
  bool in_list = false;
  bool in_cards = false;
  for (const std::string& line : lines) {
    if (line.rfind("LIVE LOAD CASE #", 0) == 0) {
      printed.cases.push_back({std::stoi(line.substr(29, 2)), {}, {}});
      in_list = false;
    } else if (line.rfind("   BEAM     WHEEL FRACTION", 0) == 0) {
      in_list = true;
    } else if (in_list && line.size() == 37) {
      printed.cases.back().fractions.push_back(line.substr(16, 6));
      printed.cases.back().p_loads.push_back(line.substr(30, 7));
    } else if (line.find("FOR PIER PROGRAM INPUT") != std::string::npos) {
      in_list = false;
      in_cards = true;
    } else if (in_cards && !line.empty()) {
      if (line.rfind("61LL", 0) == 0) printed.card_entries.emplace_back();
      for (std::size_t p = 8; p < line.size(); p += 6) printed.card_entries.back().push_back(std::stoi(line.substr(p, 6)));
    } else {
      in_list = in_list && !line.empty();
    }
  }
  printed.card_bytes = bytes.substr(bytes.find("61LL", bytes.find("FOR PIER PROGRAM INPUT")));
  return printed;
}

std::string edited(double value, int decimals, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

std::vector<std::string> split_lines(const std::string& text, const std::string& end) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(end, at)) != std::string::npos; at = next + end.size()) {
    out.push_back(text.substr(at, next - at));
  }
  EXPECT_EQ(at, text.size()) << "the text does not end with its line end";
  return out;
}

class DataOutputs : public EndToEnd {};

TEST_F(DataOutputs, ExamplesAgreeWithTheirReports) {
  for (const std::string name : {"two-lane", "skewed-16-beams", "largest"}) {
    SCOPED_TRACE(name);
    put_example(name + ".deck");
    Result r = run("", {"--json", name + ".json", "--csv", name + ".csv", "--cards", name + ".cards", name + ".deck",
                        name + ".rpt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string report = get(name + ".rpt");
    EXPECT_EQ(mask_clock(report), mask_clock(expected_report(name)));  // unchanged by the options
    const PrintedReport printed = read_report(report);

    const json doc = json::parse(get(name + ".json"));
    EXPECT_EQ(doc["format"], "pierlive/1");
    EXPECT_EQ(doc["date"].get<std::string>(), report.substr(1, 9));
    const int nbeam = doc["deck"]["nbeam"];
    ASSERT_EQ(doc["cases"].size(), printed.cases.size());
    ASSERT_EQ(printed.card_entries.size(), printed.cases.size());
    for (std::size_t c = 0; c < printed.cases.size(); ++c) {
      SCOPED_TRACE("case " + std::to_string(c + 1));
      const json& kept = doc["cases"][c];
      EXPECT_EQ(kept["case"], c + 1);
      EXPECT_EQ(kept["trucks"], printed.cases[c].trucks);
      EXPECT_EQ(kept["wheel_lines"].size(), 2u * printed.cases[c].trucks);
      ASSERT_EQ(kept["p_loads"].size(), static_cast<std::size_t>(nbeam));
      // The report's own P-loads beside those on the run's basis (the
      // statics rule): the report prints from the same single-precision values.
      EXPECT_EQ(kept["lever_rule"], "statics");
      EXPECT_EQ(kept["loading"], "families");
      double wheel_lines = 0;
      for (int i = 0; i < nbeam; ++i) {
        EXPECT_EQ(edited(kept["report_p_loads"][i].get<float>(), 3, 7), printed.cases[c].p_loads[i]) << "beam " << i + 1;
        wheel_lines += kept["fractions"][i].get<double>();
      }
      // On the statics rule every wheel line is carried whole.
      EXPECT_NEAR(wheel_lines, 2.0 * printed.cases[c].trucks, 1e-5);
      EXPECT_EQ(kept["card_entries"].get<std::vector<int>>(), printed.card_entries[c]);
    }

    // One CSV row per case and beam, each the JSON's numbers again.
    const std::vector<std::string> rows = split_lines(get(name + ".csv"), "\r\n");
    ASSERT_EQ(rows.size(), 1 + printed.cases.size() * static_cast<std::size_t>(nbeam));
    EXPECT_EQ(rows[0], "case,family,trucks,beam,beam_position,fraction,p_load,feasible,presence_factor,lever_rule,"
                       "loading,presence_applied,im,report_p_load");
    const json& last = doc["cases"].back();
    std::ostringstream want;
    want << last["case"] << ',' << last["family_name"].get<std::string>() << ',' << last["trucks"] << ',' << nbeam
         << ',' << doc["derived"]["beam_positions"].back() << ',' << last["fractions"].back() << ','
         << last["p_loads"].back() << ',' << last["feasible"] << ',' << last["presence_factor"] << ','
         << doc["load_basis"]["lever_rule"].get<std::string>() << ",families,false,0,"
         << last["report_p_loads"].back();
    EXPECT_EQ(rows.back(), want.str());

    EXPECT_EQ(get(name + ".cards"), printed.card_bytes);
  }
}

TEST_F(DataOutputs, JsonHoldsTheDeckAndFamiliesOfTwoLane) {
  put_example("two-lane.deck");
  ASSERT_EQ(run("", {"--json", "t.json", "two-lane.deck", "t.rpt"}).status, 0);
  const std::string text = get("t.json");
  // Reals are written as the shortest text that reads back to the same float.
  // Case 1 on the statics rule (the wheel line at 2, 2 ft beyond beam 1,
  // gives it 1 + 2/8 and beam 2 -2/8; the one at 8 half to each), beside the
  // report's 1.5 x 16 and 0.5 x 16.
  EXPECT_NE(text.find("\"fractions\": [1.75, 0.25, 0, 0, 0]"), std::string::npos);
  EXPECT_NE(text.find("\"p_loads\": [28, 4, 0, 0, 0]"), std::string::npos);
  EXPECT_NE(text.find("\"report_p_loads\": [24, 8, 0, 0, 0]"), std::string::npos);
  EXPECT_NE(text.find("\"column_faces\": [8.5, 11.5, 28.5, 31.5]"), std::string::npos);
  const json doc = json::parse(text);
  EXPECT_EQ(doc["deck"]["title"], "SAMPLE TWO-LANE BRIDGE, 40 FT DECK, FIVE BEAMS");
  EXPECT_EQ(doc["deck"]["d"], json::parse("[4, 8, 8, 8, 8]"));
  EXPECT_EQ(doc["derived"]["roadway"], 36);
  EXPECT_EQ(doc["derived"]["trucks_in_use"], 3);
  std::vector<std::string> families;
  for (const json& kept : doc["cases"]) families.push_back(kept["family_name"]);
  EXPECT_EQ(families, (std::vector<std::string>{"left-curb", "left-curb", "left-curb", "right-curb", "right-curb",
                                                "right-curb", "middle-beam", "middle-beam", "middle-beam",
                                                "centre-line", "centre-line", "curb-pair", "curb-pair"}));
  EXPECT_TRUE(doc["message"].is_null());
}

// Worked by hand from the summary page of two-lane: each beam's largest
// P-load and the cases that reach it; every beam is unloaded in some case.
// One load basis in every output. On two-lane with AASHTO presence factors
// and the statics rule, beam 1's largest is case 1's truck at the curb:
// wheel lines at 2 and 8 give beam 1 (at 4, next beam 8 away) 1 + 2/8 and
// 1/2, so 1.75 x 16 x 1.2 = 33.6. The table, the JSON, the CSV and the page
// all say so, and each names its basis.
TEST_F(DataOutputs, EveryOutputStatesOneBasis) {
  put_example("two-lane.deck");
  Result r = run("", {"--presence", "aashto", "--lever", "statics", "--envelope", "--json", "b.json", "--csv", "b.csv",
                      "--html", "b.html", "two-lane.deck", "b.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string basis =
      "LEVER RULE: STATICALLY EXACT OVERHANGS; P-LOADS TIMES THE AASHTO MULTIPLE PRESENCE FACTORS 1.2, 1, 0.85, 0.65 "
      "FOR 1, 2, ... TRUCKS (THE LAST FOR MORE)";
  const std::vector<std::string> table = split_lines(r.out, "\n");
  ASSERT_GE(table.size(), 4u);
  EXPECT_EQ(table[1], " " + basis);
  EXPECT_EQ(table[3], "    1           33.600             0.000   1");

  const json doc = json::parse(get("b.json"));
  EXPECT_FLOAT_EQ(doc["envelope"][0]["largest"].get<float>(), 33.6f);
  EXPECT_EQ(doc["load_basis"]["lever_rule"], "statics");

  // Case 1, beam 1 in the CSV: the P-load on the statics rule and its factor.
  const std::vector<std::string> rows = split_lines(get("b.csv"), "\r\n");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1], "1,left-curb,1,1,4,1.75,28,true,1.2,statics,families,false,0,24");

  const std::string page = get("b.html");
  EXPECT_NE(page.find("Load basis: " + basis + "</p>"), std::string::npos);
  EXPECT_NE(page.find("<td>33.600</td><td>0.000</td><td class=\"governing\"><a href=\"#case-1\">1</a></td>"),
            std::string::npos);
  // Case 1's figure keeps the report's P-load of beam 1 (24) and adds the
  // row on the basis.
  EXPECT_NE(page.find("<tr><th scope=\"row\">P-load in the report</th><td>24.000</td>"), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"on-basis\"><th scope=\"row\">P-load on the basis</th><td>33.600</td>"),
            std::string::npos);
}

TEST_F(DataOutputs, EnvelopeOfTwoLane) {
  put_example("two-lane.deck");
  Result r = run("", {"--lever", "cases", "--envelope", "--json", "t.json", "two-lane.deck", "t.rpt"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            " ENVELOPE OF THE FEASIBLE CASES\n"
            " LEVER RULE: AS THE CASES APPLY IT; P-LOADS UNFACTORED\n"
            " BEAM   LARGEST P-LOAD   SMALLEST P-LOAD   GOVERNING CASES\n"
            "    1           24.000             0.000   1 2 3 11 12 13\n"
            "    2           28.000             0.000   2 3 11 13\n"
            "    3           24.000             0.000   3 6 9 10 11\n"
            "    4           28.000             0.000   5 6\n"
            "    5           24.000             0.000   4 5 6 12 13\n");
  const json envelope = json::parse(get("t.json"))["envelope"];
  ASSERT_EQ(envelope.size(), 5u);
  EXPECT_EQ(envelope[3], json::parse(R"({"beam": 4, "largest": 28, "smallest": 0, "governing_cases": [5, 6],
                                           "exceeded_by_infeasible": []})"));
}

TEST(Envelope, SmallestAndTiesOverTheCases) {
  pierlive::CaseTable table;
  table.NCASE = 3;
  const float loads[3][2] = {{5.5f, 2.0f}, {7.25f, 3.0f}, {7.25f, 1.5f}};
  for (int c = 1; c <= 3; ++c) {
    for (int i = 1; i <= 2; ++i) table.PCASE(i, c) = loads[c - 1][i - 1];
  }
  const pierlive::Envelope e = pierlive::compute_envelope(table, 2);
  ASSERT_EQ(e.beams, 2);
  EXPECT_EQ(e.beam(1).largest, 7.25f);
  EXPECT_EQ(e.beam(1).smallest, 5.5f);
  EXPECT_EQ(e.beam(1).governing_count, 2);
  EXPECT_EQ(e.beam(1).governing(1), 2);
  EXPECT_EQ(e.beam(1).governing(2), 3);
  EXPECT_EQ(e.beam(2).smallest, 1.5f);
  EXPECT_EQ(e.beam(2).governing_count, 1);
  EXPECT_EQ(pierlive::compute_envelope(pierlive::CaseTable{}, 2).beams, 0);
}

TEST_F(DataOutputs, NoDataFileUnlessTheRunCompletesWithCases) {
  const std::string card1 = "    0001BAD DECKS\n";
  struct Ending {
    std::string what;
    std::string deck;
    int status;
  };
  for (const Ending& e : {Ending{"refused", card1 + "40.0002.0002.00020.0025 16.000 0 0\n", 65},
                          Ending{"conversion error", card1 + "40.0002.0002.00020.00 5x6.000 0 0\n", 64},
                          Ending{"ends after card 2", card1 + "40.0002.0002.00020.00 516.000 0 0\n", 65}}) {
    SCOPED_TRACE(e.what);
    put("d.deck", e.deck);
    Result r = run("", {"--force", "--json", "d.json", "--csv", "d.csv", "--cards", "d.cards", "d.deck", "d.rpt"});
    EXPECT_EQ(r.status, e.status);
    for (const char* file : {"d.json", "d.csv", "d.cards"}) EXPECT_FALSE(fs::exists(path(file))) << file;
  }
  // No temporary file is left beside the names either.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find("pierlive-"), std::string::npos) << entry.path();
  }
}

// A report without cases is not taken for a whole one: status 65 and a
// warning; the JSON still holds the message, a table asked for says in one
// line that there are no cases. The dialogue keeps its status 0.
TEST_F(DataOutputs, TooManyTrucksGivesJsonWithTheMessageOnly) {
  put_example("too-many-trucks.deck");
  Result r = run("", {"--json", "t.json", "--csv", "t.csv", "--envelope", "--sweep", "too-many-trucks.deck", "t.rpt"});
  ASSERT_EQ(r.status, 65);
  EXPECT_EQ(r.err,
            "pierlive: warning: the deck too-many-trucks.deck asks for 4 trucks and 3 fit its roadway; "
            "the report has no cases\n");
  EXPECT_EQ(r.out, "no cases: 4 trucks selected, 3 possible on the roadway\n");
  Result dialogue = run("too-many-trucks.deck\ndialogue.rpt\n");
  EXPECT_EQ(dialogue.status, 0);
  EXPECT_EQ(dialogue.err, "");
  EXPECT_EQ(mask_clock(get("dialogue.rpt")), mask_clock(get("t.rpt")));
  const json doc = json::parse(get("t.json"));
  EXPECT_EQ(doc["cases"], json::array());
  EXPECT_EQ(doc["envelope"], json::array());
  const std::vector<std::string> report = report_lines(get("t.rpt"));
  EXPECT_EQ(doc["message"], report[report.size() - 2] + " " + report.back());
  EXPECT_FALSE(doc["derived"]["beam_positions"].empty());
  EXPECT_FALSE(fs::exists(path("t.csv")));
}

// Two-lane with a wheel-line force of 800 instead of 16: every P-load is 50
// times the example's, and an entry of 20000 thousandths there (P of 20 and
// more) is 1,000,000 or more here, too wide for its six columns. The report
// and the card file keep their asterisks; the warning names the entries, the
// status says it, and the JSON holds the true values.
TEST_F(DataOutputs, CardEntryTooWideForItsFieldIsAWarningWithStatus65) {
  put("heavy.deck",
      "    0001SAMPLE TWO-LANE BRIDGE, 40 FT DECK, FIVE BEAMS\n"
      "40.0002.0002.00020.00 5800.00 0 23.000  0\n"
      "4.0 8.0 8.0 8.0 8.0\n"
      "10.0 20.0\n");
  Result r = run("", {"--json", "h.json", "--cards", "h.cards", "heavy.deck", "h.rpt"});
  EXPECT_EQ(r.status, 65);
  // Entries in card order; a beam's number skips the column faces' entries.
  // The example's cases 1 to 5 hold the first ten entries of 20000 or more:
  // 24000 | 24000 28000 | 24000 28000 24000 20000 | beam 5 24000 | beams 4, 5 28000 24000.
  const char* first_ten[][3] = {{"1", "1", "1200000"}, {"2", "1", "1200000"}, {"2", "2", "1400000"},
                                {"3", "1", "1200000"}, {"3", "2", "1400000"}, {"3", "3", "1200000"},
                                {"3", "4", "1000000"}, {"4", "5", "1200000"}, {"5", "4", "1400000"},
                                {"5", "5", "1200000"}};
  std::string warning;
  for (const auto& w : first_ten) {
    warning += std::string("pierlive: warning: card entry of case ") + w[0] + ", beam " + w[1] + " is " + w[2] +
               " thousandths and does not fit its 6 columns\n";
  }
  // 32 entries of the example are 20000 or more: ten named, 22 counted.
  warning += "pierlive: warning: 22 more card entries do not fit their 6 columns\n";
  EXPECT_EQ(r.err, warning);

  // The report as the dialogue writes it (status 0, the same warning), with
  // the asterisks where the cards always put them; 400000 still fits.
  Result dialogue = run("heavy.deck\ndialogue.rpt\n");
  EXPECT_EQ(dialogue.status, 0);
  EXPECT_EQ(dialogue.err, warning);
  const std::string report = get("h.rpt");
  EXPECT_EQ(mask_clock(report), mask_clock(get("dialogue.rpt")));
  EXPECT_NE(report.find("\n61LL 1 1******     0     0400000     0     0     0     0     0\r\n"), std::string::npos);
  EXPECT_EQ(get("h.cards"), report.substr(report.find("61LL", report.find("FOR PIER PROGRAM INPUT"))));

  const json doc = json::parse(get("h.json"));
  EXPECT_EQ(doc["cases"][0]["card_entries"], json::parse("[1200000, 0, 0, 400000, 0, 0, 0, 0, 0]"));
  EXPECT_EQ(doc["cases"][0]["card_overflow"], true);

  // At the example's own force no entry is too wide.
  put_example("two-lane.deck");
  Result plain = run("", {"--json", "p.json", "two-lane.deck", "p.rpt"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(json::parse(get("p.json"))["cases"][0]["card_overflow"], false);
}

TEST_F(DataOutputs, ExistingDataFileNeedsForce) {
  put_example("two-lane.deck");
  put("old.json", "keep me");
  Result r = run("", {"--json", "old.json", "two-lane.deck", "new.rpt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "pierlive: old.json exists; use --force to rewrite it\n");
  EXPECT_EQ(get("old.json"), "keep me");
  EXPECT_FALSE(fs::exists(path("new.rpt")));  // stopped before the report was touched

  ASSERT_EQ(run("", {"--force", "--json", "old.json", "two-lane.deck", "new.rpt"}).status, 0);
  EXPECT_EQ(json::parse(get("old.json"))["format"], "pierlive/1");
}

TEST_F(DataOutputs, DataFileThatIsTheDeckIsRefused) {
  put_example("two-lane.deck");
  const std::string deck = get("two-lane.deck");
  fs::create_hard_link(path("two-lane.deck"), path("linked.json"));
  for (const std::string name : {"two-lane.deck", "./two-lane.deck", "linked.json"}) {
    Result r = run("", {"--force", "--csv", name, "two-lane.deck", "t.rpt"});
    EXPECT_EQ(r.status, 2) << name;
    EXPECT_EQ(r.err, "pierlive: the data file " + name + " is the deck two-lane.deck itself; nothing written\n");
    EXPECT_EQ(get("two-lane.deck"), deck);
    EXPECT_FALSE(fs::exists(path("t.rpt")));
  }
}

TEST_F(DataOutputs, StandardOutputCarriesOneDataFile) {
  put_example("two-lane.deck");
  Result r = run("", {"--json", "-", "--envelope", "two-lane.deck", "t.rpt"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(json::parse(r.out)["cases"].size(), 13u);  // nothing but the JSON
  EXPECT_EQ(r.err.rfind(" ENVELOPE OF THE FEASIBLE CASES", 0), 0u);  // the table moved aside
  Result two = run("", {"--json", "-", "--csv", "-", "two-lane.deck", "u.rpt"});
  EXPECT_EQ(two.status, 2);
  EXPECT_FALSE(fs::exists(path("u.rpt")));
  EXPECT_EQ(run("", {"--json", "", "two-lane.deck", "u.rpt"}).status, 2);
  // Standard output named twice, as - and by a name that reaches it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json", "-", "--csv", "/dev/stdout", "two-lane.deck", "u.rpt"},
        {"--force", "--csv", "-", "two-lane.deck", "/dev/stdout"},
        {"--force", "--cards", "/dev/fd/1", "--html", "-", "two-lane.deck", "u.rpt"}}) {
    Result twice = run("", args);
    EXPECT_EQ(twice.status, 2) << args[1];
    EXPECT_NE(twice.err.find("which - names too"), std::string::npos) << twice.err;
    EXPECT_EQ(twice.out, "");
    EXPECT_FALSE(fs::exists(path("u.rpt")));
  }
  // A report on standard output by its name alone sends the tables aside.
  Result report_out = run("", {"--force", "--envelope", "two-lane.deck", "/dev/stdout"});
  ASSERT_EQ(report_out.status, 0);
  EXPECT_EQ(mask_clock(report_out.out), mask_clock(expected_report("two-lane")));
  EXPECT_EQ(report_out.err.rfind(" ENVELOPE OF THE FEASIBLE CASES", 0), 0u);
}

TEST_F(DataOutputs, OneNameForTwoOutputsIsAUsageError) {
  put_example("two-lane.deck");
  put("r.rpt", "an older report");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--force", "--json", "r.rpt", "two-lane.deck", "r.rpt"},
        {"--force", "--csv", "./r.rpt", "two-lane.deck", "r.rpt"},
        {"--json", "d.json", "--cards", "./d.json", "two-lane.deck", "x.rpt"}}) {
    Result r = run("", args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is named for two outputs"), std::string::npos) << r.err;
  }
  EXPECT_EQ(get("r.rpt"), "an older report");

  // A link to a report not yet written is that report too.
  fs::create_symlink("fresh.rpt", path("j.json"));
  Result linked = run("", {"--json", "j.json", "two-lane.deck", "fresh.rpt"});
  EXPECT_EQ(linked.status, 2);
  EXPECT_FALSE(fs::exists(path("fresh.rpt")));
}

// Every file a run writes keeps the report's rules. The report is one kind
// of the table, so that each data file is held to what the report does in
// its place: a link to nowhere is never written through (10), a
// write-protected file of another owner is not replaced (9), a file that
// appears while the run is under way is kept (10), and when one file of the
// set is refused none of the others takes its name (38). Nothing of the run
// is left behind: no new report, no hidden file.
TEST_F(DataOutputs, EveryFileOfARunKeepsTheReportsRules) {
  using pierlive::records::Severe;
  using pierlive::records::Unit;
  put_example("two-lane.deck");
  const std::string deck = get("two-lane.deck");
  struct Kind {
    std::string option;  // empty: the report
    std::string name;
    Unit unit;
  };
  const std::vector<Kind> kinds{{"", "r.rpt", Unit::Output},
                                {"--json", "d.json", Unit::DataFile},
                                {"--csv", "d.csv", Unit::DataFile},
                                {"--cards", "d.cards", Unit::DataFile},
                                {"--html", "d.html", Unit::DataFile}};
  enum class Situation { LinkToNowhere, LinkToNowhereForced, WriteProtected, CreatedMeanwhile, OneFileRefused };
  struct Rule {
    std::string what;
    Situation situation;
    int status;
  };
  const std::vector<Rule> rules{{"a link to nowhere", Situation::LinkToNowhere, 10},
                                {"a link to nowhere, --force", Situation::LinkToNowhereForced, 10},
                                {"write-protected, another owner, --force", Situation::WriteProtected, 9},
                                {"created while the run is under way", Situation::CreatedMeanwhile, 10},
                                {"one file of the set refused (/dev/full), --force", Situation::OneFileRefused, 38}};
  // The other owner: a run as nobody when the tests run as root, who may
  // write anything.
  auto as_another_owner = [] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
  };
  for (const Rule& rule : rules) {
    if (rule.situation == Situation::OneFileRefused && !fs::exists("/dev/full")) continue;
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(rule.what + ": " + kind.name);
      for (const std::string& name : names()) {
        if (name != "two-lane.deck") fs::remove_all(path(name));
      }
      fs::permissions(dir_, fs::perms::all);
      const bool report = kind.option.empty();
      const bool force = rule.situation != Situation::LinkToNowhere && rule.situation != Situation::CreatedMeanwhile;
      std::vector<std::string> args;
      if (force) args.push_back("--force");
      std::string failing = kind.name;  // the file the run refuses
      if (rule.situation == Situation::OneFileRefused) {
        // Every file of the set exists; the kind's own name goes to /dev/full.
        failing = "/dev/full";
        for (const Kind& other : kinds) put(other.name, "old " + other.name);
        for (const Kind& other : kinds) {
          if (other.option.empty()) continue;
          args.push_back(other.option);
          args.push_back(&other == &kind ? failing : other.name);
        }
      } else if (!report) {
        args.push_back(kind.option);
        args.push_back(kind.name);
      }
      const std::string deck_name = rule.situation == Situation::CreatedMeanwhile ? "fifo.deck" : "two-lane.deck";
      args.push_back(deck_name);
      args.push_back(report ? failing : "r.rpt");

      int status = -1;
      std::string err;
      switch (rule.situation) {
        case Situation::LinkToNowhere:
        case Situation::LinkToNowhereForced:
          fs::create_symlink("nowhere/" + kind.name, path(kind.name));
          break;
        case Situation::WriteProtected:
          put(kind.name, "old " + kind.name);
          fs::permissions(path(kind.name), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
          break;
        default: break;
      }
      if (rule.situation == Situation::CreatedMeanwhile) {
        // The deck is a pipe: the run opens its files and then waits for the
        // cards, while the file takes the name it is to hold.
        ASSERT_EQ(::mkfifo(path("fifo.deck").c_str(), 0644), 0);
        pid_t pid = start(args);
        int fifo = ::open(path("fifo.deck").c_str(), O_WRONLY);
        ASSERT_GE(fifo, 0);
        const std::string hidden = "." + kind.name + ".pierlive-";
        auto waiting = [&] {
          for (const std::string& name : names()) {
            if (name.rfind(hidden, 0) == 0) return true;
          }
          return false;
        };
        for (int tries = 0; tries < 1000 && !waiting(); ++tries) ::usleep(10000);
        EXPECT_TRUE(waiting());
        put(kind.name, "old " + kind.name);
        EXPECT_EQ(::write(fifo, deck.data(), deck.size()), static_cast<ssize_t>(deck.size()));
        ::close(fifo);
        status = finish(pid);
        fs::remove(path("fifo.deck"));
      } else {
        Result r = run("", args, rule.situation == Situation::WriteProtected ? as_another_owner : std::function<void()>{});
        status = r.status;
        err = r.err;
        const std::string file = failing.front() == '/' ? failing : full(failing);
        EXPECT_EQ(err, pierlive::records::error_line(Severe{rule.status, kind.unit, file}) + "\n");
      }
      EXPECT_EQ(status, rule.status);

      // What stood there stays as it was, and the run leaves nothing else.
      if (rule.situation == Situation::LinkToNowhere || rule.situation == Situation::LinkToNowhereForced) {
        EXPECT_TRUE(fs::is_symlink(path(kind.name)));
        EXPECT_FALSE(fs::exists(path("nowhere")));
      } else if (rule.situation == Situation::OneFileRefused) {
        for (const Kind& other : kinds) EXPECT_EQ(get(other.name), "old " + other.name) << other.name;
      } else {
        EXPECT_EQ(get(kind.name), "old " + kind.name);
      }
      if (!report && rule.situation != Situation::OneFileRefused) {
        EXPECT_FALSE(fs::exists(path("r.rpt")));
      }
      for (const std::string& name : names()) EXPECT_EQ(name.find(".pierlive-"), std::string::npos) << name;
    }
  }
}

// Two --force runs of different decks on one report, with data files: the
// second waits for the first's lock, which holds until the whole set is in
// place, so that the report and the data files in place come from one run.
TEST_F(DataOutputs, ConcurrentRunsNeverMixTheirFiles) {
  const std::vector<std::string> decks{"two-lane.deck", "skewed-16-beams.deck"};
  auto args_of = [](const std::string& deck) {
    return std::vector<std::string>{"--force", "--csv", "d.csv", "--cards", "d.cards", deck, "r.rpt"};
  };
  // Each deck's set, made alone.
  std::vector<std::string> reports, csvs, cards;
  for (const std::string& deck : decks) {
    put_example(deck);
    ASSERT_EQ(run("", args_of(deck)).status, 0);
    reports.push_back(mask_clock(get("r.rpt")));
    csvs.push_back(get("d.csv"));
    cards.push_back(get("d.cards"));
  }
  ASSERT_NE(csvs[0], csvs[1]);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    pid_t first = start(args_of(decks[0]));
    pid_t second = start(args_of(decks[1]));
    EXPECT_EQ(finish(first), 0);
    EXPECT_EQ(finish(second), 0);
    const std::string report = mask_clock(get("r.rpt"));
    const std::size_t from = report == reports[0] ? 0 : 1;
    EXPECT_EQ(report, reports[from]);
    EXPECT_EQ(get("d.csv"), csvs[from]);
    EXPECT_EQ(get("d.cards"), cards[from]);
  }
}

// The date and time in a data file (the JSON's "date" and "time", the
// page's title block), masked as mask_clock masks the report's.
std::string mask_data_clock(std::string bytes) {
  auto digits = [&](std::size_t at, std::initializer_list<std::size_t> offsets) {
    for (std::size_t k : offsets) {
      if (at + k >= bytes.size() || bytes[at + k] < '0' || bytes[at + k] > '9') return false;
    }
    return true;
  };
  auto upper = [&](std::size_t at) { return at < bytes.size() && bytes[at] >= 'A' && bytes[at] <= 'Z'; };
  for (std::size_t at = 0; at + 8 <= bytes.size(); ++at) {
    if (digits(at, {0, 1, 3, 4, 6, 7}) && bytes[at + 2] == ':' && bytes[at + 5] == ':') {
      bytes.replace(at, 8, "HH:MM:SS");
    } else if (at + 9 <= bytes.size() && digits(at, {0, 1, 7, 8}) && bytes[at + 2] == '-' && bytes[at + 6] == '-' &&
               upper(at + 3) && upper(at + 4) && upper(at + 5)) {
      bytes.replace(at, 9, "DD-MON-YY");
    }
  }
  return bytes;
}

// A run with every output, killed at random moments near its end over an
// old report and old data files: each file is the old one or the whole new
// one, and a new report never stands beside an old data file. The kills
// fall between three quarters of the run's length and a little past it,
// the length taken from whole runs. A run's time varies a lot on a loaded
// machine or under a sanitizer, so a run that ends before its kill cuts the
// length to four fifths of the time it took, and the rounds go on until
// one is killed: the aim walks back into the run however fast it is. The
// rounds stop after 2.5 s once one has been killed.
// New data files beside the old report are allowed (a kill inside the
// renames) and only counted, as the test's property data_new_report_old.
TEST_F(DataOutputs, KilledRunLeavesEachFileOldOrWholeNewAndNeverANewReportBesideAnOldFile) {
  using Clock = std::chrono::steady_clock;
  put_example("largest.deck");
  const std::vector<std::string> args{"--force", "--json", "d.json", "--csv", "d.csv", "--cards", "d.cards",
                                      "--html", "d.html", "--sweep", "--cap", "--lrfd", "--truck", "66.4",
                                      "--lane", "64", "largest.deck", "r.rpt"};
  const std::vector<std::string> data{"d.json", "d.csv", "d.cards", "d.html"};
  auto old_bytes = [](const std::string& name) { return "old " + name + "\r\n"; };
  auto put_old_set = [&] {
    for (const std::string& name : names()) {
      if (name != "largest.deck") fs::remove(path(name));
    }
    put("r.rpt", old_bytes("r.rpt"));
    for (const std::string& name : data) put(name, old_bytes(name));
  };
  // The whole new set, from completed runs, which also give the run's length.
  Clock::duration length = Clock::duration::max();
  for (int k = 0; k < 2; ++k) {
    put_old_set();
    const Clock::time_point began = Clock::now();
    const int status = finish(start(args));
    length = std::min(length, Clock::now() - began);
    // 65: a card entry too wide for its field; the files are written all the same.
    ASSERT_TRUE(status == 0 || status == 65) << status;
  }
  const std::string new_report = mask_clock(get("r.rpt"));
  std::vector<std::string> new_data;
  for (const std::string& name : data) {
    new_data.push_back(mask_data_clock(get(name)));
    ASSERT_NE(new_data.back(), old_bytes(name));
  }

  std::mt19937 random(std::random_device{}());
  std::uniform_real_distribution<double> share(0.75, 1.15);
  int killed = 0, all_old = 0, all_new = 0, data_new_report_old = 0;
  const Clock::time_point test_began = Clock::now();
  const auto budget = std::chrono::milliseconds(2500);
  for (int round = 0; round < 64 && (round < 4 || killed == 0 || Clock::now() - test_began < budget); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    put_old_set();
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(length * share(random));
    const Clock::time_point began = Clock::now();
    const pid_t pid = start(args);
    std::this_thread::sleep_for(delay);
    int wstatus = 0;
    if (::waitpid(pid, &wstatus, WNOHANG) == pid) {
      length = std::min(length, Clock::now() - began) * 4 / 5;  // ended before its kill: aim earlier
    } else {
      ::kill(pid, SIGKILL);
      if (finish(pid) == 128 + SIGKILL) ++killed;
    }
    // Each file old, or the whole new one.
    const std::string report = get("r.rpt");
    const bool report_new = report != old_bytes("r.rpt");
    if (report_new) {
      EXPECT_EQ(mask_clock(report), new_report);
    }
    int data_new = 0;
    for (std::size_t k = 0; k < data.size(); ++k) {
      const std::string bytes = get(data[k]);
      if (bytes == old_bytes(data[k])) continue;
      ++data_new;
      EXPECT_EQ(mask_data_clock(bytes), new_data[k]) << data[k] << " is neither old nor whole new";
    }
    // A new report means every data file of the run is new.
    if (report_new) {
      EXPECT_EQ(data_new, static_cast<int>(data.size())) << "a new report beside an old data file";
    }
    all_old += !report_new && data_new == 0;
    all_new += report_new;
    data_new_report_old += !report_new && data_new > 0;
  }
  EXPECT_GT(killed, 0) << "no round was killed before its end";
  RecordProperty("killed", killed);
  RecordProperty("all_old", all_old);
  RecordProperty("all_new", all_new);
  RecordProperty("data_new_report_old", data_new_report_old);
}

TEST(JsonExport, TitleThatIsNotUtf8StillGivesValidJson) {
  std::string deck = "    0007BRIDGE \xE9 \xFF\xFE \"Q\" \\ END\n";
  deck += "40.0002.0002.00020.00 516.000 0 0\n 4.0 8.0 8.0 8.0 8.0\n";
  std::string report;
  auto results = std::make_unique<pierlive::RunResults>();
  ASSERT_EQ(pierlive::run_in_memory(deck, report, {}, {}, *results).status, 0);
  std::string text;
  auto findings = std::make_unique<pierlive::Findings>();
  pierlive::make_findings(*results, {}, *findings);
  pierlive::append_run_json(text, *results, *findings);
  const json doc = json::parse(text);  // throws on invalid UTF-8 or a bad escape
  EXPECT_EQ(doc["deck"]["title"], "BRIDGE \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD \"Q\" \\ END");
  EXPECT_EQ(doc["deck"]["nprob"], "0007");
}

// A deck with 8-ft overhangs: beams at 8, 14, 20, 26, 32, FORCE 50. Case
// 11 (family 4, three trucks at 2, 8, 12, 18, 22, 28) gives beam 2 by the
// statics rule -1 from the wheel line 6 beyond beam 1 (-e/S = -6/6), 0 from
// the one on beam 1, 2/3 and 1/3 from those at 12 and 18: exactly 0, and so
// its P-load. No real of the JSON, on either lever rule, on knife edges or
// the frame, is rounding residue: each is 0 or at least 1e-9 in magnitude.
TEST_F(DataOutputs, NoRoundingResidueInTheJson) {
  put("over.deck", "    0107LONG OVERHANGS 8 FT\n40.0001.0001.00020.00 550.000 0 23.000  0\n8.0 6.0 6.0 6.0 6.0 \n"
                   " 11.0 18.0\n");
  const std::vector<std::vector<std::string>> runs = {
      {"--sweep", "--cap", "--lrfd", "--spans", "100,100"},
      {"--sweep", "--cap", "--presence", "aashto"},
      {"--lever", "cases", "--sweep", "--cap", "--lrfd", "--truck", "66.4", "--lane", "64"},
      {"--frame", "--column-height", "20", "--cap-section", "3.5,3.5", "--column-diameter", "3", "--lrfd", "--spans",
       "100,100"},
      // The dead loads either side of the axis cancel at stations near it.
      {"--lrfd", "--truck", "66.4", "--lane", "64", "--design", "--dc", "103.11", "--dw", "9.92", "--cap-section",
       "3.5,3.5"},
      {"--frame", "--column-height", "20", "--cap-section", "3.5,3.5", "--column-diameter", "3", "--lrfd", "--truck",
       "66.4", "--lane", "64", "--design", "--dc", "103.11", "--dw", "9.92"},
  };
  for (std::vector<std::string> args : runs) {
    SCOPED_TRACE(testing::PrintToString(args));
    for (const char* more : {"--force", "--json", "j.json", "over.deck", "r.rpt"}) args.emplace_back(more);
    const Result r = run("", args);
    ASSERT_EQ(r.status, 0) << r.err;
    const json doc = json::parse(get("j.json"));
    int reals = 0;
    std::vector<std::string> residue;
    auto walk = [&](auto&& self, const json& j, const std::string& at) -> void {
      if (j.is_object()) {
        for (const auto& [key, value] : j.items()) self(self, value, at + "." + key);
      } else if (j.is_array()) {
        for (std::size_t k = 0; k < j.size(); ++k) self(self, j[k], at + "[" + std::to_string(k) + "]");
      } else if (j.is_number_float()) {
        ++reals;
        const double v = j.get<double>();
        if (v != 0 && std::abs(v) < 1e-9) residue.push_back(at + " " + j.dump());
      }
    };
    walk(walk, doc, "");
    EXPECT_GT(reals, 500);  // those written with a fraction
    EXPECT_TRUE(residue.empty()) << testing::PrintToString(residue);
    if (args[0] == "--sweep") {
      const json& kase = doc["cases"][10];
      ASSERT_EQ(kase["wheel_lines"], json::parse("[2, 8, 12, 18, 22, 28]"));
      EXPECT_EQ(kase["fractions"][1], 0);
      EXPECT_EQ(kase["p_loads"][1], 0);
    }
  }
}

}  // namespace
