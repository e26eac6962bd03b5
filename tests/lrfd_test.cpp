// The LRFD live-load mode: design lanes, where loaded widths fit, the pier
// reactions of the design vehicles from the spans, and the worst placement
// of lanes for an action, against values worked by hand and a brute force.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "analysis/lrfd/lrfd_lanes.hpp"
#include "analysis/lrfd/lrfd_search.hpp"
#include "analysis/lrfd/span_reactions.hpp"
#include "analysis/basis/load_basis.hpp"
#include "lrfd_grid.hpp"

namespace pierlive {
namespace {

LaneRow row_of(std::initializer_list<double> values) {
  LaneRow r;
  int j = 0;
  for (double v : values) r(++j) = v;
  return r;
}

// A deck with the given width, curb distances and beam spacings D(1..).
Deck deck_of(float width, float x1, float x2, std::initializer_list<float> spacings) {
  Deck d;
  d.WIDTH = width;
  d.X1 = x1;
  d.X2 = x2;
  for (float s : spacings) d.D(++d.NBEAM) = s;
  return d;
}

// ---------------------------------------------------------------------------
// Lanes and where loaded widths fit.

TEST(LrfdLanes, LaneCountAndWidthOfARoadway) {
  struct Case {
    double roadway;
    int count;
    double width;
  };
  for (const Case& c : std::initializer_list<Case>{{9.9, 0, 0.0},
                                                   {10.0, 1, 10.0},
                                                   {12.0, 1, 12.0},
                                                   {19.9, 1, 12.0},
                                                   {20.0, 2, 10.0},
                                                   {24.0, 2, 12.0},
                                                   {24.1, 2, 12.0},
                                                   {36.0, 3, 12.0},
                                                   {44.0, 3, 12.0}}) {
    const DesignLanes lanes = design_lanes(c.roadway);
    EXPECT_EQ(lanes.count, c.count) << c.roadway;
    EXPECT_DOUBLE_EQ(lanes.width, c.width) << c.roadway;
  }
}

TEST(LrfdLanes, LoadedWidthsFitWorkedByHand) {
  struct Case {
    double left, right, lane;
    std::vector<double> u;
    bool fits;
  };
  const std::vector<Case> cases{
      // The roadway of examples/two-lane.deck: curbs 2 and 38, 12-ft lanes.
      {2, 38, 12, {2}, true},
      {2, 38, 12, {28}, true},
      {2, 38, 12, {28.5}, false},  // past the right curb
      {2, 38, 12, {1.5}, false},   // past the left curb
      {2, 38, 12, {2, 12}, false},  // 10 apart, but the first lane must end at 14
      {2, 38, 12, {2, 14}, true},
      {2, 38, 12, {4, 14}, true},  // lanes at 2 and 14, each loaded width at an edge
      {2, 38, 12, {2, 12.5}, false},
      {2, 38, 12, {16, 28}, true},
      {2, 38, 12, {17, 28}, false},
      {2, 38, 12, {14, 2}, true},  // in any order
      {2, 38, 12, {4, 14, 26}, true},
      {2, 38, 12, {6, 16, 26}, false},  // neighbours 10 apart, but the middle lane needs u3 - u1 >= 22
      // Two lanes of w/2: 10 ft (no play) and 11 ft.
      {0, 20, 10, {0, 10}, true},
      {0, 20, 10, {0, 9.5}, false},
      {0, 22, 11, {0, 10}, false},
      {0, 22, 11, {1, 11}, true},
  };
  for (const Case& c : cases) {
    LaneRow u;
    for (std::size_t j = 0; j < c.u.size(); ++j) u(static_cast<int>(j) + 1) = c.u[j];
    const int n = static_cast<int>(c.u.size());
    LaneRow edges;
    EXPECT_EQ(lanes_fit(n, u, c.left, c.right, c.lane, edges), c.fits) << c.u.front() << " n " << n;
    EXPECT_EQ(lanes_fit_offsets(n, u, c.left, c.right, c.lane), c.fits) << c.u.front() << " n " << n;
  }
  LanePlacement p;
  ASSERT_TRUE(place_lanes(2, row_of({4, 14}), 2, 38, 12, p));
  EXPECT_EQ(p.lane_left(1), 2);
  EXPECT_EQ(p.lane_left(2), 14);
  EXPECT_EQ(p.wheels(3), 16);
  EXPECT_EQ(p.presence, 1.0);
}

// The search stands on the offset form of the rule: it must agree with the
// greedy layout on every set, boundaries included (half-foot steps keep the
// arithmetic exact).
TEST(LrfdLanes, OffsetFormAgreesWithTheGreedyLayout) {
  std::mt19937 rng(7);
  for (double lane : {12.0, 11.0, 10.0}) {
    const double left = 1.0, right = lane == 12.0 ? 49.0 : 2.0 * lane + 1.0;
    std::uniform_int_distribution<int> half(0, static_cast<int>(2 * (right - left)));
    for (int trial = 0; trial < 4000; ++trial) {
      const int n = 1 + trial % 4;
      LaneRow u;
      for (int j = 1; j <= n; ++j) u(j) = left - 1.0 + 0.5 * half(rng);
      LaneRow edges;
      ASSERT_EQ(lanes_fit(n, u, left, right, lane, edges), lanes_fit_offsets(n, u, left, right, lane))
          << "lane " << lane << " trial " << trial;
    }
  }
}

// ---------------------------------------------------------------------------
// Pier reactions from the spans.

TEST(SpanReactions, InfluenceLineOfThePier) {
  const PierSpans simple{PierSupport::SimpleSpans, 100, 100};
  const PierSpans continuous{PierSupport::Continuous, 100, 100};
  EXPECT_DOUBLE_EQ(pier_influence(simple, 0), 1.0);
  EXPECT_DOUBLE_EQ(pier_influence(simple, -50), 0.5);
  EXPECT_DOUBLE_EQ(pier_influence(simple, 101), 0.0);
  // Two equal continuous spans, a load at midspan: 11/16 to the middle support.
  EXPECT_NEAR(pier_influence(continuous, -50), 11.0 / 16.0, 1e-12);
  EXPECT_NEAR(pier_influence(continuous, 50), 11.0 / 16.0, 1e-12);
  EXPECT_NEAR(pier_influence(continuous, 0), 1.0, 1e-12);
  EXPECT_NEAR(pier_influence(continuous, 100), 0.0, 1e-12);
}

TEST(SpanReactions, DesignVehiclesWorkedByHand) {
  struct Case {
    PierSpans spans;
    double truck, tandem, lane, two_trucks, within;
  };
  // Simple 100-ft spans: truck 32 + 32 x 0.86 + 8 x 0.86, tandem 25 + 25 x
  // 0.96, lane 0.64 x 100, two trucks 32 + 32 x 0.86 + 8 x 0.72 and 8 x 0.5
  // + 32 x 0.36 + 32 x 0.22. Continuous spans to the hundredth; the lane
  // load 0.64 (L1/2 + L1^2/(8 L2) + L2/2 + L2^2/(8 L1)) from the three-moment
  // equation (1.25 x 0.64 x 100 for equal spans).
  for (const Case& c : std::initializer_list<Case>{
           {{PierSupport::SimpleSpans, 100, 100}, 66.40, 49.0, 64.0, 87.84, 1e-9},
           {{PierSupport::Continuous, 100, 100}, 71.10, 49.97, 80.0, 114.27, 0.005},
           {{PierSupport::Continuous, 60, 100}, 74.04, 52.29, 0.64 * (30 + 4.5 + 50 + 10000.0 / 480), 105.36,
            0.005},
       }) {
    PierReactions r;
    ASSERT_TRUE(pier_reactions(c.spans, r));
    EXPECT_NEAR(r.truck, c.truck, c.within);
    EXPECT_NEAR(r.tandem, c.tandem, c.within);
    EXPECT_NEAR(r.lane, c.lane, 1e-9);
    EXPECT_NEAR(r.two_trucks, c.two_trucks, c.within);
  }
  PierReactions none;
  EXPECT_FALSE(pier_reactions({PierSupport::Continuous, 0, 100}, none));
}

// Each bearing line's part of a lane's reactions, worked by hand. Simple
// spans: an axle a ft from the far support of a span of L gives the pier
// a/L of its load, and the lane load 0.64 L / 2 from each span.
//  - 100,120: the truck's middle axle over the pier (16 to each line), the
//    8-kip axle 14 ft back (8 x 86/100), the rear axle 14 ft ahead
//    (32 x 106/120); the tandem's axle over the pier and the other 4 ft
//    ahead (25 x 116/120).
//  - 100,100: the truck's mirror images tie; the back line takes the rear
//    axle's 32 x 0.86. Two trucks, 50 ft apart: the total, 87.84, stays the
//    same while the two move together until an axle reaches a support (the
//    72 kips on one span balance the 40 + 32 on the other); of the ends of
//    that stretch the back line takes most with the following truck's
//    front axle over the pier and its rear axles 14 and 28 ft back (4 +
//    32 x 0.86 + 32 x 0.72), the leading one's axles 50, 64 and 78 ft ahead
//    (4 + 32 x 0.5 + 32 x 0.36 + 8 x 0.22).
//  - 20,20: the tandem governs (45 against the truck's 32 + 40 x 6/20 = 44);
//    with one axle over the pier every straddling position gives 45, and
//    the back line takes most with the other axle 4 ft back (25 x 16/20).
// Two continuous spans, uniform EI: the influence line of the pier in the
// back span, a ft from its far end, is a/L1 + a (L1^2 - a^2) / (2 L1^2 L2)
// (three-moment equation), its integral L1/2 + L1^2 / (8 L2); the ahead span
// the mirror image. So 60,100 gives the lane load 0.64 (30 + 3600/800) back
// and 0.64 (50 + 10000/480) ahead. On 100,100 the ordinate x ft from the
// pier is 1 - 3 x^2 / 20000 + x^3 / 2000000; the tandem straddling the pier,
// its axles at -s and 4 - s, gives 25 (eta(s) + eta(4 - s)), concave and
// symmetric about s = 2: its largest with an axle 2 ft either side,
// 25 (1 - 12/20000 + 8/2000000) to each line.
TEST(SpanReactions, EachLinesPartWorkedByHand) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();  // not worked by hand
  struct Case {
    PierSpans spans;
    double truck_back, truck_ahead, tandem_back, tandem_ahead, lane_back, lane_ahead, two_back, two_ahead;
  };
  const double eta2 = 1 - 12.0 / 20000 + 8.0 / 2000000;
  for (const Case& c : std::initializer_list<Case>{
           {{PierSupport::SimpleSpans, 100, 120}, 16 + 8 * 0.86, 16 + 32 * 106.0 / 120, 12.5, 12.5 + 25 * 116.0 / 120,
            32.0, 38.4, kNaN, kNaN},
           {{PierSupport::SimpleSpans, 100, 100}, 16 + 32 * 0.86, 16 + 8 * 0.86, 12.5 + 25 * 0.96, 12.5, 32.0, 32.0,
            4 + 32 * 0.86 + 32 * 0.72, 4 + 32 * 0.5 + 32 * 0.36 + 8 * 0.22},
           {{PierSupport::SimpleSpans, 20, 20}, kNaN, kNaN, 12.5 + 25 * 16.0 / 20, 12.5, 6.4, 6.4, kNaN, kNaN},
           {{PierSupport::Continuous, 60, 100}, kNaN, kNaN, kNaN, kNaN, 0.64 * (30 + 4.5), 0.64 * (50 + 10000.0 / 480),
            kNaN, kNaN},
           {{PierSupport::Continuous, 100, 100}, kNaN, kNaN, 25 * eta2, 25 * eta2, 40.0, 40.0, kNaN, kNaN},
       }) {
    SCOPED_TRACE(testing::Message() << c.spans.left << "," << c.spans.right);
    LineReactions r;
    ASSERT_TRUE(line_reactions(c.spans, r));
    const std::pair<double, double> worked[] = {{r.back.truck, c.truck_back},     {r.ahead.truck, c.truck_ahead},
                                                {r.back.tandem, c.tandem_back},   {r.ahead.tandem, c.tandem_ahead},
                                                {r.back.lane, c.lane_back},       {r.ahead.lane, c.lane_ahead},
                                                {r.back.two_trucks, c.two_back}, {r.ahead.two_trucks, c.two_ahead}};
    for (const auto& [got, by_hand] : worked) {
      if (!std::isnan(by_hand)) {
        EXPECT_NEAR(got, by_hand, 1e-9);
      }
    }
  }
  // The design loadings of 100,120 (the truck governs) and of 20,20 (the
  // tandem does), each line's part; the two trucks at 90%.
  LineReactions r;
  ASSERT_TRUE(line_reactions({PierSupport::SimpleSpans, 100, 120}, r));
  EXPECT_NEAR(r.back.truck + r.ahead.truck, 67.147, 5e-4);
  LineLoads design = design_line_loads(r);
  EXPECT_NEAR(design.back.truck, 22.880, 5e-4);
  EXPECT_NEAR(design.ahead.truck, 44.267, 5e-4);
  EXPECT_EQ(design.back.lane, r.back.lane);
  EXPECT_EQ(design.ahead.impact, 0.33);
  const LineLoads two = two_truck_line_loads(r, 0.2);
  EXPECT_NEAR(two.back.truck, 0.9 * r.back.two_trucks, 1e-12);
  EXPECT_NEAR(two.ahead.lane, 0.9 * 38.4, 1e-12);
  EXPECT_EQ(two.ahead.impact, 0.2);
  ASSERT_TRUE(line_reactions({PierSupport::SimpleSpans, 20, 20}, r));
  design = design_line_loads(r);
  EXPECT_NEAR(design.back.truck, 32.5, 1e-9);
  EXPECT_NEAR(design.ahead.truck, 12.5, 1e-9);
  EXPECT_FALSE(line_reactions({PierSupport::SimpleSpans, 100, 0}, r));
}

// The lines' parts of every reaction add up to the pier's total of one
// lane, on simple and continuous spans of any proportion, and none is
// negative (no influence line of the pier is).
TEST(SpanReactions, LinesPartsAddUpToThePiersReaction) {
  for (PierSupport support : {PierSupport::SimpleSpans, PierSupport::Continuous}) {
    for (const auto& [left, right] : std::initializer_list<std::pair<double, double>>{
             {100, 120}, {120, 100}, {100, 100}, {20, 20}, {60, 100}, {30, 150}, {7, 9}, {400, 100}, {35, 35},
             {250, 240}}) {
      SCOPED_TRACE(testing::Message() << (support == PierSupport::Continuous ? "continuous " : "simple ") << left
                                      << "," << right);
      const PierSpans spans{support, left, right};
      PierReactions total;
      LineReactions r;
      ASSERT_TRUE(pier_reactions(spans, total));
      ASSERT_TRUE(line_reactions(spans, r));
      const std::array<std::array<double, 3>, 4> parts{{{r.back.truck, r.ahead.truck, total.truck},
                                                        {r.back.tandem, r.ahead.tandem, total.tandem},
                                                        {r.back.lane, r.ahead.lane, total.lane},
                                                        {r.back.two_trucks, r.ahead.two_trucks, total.two_trucks}}};
      for (const auto& [back, ahead, sum] : parts) {
        EXPECT_NEAR(back + ahead, sum, 1e-9 * sum);
        EXPECT_GE(back, 0.0);
        EXPECT_GE(ahead, 0.0);
      }
      EXPECT_EQ(r.total.truck, total.truck);
      EXPECT_EQ(r.total.two_trucks, total.two_trucks);
      // The design loadings' lines add up to the loads of one lane.
      const LrfdLoads design = design_lane_loads(total);
      const LineLoads lines = design_line_loads(r);
      EXPECT_NEAR(lines.back.truck + lines.ahead.truck, design.truck, 1e-9 * design.truck);
      const LrfdLoads two = two_truck_lane_loads(total);
      const LineLoads two_lines = two_truck_line_loads(r);
      EXPECT_NEAR(two_lines.back.truck + two_lines.ahead.truck, two.truck, 1e-9 * two.truck);
      EXPECT_NEAR(two_lines.back.lane + two_lines.ahead.lane, two.lane, 1e-9 * two.lane);
    }
  }
}

// ---------------------------------------------------------------------------
// The search, on decks worked by hand.

constexpr double kW = 1.33 * 66.40 / 2;  // 44.156 kips on each wheel line
constexpr double kQ = 64.0 / 10;         // 6.4 kips per foot

struct Searched {
  LrfdSetup setup;
  LrfdResult result;
};

Searched search(const LrfdSetup& setup, const BeamRow& action) {
  const auto work = std::make_unique<LrfdWorkspace>();
  Searched s{setup, {}};
  lrfd_search(setup, action, *work, s.result);
  EXPECT_EQ(s.result.status, LrfdStatus::Searched);
  return s;
}

BeamRow unit(int beam) {
  BeamRow c;
  c(beam) = 1.0;
  return c;
}

// 14-ft deck, curbs at 1 and 13, beams at 2 and 12: one 12-ft lane, the
// loaded width at u in [1, 3] gives P1 = 1.2 (W (14 - 2u)/10 + q (7 - u)).
TEST(LrfdSearch, OneLaneDeckWorkedByHand) {
  const Deck deck = deck_of(14, 1, 1, {2, 10});
  const Searched s = search(lrfd_setup(deck, {66.40, 64.0, 0.33}), unit(1));
  ASSERT_EQ(s.setup.lanes.count, 1);
  const LrfdExtreme& hi = s.result.largest;
  const LrfdExtreme& lo = s.result.smallest;
  EXPECT_NEAR(hi.value, 1.2 * (1.2 * kW + 6 * kQ), 1e-9);
  EXPECT_NEAR(lo.value, 1.2 * (0.8 * kW + 4 * kQ), 1e-9);
  EXPECT_NEAR(hi.placement.loaded_left(1), 1.0, 1e-9);
  EXPECT_NEAR(hi.placement.wheels(1), 3.0, 1e-9);
  EXPECT_NEAR(hi.placement.wheels(2), 9.0, 1e-9);
  EXPECT_NEAR(hi.placement.lane_left(1), 1.0, 1e-9);
  EXPECT_NEAR(lo.placement.loaded_left(1), 3.0, 1e-9);
  EXPECT_LT(hi.bound, 1e-6);
}

// A lane that cannot move (roadway 12 ft) whose vehicle is best inside its
// 2 ft of play: beams at 0, 9 and 16, no lane load. P2 = 1.2 W ((u + 2)/9 +
// (u + 8)/9) up to u = 1, where the second wheel line reaches beam 2, and
// 1.2 W ((u + 2)/9 + (8 - u)/7) beyond: largest at u = 1, 1.2 W x 12/9.
TEST(LrfdSearch, BestPlaceInsideALaneThatCannotMove) {
  BeamRow x;
  x(1) = 0;
  x(2) = 9;
  x(3) = 16;
  const Searched s = search(lrfd_setup(0, 12, 3, x, {66.40, 0.0, 0.33}), unit(2));
  EXPECT_NEAR(s.result.largest.value, 1.2 * kW * 12 / 9, 1e-9);
  EXPECT_NEAR(s.result.largest.placement.loaded_left(1), 1.0, 1e-9);
}

// The cross-section of examples/two-lane.deck: curbs 2 and 38, beams at 4,
// 12, 20, 28, 36 (columns at 10 and 30).
TEST(LrfdSearch, TwoLaneDeckWorkedByHand) {
  const LrfdSetup setup = lrfd_setup(deck_of(40, 2, 2, {4, 8, 8, 8, 8}), {66.40, 64.0, 0.33});
  ASSERT_EQ(setup.lanes.count, 3);

  // P1: one lane against the left curb, 1.2 (1.25 W + 6.25 q).
  const Searched p1 = search(setup, unit(1));
  EXPECT_NEAR(p1.result.largest.value, 1.2 * (1.25 * kW + 6.25 * kQ), 1e-9);
  EXPECT_NEAR(p1.result.largest.value, 114.234, 5e-4);
  EXPECT_EQ(p1.result.largest.placement.lanes, 1);
  EXPECT_NEAR(p1.result.largest.placement.loaded_left(1), 2.0, 1e-9);

  // P2: two lanes, loaded widths at 4 and 14, 1.75 W + 8 q.
  const Searched p2 = search(setup, unit(2));
  EXPECT_NEAR(p2.result.largest.value, 1.75 * kW + 8 * kQ, 1e-9);
  EXPECT_NEAR(p2.result.largest.value, 128.473, 5e-4);
  EXPECT_EQ(p2.result.largest.placement.lanes, 2);

  // R1, the left column's reaction: a beam at x adds (30 - x)/20 (a simple
  // span between the columns, cantilevers beyond); the statics rule carries
  // that straight line to every position. Two lanes at 2 and 14: wheel
  // lines 4, 10, 16, 22 give 3.4, the strips [2, 12] and [14, 24] 11.5 +
  // 5.5 = 17. Least: one lane against the right curb, 1.2 (-0.3 W - 1.5 q).
  BeamRow r1;
  for (int b = 1; b <= 5; ++b) r1(b) = (30.0 - setup.beam_x(b)) / 20.0;
  const Searched r = search(setup, r1);
  const LrfdExtreme& hi = r.result.largest;
  EXPECT_NEAR(hi.value, 3.4 * kW + 17 * kQ, 1e-9);
  EXPECT_NEAR(hi.value, 258.930, 5e-4);
  ASSERT_EQ(hi.placement.lanes, 2);
  EXPECT_NEAR(hi.placement.loaded_left(1), 2.0, 1e-9);
  EXPECT_NEAR(hi.placement.loaded_left(2), 14.0, 1e-9);
  EXPECT_NEAR(hi.placement.lane_left(1), 2.0, 1e-9);
  EXPECT_NEAR(hi.placement.lane_left(2), 14.0, 1e-9);
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(hi.placement.wheels(k), 4.0 + 6.0 * (k - 1), 1e-9);
  EXPECT_NEAR(r.result.smallest.value, 1.2 * (-0.3 * kW - 1.5 * kQ), 1e-9);
  EXPECT_LT(hi.bound, 1e-6);

  // The interior-pier alternative, from two simple 100-ft spans: 90% of two
  // trucks (79.056) and of the lane load (57.6): W = 52.572, q = 5.76.
  PierReactions spans;
  ASSERT_TRUE(pier_reactions({PierSupport::SimpleSpans, 100, 100}, spans));
  const LrfdLoads alt = two_truck_lane_loads(spans);
  EXPECT_NEAR(alt.truck, 79.056, 1e-9);
  EXPECT_NEAR(alt.lane, 57.6, 1e-9);
  const LrfdLoads design = design_lane_loads(spans);
  EXPECT_NEAR(design.truck, 66.40, 1e-9);
  const Searched r_alt = search(lrfd_setup(deck_of(40, 2, 2, {4, 8, 8, 8, 8}), alt), r1);
  EXPECT_NEAR(r_alt.result.largest.value, 276.666, 5e-4);
}

// ---------------------------------------------------------------------------
// The search against a brute force on small decks.

// A placement's value worked afresh: its wheel lines shared by the statics
// rule of the side outputs, and the lane load integrated over each beam's
// share (linear between beams: the trapezoid rule on pieces cut at the
// beams is exact).
double value_afresh(const LrfdSetup& s, const BeamRow& action, const LanePlacement& p) {
  BeamList beams;
  for (int b = 1; b <= s.beams; ++b) beams(b) = static_cast<float>(s.beam_x(b));
  auto share = [&](double x, int b) {
    WheelList one;
    one(1) = static_cast<float>(x);
    BeamList f;
    statics_fractions(1, one, beams, s.beams, f);
    return static_cast<double>(f(b));
  };
  WheelList wheels;
  for (int k = 1; k <= 2 * p.lanes; ++k) wheels(k) = static_cast<float>(p.wheels(k));
  BeamList frac;
  statics_fractions(2 * p.lanes, wheels, beams, s.beams, frac);
  double total = 0;
  for (int b = 1; b <= s.beams; ++b) {
    double load = s.wheel_line * frac(b);
    for (int j = 1; j <= p.lanes; ++j) {
      std::vector<double> cuts{p.loaded_left(j)};
      for (int k = 1; k <= s.beams; ++k) {
        if (s.beam_x(k) > cuts.front() && s.beam_x(k) < p.loaded_left(j) + kLoadedWidth) cuts.push_back(s.beam_x(k));
      }
      cuts.push_back(p.loaded_left(j) + kLoadedWidth);
      for (std::size_t i = 1; i < cuts.size(); ++i) {
        load += s.lane_per_foot * 0.5 * (share(cuts[i - 1], b) + share(cuts[i], b)) * (cuts[i] - cuts[i - 1]);
      }
    }
    total += action(b) * p.presence * load;
  }
  return total;
}

TEST(LrfdSearch, NeverBelowABruteForceAndItsPlacementGivesItsValue) {
  std::mt19937 rng(20240611);
  auto halves = [&](int lo, int hi) { return 0.5 * std::uniform_int_distribution<int>(2 * lo, 2 * hi)(rng); };
  std::uniform_real_distribution<double> coef(-1.0, 1.0);
  for (int trial = 0; trial < 150; ++trial) {
    // Every other roadway a whole number of lanes, so that lanes cannot move.
    const double x1 = halves(0, 2), x2 = halves(0, 2);
    const double width = trial % 2 == 0 ? x1 + x2 + 12.0 * (1 + trial % 4 / 2) : halves(14, 40);
    const int beams = 2 + trial % 4;
    BeamRow x;
    double at = halves(0, 4);
    for (int b = 1; b <= beams; ++b, at += halves(2, 10)) x(b) = at;
    // Every third with the lane load alone: its smooth tops then govern.
    const double rt = trial % 3 == 1 ? 0.0 : halves(40, 80);
    const LrfdSetup setup = lrfd_setup(x1, width - x2, beams, x, {rt, halves(30, 80), 0.33});
    ASSERT_EQ(setup.status, LrfdStatus::Searched);
    BeamRow c;
    for (int b = 1; b <= beams; ++b) c(b) = coef(rng);
    const LrfdResult r = search(setup, c).result;

    // Every placement of one or two loaded widths on a quarter-foot grid
    // (u2 == u1 stands for the first alone).
    const double a = setup.left_curb, last = setup.right_curb - kLoadedWidth;
    double most = -1e300, least = 1e300;
    for (double u1 = a; u1 <= last + 1e-9; u1 += 0.25) {
      for (double u2 = u1; u2 <= last + 1e-9; u2 += 0.25) {
        const int n = u2 == u1 ? 1 : 2;
        if (n > setup.lanes.count) break;
        LanePlacement p;
        if (!place_lanes(n, row_of({u1, u2}), a, setup.right_curb, setup.lanes.width, p)) continue;
        const double v = lrfd_value(setup, c, p);
        most = std::max(most, v);
        least = std::min(least, v);
      }
    }
    EXPECT_GE(r.largest.value, most - 1e-9) << "trial " << trial;
    EXPECT_LE(r.smallest.value, least + 1e-9) << "trial " << trial;
    for (const LrfdExtreme* e : {&r.largest, &r.smallest}) {
      LaneRow edges;
      EXPECT_TRUE(lanes_fit(e->placement.lanes, e->placement.loaded_left, a, setup.right_curb, setup.lanes.width,
                            edges, 1e-9))
          << "trial " << trial;
      EXPECT_NEAR(value_afresh(setup, c, e->placement), e->value, 1e-4 * (1.0 + std::abs(e->value)))
          << "trial " << trial;
      EXPECT_LT(e->bound, 1e-6 * (1.0 + std::abs(e->value)));
    }
  }
}


// The beam loads of a placement, beam by beam, against the same worked
// afresh: two to seven beams, loaded widths reaching over the outer beams
// and past them, so that the overhangs' straight continuation and a beam
// that no loaded width reaches are both in play. A lone beam takes all:
// 1.2 (2 W + 10 q) for one lane.
TEST(LrfdSearch, BeamLoadsOfAPlacementAreEachBeamsShareWorkedAfresh) {
  BeamRow one;
  one(1) = 6.0;
  const LrfdSetup lone = lrfd_setup(0.0, 14.0, 1, one, {66.40, 64.0, 0.33});
  LanePlacement alone;
  ASSERT_TRUE(place_lanes(1, row_of({1.5}), 0.0, 14.0, lone.lanes.width, alone));
  BeamRow all;
  lrfd_beam_loads(lone, alone, all);
  EXPECT_NEAR(all(1), 1.2 * (2 * kW + 10 * kQ), 1e-9);

  std::mt19937 rng(20261215);
  std::uniform_real_distribution<double> spot(0.0, 1.0);
  for (int trial = 0; trial < 60; ++trial) {
    const int beams = 2 + trial % 6;
    BeamRow x;
    for (int b = 1; b <= beams; ++b) x(b) = 3.0 + 7.5 * (b - 1) + 2.0 * spot(rng);
    const double right = x(beams) + 3.0;
    const LrfdSetup setup = lrfd_setup(0.0, std::max(right, 12.0), beams, x, {66.40, 64.0, 0.33});
    ASSERT_EQ(setup.status, LrfdStatus::Searched);
    const int lanes = std::min(setup.lanes.count, 1 + trial % 3);
    LaneRow u;
    for (int j = 1; j <= lanes; ++j) u(j) = (j - 1) * setup.lanes.width + spot(rng) * (setup.lanes.width - kLoadedWidth);
    LanePlacement p;
    ASSERT_TRUE(place_lanes(lanes, u, 0.0, setup.right_curb, setup.lanes.width, p)) << "trial " << trial;
    BeamRow loads;
    lrfd_beam_loads(setup, p, loads);
    for (int b = 1; b <= beams; ++b) {
      // Within the afresh working's single-precision places.
      EXPECT_NEAR(loads(b), value_afresh(setup, unit(b), p), 1e-5 * (1.0 + std::abs(loads(b))))
          << "trial " << trial << ", beam " << b;
    }
  }
}

// ---------------------------------------------------------------------------
// Two bearing lines: the back span's beams and the ahead span's on one cap,
// each line loaded by the same lanes with its own reactions per lane.

BeamRow row_of_beams(std::initializer_list<double> values) {
  BeamRow r;
  int b = 0;
  for (double v : values) r(++b) = v;
  return r;
}

// The two-lane example's cross-section: curbs at 2 and 38 (three 12-ft lanes
// that cannot move), five back beams at 4, 12, 20, 28, 36.
const BeamRow kBackBeams = row_of_beams({4, 12, 20, 28, 36});

LrfdSetup two_lines(const BeamRow& ahead_x, int ahead_beams, const LrfdLoads& back, const LrfdLoads& ahead) {
  LrfdSetup s = lrfd_setup(2.0, 38.0, 5, kBackBeams, back);
  lrfd_add_ahead_line(s, ahead_beams, ahead_x, ahead);
  return s;
}

LrfdResult search_two(const LrfdSetup& setup, const BeamRow& back, const BeamRow& ahead) {
  const auto work = std::make_unique<LrfdWorkspace>();
  LrfdResult r;
  lrfd_search(setup, back, ahead, *work, r);
  EXPECT_EQ(r.status, LrfdStatus::Searched);
  return r;
}

// Linearity: a line ahead at the back line's beams with half of each load
// is the one line with all of it; an ahead line whose loads are 0 adds
// nothing, wherever its beams stand.
TEST(LrfdTwoLines, HalvesOnOneBeamLineAndAnUnloadedAheadLineAreTheOneLine) {
  std::mt19937 rng(20261215);
  std::uniform_real_distribution<double> coef(-1.0, 1.0);
  const BeamRow four = row_of_beams({5, 15, 25, 35});
  for (int trial = 0; trial < 20; ++trial) {
    BeamRow c, a;
    for (int b = 1; b <= 5; ++b) c(b) = coef(rng), a(b) = coef(rng);
    const Searched one = search(lrfd_setup(2.0, 38.0, 5, kBackBeams, {66.4, 64.0, 0.33}), c);
    const LrfdResult halves = search_two(two_lines(kBackBeams, 5, {33.2, 32.0, 0.33}, {33.2, 32.0, 0.33}), c, c);
    const LrfdResult unloaded = search_two(two_lines(four, 4, {66.4, 64.0, 0.33}, {0.0, 0.0, 0.33}), c, a);
    for (const LrfdResult* r : {&halves, &unloaded}) {
      EXPECT_NEAR(r->largest.value, one.result.largest.value, 1e-9 * (1 + std::abs(one.result.largest.value)));
      EXPECT_NEAR(r->smallest.value, one.result.smallest.value, 1e-9 * (1 + std::abs(one.result.smallest.value)));
    }
  }
}

// Four beams at 5, 15, 25, 35 ahead of the five, each line with loads of its
// own: every extreme is re-attained by its placement (each line's loads
// worked afresh by the lever rule), and no placement of the loaded widths on
// a 0.01-ft grid does better.
TEST(LrfdTwoLines, FourBeamsAheadOfFiveNeverBelowAGridOfPlacements) {
  std::mt19937 rng(27);
  std::uniform_real_distribution<double> coef(-1.0, 1.0);
  const BeamRow four = row_of_beams({5, 15, 25, 35});
  const LrfdLoads back_loads{30.0, 28.0, 0.33}, ahead_loads{41.0, 36.0, 0.33};
  const LrfdSetup setup = two_lines(four, 4, back_loads, ahead_loads);
  ASSERT_EQ(setup.status, LrfdStatus::Searched);
  ASSERT_EQ(setup.lanes.count, 3);
  const LrfdSetup ahead_alone = lrfd_setup(2.0, 38.0, 4, four, ahead_loads);
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE(trial);
    BeamRow c, a;
    for (int b = 1; b <= 5; ++b) c(b) = coef(rng);
    for (int b = 1; b <= 4; ++b) a(b) = coef(rng);
    const LrfdResult r = search_two(setup, c, a);
    const auto [most, least] = testing_support::three_lane_grid(setup, c, a);
    EXPECT_GE(r.largest.value, most - 1e-9);
    EXPECT_LE(r.smallest.value, least + 1e-9);
    for (const LrfdExtreme* e : {&r.largest, &r.smallest}) {
      const double afresh = value_afresh(setup, c, e->placement) + value_afresh(ahead_alone, a, e->placement);
      EXPECT_NEAR(afresh, e->value, 1e-4 * (1.0 + std::abs(e->value)));
      EXPECT_NEAR(lrfd_value(setup, c, a, e->placement), e->value, 1e-9 * (1.0 + std::abs(e->value)));
    }
  }
}

}  // namespace
}  // namespace pierlive
