// Two bearing lines on one cap, checked by linearity: the actions are linear
// in the loads of both lines, so a line ahead at the back line's beams with
// half of each load is the one line with all of it, and an ahead line with
// no load adds nothing, wherever its beams stand. Over two example decks, on
// knife edges and on the frame; and a four-beam line ahead of the two-lane
// deck's five against a brute force of lane placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/findings.hpp"
#include "design_fixtures.hpp"
#include "lrfd_grid.hpp"
#include "model/pier_geometry.hpp"
#include "analysis/resistance/reinforcement.hpp"
#include "records/connection.hpp"
#include "report/pier_cards.hpp"

namespace pierlive {
namespace {

using testing_support::acceptance_design_request;
using testing_support::run_example;

// Two values that print alike to three decimals, but for a rounding
// difference far below the last digit (that would flip a digit at .0005).
#define EXPECT_SAME_VALUE(a, b) EXPECT_NEAR((a), (b), 1e-7 * (1.0 + std::abs(b)))

std::unique_ptr<RunResults> run_text(const std::string& deck) {
  auto results = std::make_unique<RunResults>();
  std::string report;
  EXPECT_EQ(run_in_memory(deck, report, testing_support::kExampleTime, testing_support::kExampleDate, *results).status,
            0);
  return results;
}

// `results` with `ahead` as its ahead line.
void put_ahead(RunResults& results, const RunResults& ahead) {
  results.has_ahead = true;
  results.ahead = ahead.deck;
  results.ahead_beams = ahead.table.BEAMX;
}

// The two-lane deck's cross-section with four beams at 5, 15, 25, 35 and a
// wheel-line reaction of 20.
const std::string kFourBeamsAhead =
    "    0001FOUR BEAMS AHEAD\n40.0002.0002.00020.00 420.000 0 23.000  0\n5.0 10.010.010.0\n10.0 20.0\n";

FindingsRequest with_frame(FindingsRequest q, bool frame) {
  if (!frame) return q;
  q.frame.on = true;
  q.frame.heights = 1;
  q.frame.height(1) = 20.0;
  q.frame.cap = CapSection{3.5, 3.5};
  q.frame.column.diameter = 3.0;
  return q;
}

struct Pier {
  const char* deck;
  bool frame;
};
const Pier kPiers[] = {{"two-lane.deck", false}, {"two-lane.deck", true}, {"three-columns.deck", false},
                       {"three-columns.deck", true}};

// Every action of `one` (by name) has the same printed extremes in `two`:
// the cap's families and exact search, the LRFD search, and every design
// force under every combination, at the sections and at every station; the
// back line's P-loads too when that line carries all of them (`share_loads`).
void expect_same_back_line(const Findings& one, const Findings& two, bool share_loads) {
  const CapModel& m1 = one.cap.model;
  const CapModel& m2 = two.cap.model;
  ASSERT_EQ(one.capped, two.capped);
  // Every action but the back line's own P-loads, which carry their share.
  for (int a = 1; one.capped && a <= m1.count; ++a) {
    if (m1.action(a).kind == CapActionKind::Load && !share_loads) continue;
    const int b = find_cap_action(m2, m1.action(a).name());
    SCOPED_TRACE(std::string(m1.action(a).name()));
    ASSERT_GT(b, 0);
    ASSERT_TRUE(m1.ready() && m2.ready());
    const CapActionSearch &s1 = one.cap.search.action(a), &s2 = two.cap.search.action(b);
    EXPECT_SAME_VALUE(s2.largest.value, s1.largest.value);
    EXPECT_SAME_VALUE(s2.smallest.value, s1.smallest.value);
    const ActionEnvelope &f1 = one.cap.family_envelope.action(a), &f2 = two.cap.family_envelope.action(b);
    EXPECT_SAME_VALUE(f2.largest.value, f1.largest.value);
    EXPECT_SAME_VALUE(f2.smallest.value, f1.smallest.value);
  }
  for (int a = 1; a <= one.lrfd.actions; ++a) {
    const LrfdAction& l1 = one.lrfd.action(a);
    if (l1.name().starts_with('P') && !share_loads) continue;
    SCOPED_TRACE(std::string(l1.name()));
    int b = 1;
    while (b <= two.lrfd.actions && two.lrfd.action(b).name() != l1.name()) ++b;
    ASSERT_LE(b, two.lrfd.actions);
    EXPECT_SAME_VALUE(two.lrfd.action(b).largest.value, l1.largest.value);
    EXPECT_SAME_VALUE(two.lrfd.action(b).smallest.value, l1.smallest.value);
  }
  ASSERT_EQ(two.design.station_actions.size(), one.design.station_actions.size());
  auto same_design = [&](const DesignAction& d1, const DesignAction& d2) {
    SCOPED_TRACE(std::string(d1.name()) + " at station " + std::to_string(d1.station));
    EXPECT_EQ(d2.name(), d1.name());
    EXPECT_SAME_VALUE(d2.effects.dc(), d1.effects.dc());
    EXPECT_SAME_VALUE(d2.effects.dw, d1.effects.dw);
    for (int c = 0; c < one.design.request.combinations; ++c) {
      const auto k = static_cast<std::size_t>(c);
      EXPECT_SAME_VALUE(d2.largest[k].value, d1.largest[k].value);
      EXPECT_SAME_VALUE(d2.smallest[k].value, d1.smallest[k].value);
    }
  };
  for (const DesignAction& d1 : one.design.sections) {
    const auto at = std::find_if(two.design.sections.begin(), two.design.sections.end(),
                                 [&](const DesignAction& d) { return d.name() == d1.name(); });
    ASSERT_NE(at, two.design.sections.end()) << d1.name();
    same_design(d1, *at);
  }
  for (std::size_t j = 0; j < one.design.station_actions.size(); ++j) {
    same_design(one.design.station_actions[j], two.design.station_actions[j]);
  }
}

// Every analysis, on the analyses' own basis (the statics lever rule, as
// the program's default): each case's P-loads from its fractions and the
// deck's FORCE, on either line.
FindingsRequest everything(bool frame) {
  FindingsRequest q = with_frame(acceptance_design_request(), frame);
  q.cap = true;
  q.basis.rule = LeverRule::Statics;
  return q;
}

// The same deck ahead, each line with half of every load: the truck rows'
// FORCE, RT, RL and DC split between the lines, DW all on the back line.
TEST(TwoLines, HalfOfEachLoadOnEachOfTwoLinesAtOneSetOfBeamsIsTheOneLine) {
  for (const Pier& pier : kPiers) {
    SCOPED_TRACE(std::string(pier.deck) + (pier.frame ? " frame" : " knife edges"));
    const auto single = run_example(pier.deck);
    auto two = run_example(pier.deck);
    const float force = single->deck.FORCE;
    two->deck.FORCE = force / 2;  // exact: a power of two
    put_ahead(*two, *two);
    const FindingsRequest q1 = everything(pier.frame);
    FindingsRequest q2 = q1;
    q2.lrfd.given = LrfdLoads{33.2, 32.0, 0.33};
    q2.lrfd.given_ahead = LrfdLoads{33.2, 32.0, 0.33};
    q2.design.dc.value(1) = 50.0;
    q2.design.dc_ahead.count = 1;
    q2.design.dc_ahead.value(1) = 53.11;
    auto f1 = std::make_unique<Findings>(), f2 = std::make_unique<Findings>();
    make_findings(*single, q1, *f1);
    make_findings(*two, q2, *f2);
    expect_same_back_line(*f1, *f2, false);
    // The ahead line's own actions are its twins' on the back line.
    const CapModel& m = f2->cap.model;
    for (int i = 1; i <= m.ahead_beams; ++i) {
      const int b = find_cap_action(m, "M@B" + std::to_string(i)), a = find_cap_action(m, "M@A" + std::to_string(i));
      EXPECT_SAME_VALUE(f2->cap.search.action(a).largest.value, f2->cap.search.action(b).largest.value);
    }
  }
}

// With the loads from the spans, 100 ft behind and 120 ft ahead, each line
// takes its part of a lane's reactions (the truck 22.880 and 44.267 kips,
// the lane 32.000 and 38.400): on one set of beams the two parts are the
// whole, and every LRFD extreme and design force is the one line's.
TEST(TwoLines, TheSpansPartsOnTwoLinesAtOneSetOfBeamsAreTheOneLine) {
  for (const Pier& pier : kPiers) {
    SCOPED_TRACE(std::string(pier.deck) + (pier.frame ? " frame" : " knife edges"));
    const auto single = run_example(pier.deck);
    auto two = run_example(pier.deck);
    put_ahead(*two, *single);
    FindingsRequest q1 = everything(pier.frame);
    q1.cap = false;
    q1.lrfd.from_spans = true;
    q1.lrfd.spans = PierSpans{PierSupport::SimpleSpans, 100.0, 120.0};
    ASSERT_TRUE(pier_reactions(q1.lrfd.spans, q1.lrfd.reactions));
    FindingsRequest q2 = q1;
    q2.lrfd.two_lines = true;
    ASSERT_TRUE(line_reactions(q2.lrfd.spans, q2.lrfd.lines));
    auto f1 = std::make_unique<Findings>(), f2 = std::make_unique<Findings>();
    make_findings(*single, q1, *f1);
    make_findings(*two, q2, *f2);
    ASSERT_EQ(f2->lrfd.loadings, 2);
    EXPECT_NEAR(f2->lrfd.loading[0].truck, 22.880, 5e-4);
    EXPECT_NEAR(f2->lrfd.ahead_loading[0].truck, 44.267, 5e-4);
    EXPECT_NEAR(f2->lrfd.loading[0].lane, 32.0, 1e-9);
    EXPECT_NEAR(f2->lrfd.ahead_loading[0].lane, 38.4, 1e-9);
    expect_same_back_line(*f1, *f2, false);
  }
}

// An ahead line with no load (FORCE 0, RT and RL 0, no dead load) gives
// every action of the back deck alone, wherever its four beams stand.
TEST(TwoLines, AnUnloadedAheadLineGivesTheBackDeckAlone) {
  const auto ahead = run_text(kFourBeamsAhead);
  for (const Pier& pier : kPiers) {
    SCOPED_TRACE(std::string(pier.deck) + (pier.frame ? " frame" : " knife edges"));
    const auto single = run_example(pier.deck);
    auto two = run_example(pier.deck);
    RunResults unloaded = *ahead;
    unloaded.deck.FORCE = 0;
    // The ahead deck must stand on the back deck's cross-section: take the
    // back deck's and put the four beams on it.
    Deck section = two->deck;
    section.NBEAM = 4;
    section.FORCE = 0;
    unloaded.deck = section;
    put_ahead(*two, unloaded);
    FindingsRequest q2 = everything(pier.frame);
    q2.lrfd.given_ahead = LrfdLoads{0.0, 0.0, 0.33};
    auto f1 = std::make_unique<Findings>(), f2 = std::make_unique<Findings>();
    make_findings(*single, everything(pier.frame), *f1);
    make_findings(*two, q2, *f2);
    ASSERT_EQ(f2->cap.model.ahead_beams, 4);
    expect_same_back_line(*f1, *f2, true);
  }
}

// Four beams at 5, 15, 25, 35 ahead of the two-lane deck's five, each line
// with loads of its own: every LRFD extreme of the cap is re-attained by its
// placement and no placement of the lanes on a 0.01-ft grid does better;
// every extreme of the truck search is re-attained by its placement's
// P-loads on both lines; the verdict finds the D-regions of each line.
TEST(TwoLines, FourBeamsAheadOfFiveAreReattainedAndNeverBeatenByAGrid) {
  const auto ahead = run_text(kFourBeamsAhead);
  for (const bool frame : {false, true}) {
    SCOPED_TRACE(frame ? "frame" : "knife edges");
    auto two = run_example("two-lane.deck");
    put_ahead(*two, *ahead);
    FindingsRequest q = everything(frame);
    q.lrfd.given_ahead = LrfdLoads{41.0, 36.0, 0.33};
    // The verdict on the light layout (8 #9 top, 6 #9 bottom, 2 #5 at 6 in).
    q.resistance.on = true;
    q.resistance.fc = 4.0;
    q.resistance.layout = {{8, bar_size(9)}, {6, bar_size(9)}, {2, bar_size(5), 6.0}};
    auto f = std::make_unique<Findings>();
    make_findings(*two, q, *f);
    // D-regions: every ahead beam stands 3.5 ft from its nearest face (8.5,
    // 11.5, 28.5, 31.5), below 2d (about 6.4 ft); of the back beams, 3 at 20
    // stands 8.5 ft from either face and is none.
    ASSERT_TRUE(f->resistance.ready);
    EXPECT_EQ(f->resistance.d_region_beams, (std::vector<std::int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(f->resistance.d_region_ahead_beams, (std::vector<std::int32_t>{1, 2, 3, 4}));
    const LrfdFindings& lrfd = f->lrfd;
    ASSERT_EQ(lrfd.status, LrfdStatus::Searched);
    const LrfdSetup& setup = lrfd.setup[0];
    ASSERT_EQ(setup.ahead.beams, 4);
    for (int a = 1; a <= lrfd.actions; ++a) {
      const LrfdAction& act = lrfd.action(a);
      SCOPED_TRACE(std::string(act.name()));
      const double tie = 1e-9 * (1.0 + std::abs(act.largest.value) + std::abs(act.smallest.value));
      for (const LrfdSide* s : {&act.largest, &act.smallest}) {
        ASSERT_TRUE(s->found);
        EXPECT_NEAR(lrfd_value(setup, act.coefficients, act.ahead_coefficients, s->placement), s->value,
                    tie + kNoiseShare * act.scale);
      }
      const auto grid = testing_support::three_lane_grid(setup, act.coefficients, act.ahead_coefficients);
      EXPECT_GE(act.largest.value, grid.most - tie - kNoiseShare * act.scale);
      EXPECT_LE(act.smallest.value, grid.least + tie + kNoiseShare * act.scale);
    }
    const CapModel& m = f->cap.model;
    for (int a = 1; a <= m.count; ++a) {
      for (const CapExtreme* e : {&f->cap.search.action(a).largest, &f->cap.search.action(a).smallest}) {
        ASSERT_TRUE(e->found);
        CapActionValues v;
        cap_actions(m, e->at.p_loads, e->at.ahead_p_loads, v);
        EXPECT_EQ(v(a), e->value) << m.action(a).name();
      }
    }
  }
}

// A further case's cards on a pier with two lines: both lines' beams and the
// column faces in order of position, a beam of each line at one position
// one entry of their sum. The two-lane deck's beams at 4, 12, 20, 28, 36
// with loads 1 to 5, its faces at 8.5, 11.5, 28.5, 31.5, and ahead beams at
// 4, 15, 25, 36 with loads 10 to 40, worked by hand.
TEST(TwoLines, CardsHoldBothLinesByPositionAndSumABeamOfEachAtOnePlace) {
  const auto results = run_example("two-lane.deck");
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(results->deck, FACE);
  BeamList back, ahead_x, ahead;
  for (int i = 1; i <= 5; ++i) back(i) = static_cast<float>(i);
  const float x[] = {4, 15, 25, 36};
  for (int i = 1; i <= 4; ++i) ahead_x(i) = x[i - 1], ahead(i) = 10.0f * static_cast<float>(i);
  Row<std::int32_t, kMaxEntries> card;
  const int n = two_line_entries(results->deck, FACE, back, 4, ahead_x, ahead, card);
  const std::vector<std::int32_t> expected{11000, 0, 0, 2000, 20000, 3000, 30000, 4000, 0, 0, 45000};
  ASSERT_EQ(n, static_cast<int>(expected.size()));
  for (int k = 1; k <= n; ++k) EXPECT_EQ(card(k), expected[static_cast<std::size_t>(k - 1)]) << "entry " << k;
}

// A further case of two lines of 20 beams each with five columns has 50
// entries: cards 61 (12), 62 (11) and 63 (12, 12 and 3), each card 63 in its
// own layout, six columns an entry from column 9.
TEST(TwoLines, FiftyEntriesGoOnInFurtherCards63TwelveToACard) {
  Row<std::int32_t, kMaxEntries> card;
  for (int k = 1; k <= kMaxEntries; ++k) card(k) = k;
  std::string text;
  records::Connections out;
  out.output.bytes().attach_memory(&text);
  out.output_open = true;
  write_case_cards(out, 61, 3, kMaxEntries, card);
  out.output.finish();
  // Each card's lines without its carriage control and line ends.
  std::vector<std::string> lines;
  std::string line;
  for (const char ch : text) {
    if (ch == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else if (ch != '\r') {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u) << text;
  // The entries of a card, six columns each from its ninth column.
  auto entries = [](const std::string& card_line) {
    std::vector<int> v;
    for (std::size_t at = 8; at + 6 <= card_line.size(); at += 6) v.push_back(std::stoi(card_line.substr(at, 6)));
    return v;
  };
  EXPECT_TRUE(lines[0].starts_with("61LL61 3"));
  EXPECT_EQ(entries(lines[0]).front(), 1);
  EXPECT_EQ(entries(lines[0]).back(), 12);
  EXPECT_EQ(entries(lines[1]).size(), 11u);
  for (int c = 2; c < 5; ++c) EXPECT_TRUE(lines[static_cast<std::size_t>(c)].starts_with("63 ")) << lines[c];
  EXPECT_EQ(entries(lines[2]), (std::vector<int>{24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}));
  EXPECT_EQ(entries(lines[3]), (std::vector<int>{36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}));
  EXPECT_EQ(entries(lines[4]), (std::vector<int>{48, 49, 50}));
}

}  // namespace
}  // namespace pierlive
