// One basis per run: every further case's card reproduces the values it was
// kept for, an action's families value is one number in every output, a
// placement is one case, and a further case's card follows the family
// cases' rules (a too-wide entry warns and ends with 65).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/cap/cap_cases.hpp"
#include "analysis/findings.hpp"
#include "app/program.hpp"
#include "model/pier_geometry.hpp"
#include "program_runner.hpp"

using namespace pierlive;
using namespace pierlive::testing_support;

namespace {

constexpr records::TimeString kTime{'1', '2', ':', '3', '4', ':', '5', '6'};
constexpr records::DateString kDate{'0', '1', '-', 'J', 'A', 'N', '-', '9', '9'};

// Six beams 8.5 apart on three columns 3.5 ft wide, 16 ft apart; curbs 1.5
// ft in; 76.16 per wheel line.
constexpr const char* kThreeColumns =
    "    0101PIER 4 - 44 FT ROADWAY, SIX BEAMS AT 8.5, THREE COLUMNS\n"
    "47.0001.5001.50023.50 676.160 0 33.500  0\n"
    "2.258.5 8.5 8.5 8.5 8.5\n"
    " 7.50 16.0 16.0\n";
// Four beams 8 ft in from the deck edges, curbs 2 ft in: a truck against a
// curb stands 6 ft beyond an outer beam.
constexpr const char* kOverhangs =
    "    0003FOUR BEAMS, 8 FT OVERHANGS\n"
    "40.0002.0002.00020.00 416.000 0 23.000  0\n"
    "8.0 8.0 8.0 8.0\n"
    "10.0 20.0\n";

std::string example(const std::string& name) {
  std::ifstream in(std::string(PIERLIVE_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<RunResults> run_deck(const std::string& deck) {
  auto results = std::make_unique<RunResults>();
  std::string report;
  EXPECT_EQ(run_in_memory(deck, report, kTime, kDate, *results).status, 0);
  return results;
}

// An action of the P-loads a case's cards carry: the card entries are
// thousandths of the P-loads, with zeros at the column faces.
double from_cards(const RunResults& r, const CaseRecord& kept, const Row<double, kMaxBeams>& coefficient) {
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(r.deck, FACE);
  Row<std::int32_t, kMaxEntries> BEAM;
  const int entries = entry_beams(r.deck, FACE, BEAM);
  EXPECT_EQ(entries, kept.entries);
  double v = 0;
  for (int n = 1; n <= entries; ++n) {
    if (BEAM(n) > 0) v += coefficient(BEAM(n)) * kept.card(n) / 1000.0;
  }
  return v;
}

// What the card can move an action by: an entry is the P-load in
// thousandths, its whole part taken by truncation.
double rounding(const Row<double, kMaxBeams>& coefficient, int beams) {
  double sum = 0;
  for (int i = 1; i <= beams; ++i) sum += std::abs(coefficient(i));
  return 0.001 * sum + 1e-9;
}

struct Basis {
  const char* name;
  LoadBasis basis;
};

TEST(OneBasis, FurtherCardsReproduceWhatTheyGovernAndFamiliesHaveOneValue) {
  const std::vector<std::pair<std::string, std::string>> decks = {
      {"two-lane", example("two-lane.deck")}, {"three columns", kThreeColumns}, {"overhangs", kOverhangs}};
  const std::vector<Basis> bases = {{"statics", {LeverRule::Statics, {}}},
                                    {"cases", {LeverRule::Cases, {}}},
                                    {"statics, aashto", {LeverRule::Statics, aashto_presence()}}};
  for (const auto& [name, text] : decks) {
    auto r = run_deck(text);
    ASSERT_TRUE(r->has_cases());
    for (const Basis& b : bases) {
      SCOPED_TRACE(name + " on " + b.name);
      FindingsRequest request;
      request.basis = b.basis;
      request.sweep = true;
      request.cap = true;
      request.lrfd.on = true;
      request.lrfd.given = LrfdLoads{66.40, 64.0, 0.33};
      auto f = std::make_unique<Findings>();
      make_findings(*r, request, *f);
      const int NCASE = r->table.NCASE;
      const int beams = r->deck.NBEAM;
      const CapModel& m = f->cap.model;
      ASSERT_TRUE(m.ready());

      // The cap's governing placements: their cards give the value each
      // was kept for, beyond the families'.
      int governed = 0;
      for (int a = 1; a <= f->cap.search.actions; ++a) {
        Row<double, kMaxBeams> c{};
        for (int i = 1; i <= beams; ++i) c(i) = m.influence(i, a);
        for (int side = 0; side < 2; ++side) {
          const int j = side == 0 ? f->cap_cases.largest_case(a) : f->cap_cases.smallest_case(a);
          if (j == 0) continue;
          const CapExtreme& e = side == 0 ? f->cap.search.action(a).largest : f->cap.search.action(a).smallest;
          const int number = f->cap_cases.number(j);
          ASSERT_GT(number, NCASE);
          const double carded = from_cards(*r, f->further_cases.cases(number - NCASE), c);
          EXPECT_NEAR(carded, e.value, rounding(c, beams)) << m.action(a).name() << (side ? " smallest" : " largest");
          EXPECT_TRUE(side == 0 ? carded > e.families.value : carded < e.families.value) << m.action(a).name();
          ++governed;
        }
      }
      // The LRFD loading's governing placements likewise.
      for (int a = 1; a <= f->lrfd.actions; ++a) {
        const LrfdAction& act = f->lrfd.action(a);
        for (const LrfdSide* s : {&act.largest, &act.smallest}) {
          if (!s->found || s->further == 0) continue;
          const double carded = from_cards(*r, f->further_cases.cases(s->further), act.coefficients);
          EXPECT_NEAR(carded, s->value, rounding(act.coefficients, beams)) << act.name();
        }
        // One families value for each action: the cap's envelope on the
        // run's basis is the LRFD table's "as designed".
        const int k = find_cap_action(m, act.name());
        ASSERT_GT(k, 0) << act.name();
        EXPECT_DOUBLE_EQ(act.largest.families, f->cap.family_envelope.action(k).largest.value) << act.name();
        EXPECT_DOUBLE_EQ(act.smallest.families, f->cap.family_envelope.action(k).smallest.value) << act.name();
      }
      // The sweep's governing placements carry the P-load they govern (a
      // one-sided limit is carded a hundredth inside, still above the families).
      for (int i = 1; i <= beams; ++i) {
        const int k = f->governing.placements.of_beam(i);
        if (k == 0) continue;
        Row<double, kMaxBeams> unit{};
        unit(i) = 1;
        const double carded = from_cards(*r, f->governing.cases(k), unit);
        EXPECT_GT(carded, f->envelope.beam(i).largest) << "beam " << i;
        if (f->governing.placements.at(k).approach == Approach::Exact) {
          EXPECT_NEAR(carded, f->sweep.beam(i).largest, 0.001) << "beam " << i;
        }
      }
      // One placement on the same loads is one case.
      for (int x = 1; x <= f->further_cases.count; ++x) {
        for (int y = x + 1; y <= f->further_cases.count; ++y) {
          const CaseRecord &p = f->further_cases.cases(x), &q = f->further_cases.cases(y);
          bool same = same_loading(f->further_cases.loading(x), f->further_cases.loading(y)) &&
                      p.wheel_lines == q.wheel_lines;
          for (int w = 1; same && w <= p.wheel_lines; ++w) same = p.wheels(w) == q.wheels(w);
          for (int i = 1; same && i <= beams; ++i) same = p.p_loads(i) == q.p_loads(i);
          EXPECT_FALSE(same) << "further cases " << x << " and " << y;
        }
      }
      if (b.basis.rule == LeverRule::Statics && !b.basis.presence.any()) {
        EXPECT_GT(governed, 0);
      }
    }
  }
}

// A share beyond a families value that is rounding noise means nothing: it
// is none (infinite, null in the JSON), not millions.
TEST(OneBasis, BeyondShareOfNoFamiliesValue) {
  struct Row_ {
    double families, value, magnitude, share;
  };
  for (const Row_ row : {Row_{8, 10, 10, 0.25}, Row_{4.7e-6, 10, 10, INFINITY}, Row_{-8, -10, 10, 0.25}}) {
    CapExtreme e;
    e.found = true;
    e.beyond = true;
    e.value = row.value;
    e.families.found = true;
    e.families.value = row.families;
    EXPECT_EQ(beyond_share(e, row.value < 0, row.magnitude), row.share) << row.families;
  }
}

class OneBasisEndToEnd : public EndToEnd {};

// The three-column deck, two ways round: M@C1R's families value is the same
// number in the cap table, the LRFD table and the JSON; the card file says
// which card numbers carry which loads.
TEST_F(OneBasisEndToEnd, OneFamiliesValueInEveryOutput) {
  put("three.deck", kThreeColumns);
  const Result r = run("", {"--cap", "--lrfd", "--truck", "66.40", "--lane", "64", "--json", "j.json", "--cards",
                            "c.txt", "three.deck", "r.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json doc = nlohmann::json::parse(get("j.json"));
  double families = 0;
  for (const auto& a : doc["cap"]["envelope"]["actions"]) {
    if (a["action"] == "M@C1R") families = a["smallest"].get<double>();
  }
  EXPECT_NEAR(doc["lrfd"]["actions"]["M@C1R"]["smallest"]["families"].get<double>(), families, 1e-9);
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", families);
  const std::size_t cap_table = r.out.find(" M@C1R ");
  const std::size_t lrfd_table = r.out.find(" M@C1R ", r.out.find("AASHTO LRFD LIVE LOAD"));
  ASSERT_NE(cap_table, std::string::npos);
  ASSERT_NE(lrfd_table, std::string::npos);
  for (std::size_t at : {cap_table, lrfd_table}) {
    // The smallest is on the row after the largest.
    const std::size_t smallest = r.out.find("\n", r.out.find("\n", at) + 1);
    EXPECT_NE(r.out.substr(r.out.find("\n", at), smallest - r.out.find("\n", at)).find(text), std::string::npos)
        << r.out.substr(at, 300);
  }
  EXPECT_NE(r.out.find(" AS DESIGNED: THE DECK'S OWN TRUCK ROWS, THE FEASIBLE FAMILY CASES AT FORCE 76.16 PER WHEEL LINE,"),
            std::string::npos);
  EXPECT_NE(r.err.find("pierlive: cards: 1-"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" cap, statics rule, unfactored"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" lrfd, statics rule, presence factor "), std::string::npos) << r.err;
  // Each case names the loading its P-loads stand on.
  for (const auto& kase : doc["cases"]) {
    const std::string loading = kase["loading"];
    EXPECT_EQ(loading == "families", kase["family"].get<int>() <= 5);
    EXPECT_EQ(kase["report_p_loads"].is_null(), loading != "families");
    EXPECT_EQ(kase["presence_applied"].get<bool>(), loading == "lrfd");
  }
}

// An LRFD case whose entry does not fit its card: two beams 2 ft apart at
// 18 and 20 on a roadway from 2 to 38 take the lanes' loads far beyond
// beam 2, 1,370.808 kips on it. Warned of and ended with 65, as a family
// case's; the report is unchanged.
TEST_F(OneBasisEndToEnd, AnLrfdCardTooWideWarnsAndEndsWith65) {
  put("two.deck",
      "    0004TWO BEAMS AT 18 AND 20\n"
      "40.0002.0002.00020.00 216.000 0 00.000  0\n"
      "18.02.0 \n");
  const Result plain = run("", {"two.deck", "plain.rpt"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const Result r = run("", {"--lrfd", "--truck", "66.40", "--lane", "64", "--cards", "c.txt", "two.deck", "r.rpt"});
  EXPECT_EQ(r.status, 65);
  EXPECT_NE(r.err.find(", beam 2 is 1370808 thousandths and does not fit its 6 columns\n"), std::string::npos) << r.err;
  EXPECT_EQ(mask_clock(get("r.rpt")), mask_clock(get("plain.rpt")));
  EXPECT_NE(get("c.txt").find("******"), std::string::npos);
}

// A deck with no design lane (a roadway of 9 ft): the families place one
// truck, and so do the sweep and the cap search; the LRFD table says so.
TEST_F(OneBasisEndToEnd, NoDesignLaneStillSearchesOneTruck) {
  put("narrow.deck",
      "    0005NINE FT ROADWAY\n"
      "10.0000.5000.500 5.00 416.000 0 13.000  0\n"
      "1.0 2.6662.6662.666\n"
      " 5.00\n");
  const Result r = run("", {"--cap", "--lrfd", "--truck", "66.40", "--lane", "64", "--json", "j.json", "narrow.deck",
                            "r.rpt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ANY PLACEMENT OF 1 TO 1 TRUCKS"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" AASHTO LRFD LIVE LOAD: NO DESIGN LANE"), std::string::npos) << r.out;
  const nlohmann::json doc = nlohmann::json::parse(get("j.json"));
  for (const auto& a : doc["cap"]["governing"]["actions"]) {
    EXPECT_FALSE(a["largest"]["value"].is_null()) << a["action"];
  }
}

}  // namespace
