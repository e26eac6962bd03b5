// The cap's design forces: dead loads, live-load extremes and the AASHTO
// LRFD combinations at the sections and stations, against values worked by
// hand on the two-lane and the three-column decks, an independent solution
// of the cap's self weight, equilibrium, and the choice of load factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/design/design_forces.hpp"
#include "analysis/findings.hpp"
#include "app/program.hpp"
#include "design_fixtures.hpp"

namespace pierlive {
namespace {

using testing_support::acceptance_design_request;
using testing_support::example_findings;

FindingsRequest design_request() { return acceptance_design_request(); }

std::unique_ptr<Findings> findings_of(const std::string& deck, const FindingsRequest& q = design_request()) {
  return example_findings(deck, q);
}

const DesignAction* section(const DesignFindings& d, std::string_view name) {
  for (const DesignAction& a : d.sections) {
    if (a.name() == name) return &a;
  }
  ADD_FAILURE() << "no section " << name;
  return nullptr;
}

const DesignAction* station(const DesignFindings& d, double x, std::string_view name) {
  for (const DesignAction& a : d.station_actions) {
    if (std::abs(d.station_x[static_cast<std::size_t>(a.station - 1)] - x) < 1e-9 && a.name() == name) return &a;
  }
  ADD_FAILURE() << "no station " << name << " at " << x;
  return nullptr;
}

// The figures are given to three decimals: they hold to 1e-5 of their value
// or to half their last digit, and the live load's to its search bound too.
void expect_figure(double got, double want, double bound, const std::string& what) {
  EXPECT_NEAR(got, want, std::max(1e-5 * std::abs(want), 5e-4) + bound) << what;
}

struct Figure {
  const char* name;
  double dc_beams, dc_cap, dw, ll_max, ll_min, strength_max, strength_min, service_max, service_min;
};

void expect_figures(const DesignFindings& d, const std::vector<Figure>& figures) {
  for (const Figure& f : figures) {
    const DesignAction* a = section(d, f.name);
    if (a == nullptr) continue;
    const std::string n = f.name;
    const double bound = std::max(a->ll_largest.bound, a->ll_smallest.bound);
    if (!std::isnan(f.dc_beams)) {
      expect_figure(a->effects.dc_beams, f.dc_beams, 0, n + " DC of the beams");
      expect_figure(a->effects.dc_cap, f.dc_cap, 0, n + " DC of the cap");
      expect_figure(a->effects.dw, f.dw, 0, n + " DW");
      expect_figure(a->ll_largest.value, f.ll_max, bound, n + " LL largest");
      expect_figure(a->ll_smallest.value, f.ll_min, bound, n + " LL smallest");
    }
    expect_figure(a->largest[0].value, f.strength_max, 1.75 * bound, n + " Strength I largest");
    expect_figure(a->smallest[0].value, f.strength_min, 1.75 * bound, n + " Strength I smallest");
    if (!std::isnan(f.service_max)) {
      expect_figure(a->largest[1].value, f.service_max, bound, n + " Service I largest");
      expect_figure(a->smallest[1].value, f.service_min, bound, n + " Service I smallest");
    }
  }
}

// examples/two-lane.deck: a simple span from 10 to 30 with cantilevers to
// the beams at 4 and 36. The cap's weight is 0.150 x 3.5 x 3.5 = 1.8375
// kips per ft over 0 to 40: at the face 8.5 the cantilever's moment is
// -1.8375 x 8.5^2 / 2 = -66.380, at the column centre -1.8375 x 10^2 / 2 =
// -91.875; R1 takes half the cap, 36.75. The beams' DC of 103.11 gives R1
// 2.5 x 103.11 = 257.775 and M@C1L -4.5 x 103.11 = -463.995. Strength I
// smallest of M@C1L: 1.25 x (-463.995 - 66.380) + 1.50 x (-44.64) + 1.75 x
// (-514.053); its largest 0.90 x (-530.375) + 0.65 x (-44.64), no live load.
TEST(DesignForces, TwoLaneFiguresByHand) {
  const auto f = findings_of("two-lane.deck");
  const DesignFindings& d = f->design;
  ASSERT_TRUE(d.on);
  EXPECT_NEAR(d.cap_weight, 1.8375, 1e-12);
  expect_figures(d, {
      {"R1", 257.775, 36.75, 24.8, 258.930, -27.416, 858.484, 233.214, 578.255, 291.909},
      {"M@C1L", -463.995, -66.380, -44.64, 0, -514.053, -506.353, -1629.521, -575.015, -1089.068},
      {"M@B3", 103.11, 0, 9.92, 761.56, -456.936, 1476.498, -700.391, 874.59, -343.906},
      {"M@C1", -618.66, -91.875, -59.52, 0, -685.404, -678.170, -2176.906, -770.055, -1455.459},
      {"V@C1R+", 154.665, 15.619, 14.88, 184.982, -27.416, 558.894, 114.949, 370.146, 157.748},
  });
  // The column centre's moment is a third larger than the face's.
  EXPECT_NEAR(section(d, "M@C1")->smallest[0].value / section(d, "M@C1L")->smallest[0].value, 1.336, 0.001);
  // The largest Strength I shear stands at a column centre, which the
  // stations reach: by symmetry just right of 10 and, negative, just left
  // of 30.
  double largest = 0;
  double at = 0;
  for (const DesignAction& a : d.station_actions) {
    if (a.effects.kind != DesignKind::Shear) continue;
    for (double v : {a.largest[0].value, -a.smallest[0].value}) {
      if (v > largest) {
        largest = v;
        at = a.effects.x;
      }
    }
  }
  EXPECT_NEAR(largest, 562.3, 0.05);
  EXPECT_TRUE(at == 10.0 || at == 30.0) << at;
  // A station's live-load extreme is exact, not the chord between its
  // neighbours: at 10.5 the moment's largest is 66.501.
  const DesignAction* m = station(d, 10.5, "M");
  ASSERT_NE(m, nullptr);
  expect_figure(m->ll_largest.value, 66.501, m->ll_largest.bound, "M at 10.5");
}

// The three-column deck: beams at 2.25 + 8.5 k, columns at 7.5, 23.5 and
// 39.5. Over the middle column the three-moment equation gives -1.6395264 x
// 103.11 = -169.052 from the beams' DC and -17.9375 x 1.8375 = -32.960 from
// the cap's weight.
TEST(DesignForces, ThreeColumnFiguresByHand) {
  const auto f = findings_of("three-columns.deck");
  const DesignFindings& d = f->design;
  ASSERT_TRUE(d.on);
  const double nan = std::nan("");
  const DesignAction* c2 = section(d, "M@C2");
  ASSERT_NE(c2, nullptr);
  expect_figure(c2->effects.dc_beams, -169.052, 0, "M@C2 DC of the beams");
  expect_figure(c2->effects.dc_cap, -32.960, 0, "M@C2 DC of the cap");
  expect_figures(d, {
      {"R1", nan, nan, nan, nan, nan, 725.061, 231.731, nan, nan},
      {"R2", nan, nan, nan, nan, nan, 652.786, 114.416, nan, nan},
      {"M@C2", nan, nan, nan, nan, nan, -49.049, -942.452, nan, nan},
      {"M@B3", nan, nan, nan, nan, nan, 666.641, -114.371, nan, nan},
  });
  // The smallest moment over the middle column loads three lanes (m = 0.85).
  EXPECT_EQ(c2->ll_smallest.placement.lanes, 3);
  EXPECT_NEAR(c2->ll_smallest.placement.presence, 0.85, 1e-12);
}


// The cap's weight on the three-column deck solved directly: cantilevers of
// 7.5 ft beyond the outer columns and two spans of 16 ft. The cantilever
// moments are -w 7.5^2 / 2 = -28.125 w; the three-moment equation at the
// middle column, 16 M1 + 2 (16 + 16) M2 + 16 M3 = -2 w 16^3 / 4, gives
// M2 = -17.9375 w; then R1 = 7.5 w + 8 w + (M2 - M1) / 16 = 16.13672 w and
// R2 = 47 w - 2 R1 = 14.72656 w. The superposition of the unit-load
// response along the cap must give the same.
TEST(DesignForces, CapWeightAgainstADirectSolution) {
  const auto f = findings_of("three-columns.deck");
  const DesignFindings& d = f->design;
  const double w = 0.150 * 3.5 * 3.5;
  const double M1 = -w * 7.5 * 7.5 / 2, M2 = -17.9375 * w;
  const double R1 = 15.5 * w + (M2 - M1) / 16, R2 = 47 * w - 2 * R1;
  EXPECT_NEAR(section(d, "R1")->effects.dc_cap, R1, 1e-9);
  EXPECT_NEAR(section(d, "R2")->effects.dc_cap, R2, 1e-9);
  EXPECT_NEAR(section(d, "R3")->effects.dc_cap, R1, 1e-9);
  EXPECT_NEAR(section(d, "M@C1")->effects.dc_cap, M1, 1e-9);
  EXPECT_NEAR(section(d, "M@C2")->effects.dc_cap, M2, 1e-9);
  // Along the first span: M(x) = M1 + (R1 - 7.5 w)(x - 7.5) - w (x - 7.5)^2 / 2.
  for (double x : {10.0, 15.5, 21.0}) {
    const DesignAction* m = station(d, x, "M");
    ASSERT_NE(m, nullptr);
    const double a = x - 7.5;
    EXPECT_NEAR(m->effects.dc_cap, M1 + (R1 - 7.5 * w) * a - w * a * a / 2, 1e-9) << x;
    // The shear between supports: R1 less the weight left of x.
    EXPECT_NEAR(station(d, x, "V+")->effects.dc_cap, R1 - w * x, 1e-9) << x;
  }
}

// The reactions carry every load: the dead loads whole, and the live load of
// each reaction's governing placement, so that under any one set of factors
// the reactions add up to the factored loads.
TEST(DesignForces, ReactionsCarryTheFactoredLoads) {
  for (const char* deck : {"two-lane.deck", "three-columns.deck", "largest.deck"}) {
    const auto f = findings_of(deck);
    const DesignFindings& d = f->design;
    std::vector<const DesignAction*> reactions;
    for (const DesignAction& a : d.sections) {
      if (a.effects.kind == DesignKind::Reaction) reactions.push_back(&a);
    }
    ASSERT_FALSE(reactions.empty()) << deck;
    double dc = 0, dw = 0;
    for (const DesignAction* r : reactions) {
      dc += r->effects.dc();
      dw += r->effects.dw;
    }
    EXPECT_NEAR(dc, d.dc_total, 1e-9 * d.dc_total) << deck;
    EXPECT_NEAR(dw, d.dw_total, 1e-9 * d.dw_total) << deck;
    for (const DesignAction* r : reactions) {
      for (const LrfdSide* s : {&r->ll_largest, &r->ll_smallest}) {
        const LrfdSetup& setup = f->lrfd.setup[static_cast<std::size_t>(s->loading)];
        BeamRow p;
        lrfd_beam_loads(setup, s->placement, p);
        double loads = 0, carried = 0;
        for (int b = 1; b <= setup.beams; ++b) loads += p(b);
        for (const DesignAction* o : reactions) carried += lrfd_value(setup, o->effects.row, s->placement);
        for (int c = 0; c < d.request.combinations; ++c) {
          const CombinedValue& v = r->largest[static_cast<std::size_t>(c)];
          const double factored = v.dc_factor * d.dc_total + v.dw_factor * d.dw_total + 1.75 * loads;
          const double sum = v.dc_factor * dc + v.dw_factor * dw + 1.75 * carried;
          EXPECT_NEAR(sum, factored, 1e-9 * factored) << deck << " " << r->name();
        }
      }
    }
  }
}

// On the frame a column's axial force is its reaction (N<k> = R<k>) and,
// with no load across the cap, the columns' shears VC<k> add up to nothing:
// each dead load's share, the cap's weight among them, reached through the
// frame's own column forces under a unit load, agrees with the supports'.
TEST(DesignForces, ColumnForcesOnTheFrameBalanceTheDeadLoads) {
  FindingsRequest q = design_request();
  q.frame.on = true;
  q.frame.heights = 1;
  q.frame.height(1) = 20.0;
  q.frame.column.diameter = 3.0;
  q.frame.cap = CapSection{3.5, 3.5};
  for (const char* deck : {"two-lane.deck", "three-columns.deck", "largest.deck"}) {
    SCOPED_TRACE(deck);
    const auto f = findings_of(deck, q);
    const DesignFindings& d = f->design;
    ASSERT_GT(d.columns, 1);
    DesignEffects shears;
    for (int k = 1; k <= d.columns; ++k) {
      const DesignAction* n = section(d, "N" + std::to_string(k));
      const DesignAction* r = section(d, "R" + std::to_string(k));
      const DesignAction* vc = section(d, "VC" + std::to_string(k));
      if (n == nullptr || r == nullptr || vc == nullptr) continue;
      EXPECT_EQ(n->effects.kind, DesignKind::ColumnForce);
      EXPECT_NEAR(n->effects.dc_beams, r->effects.dc_beams, 1e-9 * d.dc_total) << k;
      EXPECT_NEAR(n->effects.dc_cap, r->effects.dc_cap, 1e-9 * d.dc_total) << k;
      EXPECT_NEAR(n->effects.dw, r->effects.dw, 1e-9 * d.dw_total) << k;
      EXPECT_GT(n->effects.dc_cap, 0.0) << k;
      shears.dc_beams += vc->effects.dc_beams;
      shears.dc_cap += vc->effects.dc_cap;
      shears.dw += vc->effects.dw;
    }
    EXPECT_NEAR(shears.dc_beams, 0.0, 1e-9 * d.dc_total);
    EXPECT_NEAR(shears.dc_cap, 0.0, 1e-9 * d.dc_total);
    EXPECT_NEAR(shears.dw, 0.0, 1e-9 * d.dw_total);
  }
}

// For the largest value each permanent load takes the factor that makes its
// effect larger, by the sign of the total effect; the live load its largest
// extreme or nothing. The smallest mirrors it. Strength I with eta = 1.
TEST(DesignForces, FactorChoiceBySign) {
  struct Case {
    double dc, dw, ll_max, ll_min;
    double dc_up, dw_up, ll_up, dc_down, dw_down, ll_down;
  };
  const Combination strength = make_combination("Strength I", 1.25, 0.90, 1.50, 0.65, 1.75, true);
  const LrfdFindings no_live;
  for (const Case& c : std::vector<Case>{
           {100, 10, 50, -20, 1.25, 1.50, 1.75, 0.90, 0.65, 1.75},     // positive effects
           {-100, -10, 50, -20, 0.90, 0.65, 1.75, 1.25, 1.50, 1.75},   // negative effects
           {0, 0, 50, -20, 1.25, 1.50, 1.75, 0.90, 0.65, 1.75},        // no effect
           {100, -10, -5, -20, 1.25, 0.65, 0, 0.90, 1.50, 1.75},       // the live load never positive
           {-100, 10, 50, 5, 0.90, 1.50, 1.75, 1.25, 0.65, 0},         // the live load never negative
       }) {
    DesignAction a;
    a.effects.dc_beams = c.dc;
    a.effects.dw = c.dw;
    a.ll_largest.found = a.ll_smallest.found = true;
    a.ll_largest.value = c.ll_max;
    a.ll_smallest.value = c.ll_min;
    CombinedValue up, down;
    combine(a, strength, 1.0, no_live, up, down);
    EXPECT_DOUBLE_EQ(up.dc_factor, c.dc_up) << c.dc;
    EXPECT_DOUBLE_EQ(up.dw_factor, c.dw_up) << c.dw;
    EXPECT_DOUBLE_EQ(up.ll_factor, c.ll_up) << c.ll_max;
    EXPECT_DOUBLE_EQ(down.dc_factor, c.dc_down) << c.dc;
    EXPECT_DOUBLE_EQ(down.dw_factor, c.dw_down) << c.dw;
    EXPECT_DOUBLE_EQ(down.ll_factor, c.ll_down) << c.ll_min;
    EXPECT_DOUBLE_EQ(up.value, c.dc_up * c.dc + c.dw_up * c.dw + c.ll_up * c.ll_max);
    EXPECT_DOUBLE_EQ(down.value, c.dc_down * c.dc + c.dw_down * c.dw + c.ll_down * c.ll_min);
    EXPECT_GE(up.value, down.value);
  }
  // The load modifier: eta on the largest factors, 1 / eta on the smallest,
  // and 1 for a service combination.
  DesignAction a;
  a.effects.dc_beams = 100;
  CombinedValue up, down;
  combine(a, strength, 1.05, no_live, up, down);
  EXPECT_DOUBLE_EQ(up.dc_factor, 1.25 * 1.05);
  EXPECT_DOUBLE_EQ(down.dc_factor, 0.90 / 1.05);
  combine(a, make_combination("Service I", 1, 1, 1, 1, 1, false), 1.05, no_live, up, down);
  EXPECT_DOUBLE_EQ(up.dc_factor, 1.0);
}

// The options' own checks, each naming its option.
TEST(DesignRequest, BadValuesNameTheirOption) {
  DeadLoads loads;
  std::string why;
  for (const char* text : {"", "-1", "1,,2", "nan", "inf", "1,x"}) {
    EXPECT_FALSE(parse_dead_loads("--dc", text, loads, &why)) << text;
    EXPECT_NE(why.find("--dc"), std::string::npos) << why;
  }
  EXPECT_TRUE(parse_dead_loads("--dw", "1,2.5,0", loads, &why));
  EXPECT_EQ(loads.count, 3);
  CapSection section;
  for (const char* text : {"0,3", "3,0", "3", "-1,2", "3,inf"}) {
    EXPECT_FALSE(parse_cap_section(text, section, &why)) << text;
    EXPECT_NE(why.find("--cap-section"), std::string::npos) << why;
  }
  Combination c;
  for (const char* text : {"Permit", ":DC=1/1,DW=1/1,LL=1", "P:DC=1/1,DW=1/1", "P:DC=1/1,DW=1/1,LL=1,XX=2",
                           "P:DC=1,DW=1/1,LL=1", "P:DC=0.9/1.25,DW=1/1,LL=1", "P:DC=1/1,DW=1/1,LL=-1",
                           "P:DC=1/1,DC=1/1,DW=1/1,LL=1"}) {
    EXPECT_FALSE(parse_combination(text, c, &why)) << text;
    EXPECT_NE(why.find("--combination"), std::string::npos) << why;
  }
  ASSERT_TRUE(parse_combination("Strength II:DC=1.25/0.9,DW=1.5/0.65,LL=1.35", c, &why));
  DesignRequest q = standard_design_request();
  ASSERT_TRUE(add_combination(q, c));
  EXPECT_EQ(q.combinations, 3);
  ASSERT_TRUE(parse_combination("Strength I:DC=1.25/0.9,DW=1.5/0.65,LL=1.35", c, &why));
  ASSERT_TRUE(add_combination(q, c));
  EXPECT_EQ(q.combinations, 3);
  EXPECT_DOUBLE_EQ(q.combination[0].ll, 1.35);
  // Against the deck: the count of per-beam loads and the cap's ends.
  q.dc.count = 3;
  EXPECT_NE(design_request_problem(q, 5, 40).find("--dc"), std::string::npos);
  q.dc.count = 5;
  EXPECT_EQ(design_request_problem(q, 5, 40), "");
  ASSERT_TRUE(parse_cap_ends("-1,40", q, &why));
  EXPECT_NE(design_request_problem(q, 5, 40).find("--cap-ends"), std::string::npos);
  EXPECT_FALSE(parse_cap_ends("30,10", q, &why));
}

}  // namespace
}  // namespace pierlive
