// The cap's resistance, checks and load rating on the two-lane deck's design
// forces, against figures worked by hand from the AASHTO LRFD formulas for a
// light and a passing layout of bars; a property of the rating factor; the
// zones of bars and the inputs refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/findings.hpp"
#include "analysis/resistance/resistance.hpp"
#include "design_fixtures.hpp"

namespace pierlive {
namespace {

using testing_support::acceptance_design_request;
using testing_support::example_findings;

BarLayer bars(int count, int size) { return BarLayer{count, bar_size(size)}; }
Stirrups stirrups(int legs, int size, double spacing) { return Stirrups{legs, bar_size(size), spacing}; }

ResistanceRequest resistance_request(const BarLayout& layout) {
  ResistanceRequest r;
  r.on = true;
  r.rating = true;
  r.fc = 4.0;
  r.fy = 60.0;
  r.cover = 2.0;
  r.layout = layout;
  return r;
}

const BarLayout kLight{bars(8, 9), bars(6, 9), stirrups(2, 5, 6)};
const BarLayout kPassing{bars(10, 11), bars(9, 10), stirrups(4, 5, 6)};

// The design tests' loads with the resistance asked for.
FindingsRequest verdict_request(const ResistanceRequest& resistance) {
  FindingsRequest q = acceptance_design_request();
  q.resistance = resistance;
  return q;
}

std::unique_ptr<Findings> verdict_of(const ResistanceRequest& resistance, const std::string& deck = "two-lane.deck") {
  return example_findings(deck, verdict_request(resistance));
}

const ResistanceRow* row_named(const Findings& f, std::string_view name) {
  for (const ResistanceRow& r : f.resistance.rows) {
    if (!r.station && design_action_of(f.design, r).name() == name) return &r;
  }
  ADD_FAILURE() << "no section " << name;
  return nullptr;
}

std::string row_name(const Findings& f, std::int32_t row) {
  return resistance_row_name(f.design, f.resistance.rows[static_cast<std::size_t>(row)]);
}

}  // namespace

// The figures are given to four significant places or more: they hold to
// 5e-5 of their value.
void expect_figure(double got, double want, const std::string& what) {
  EXPECT_NEAR(got, want, 5e-5 * std::max(1.0, std::abs(want))) << what;
}

// The hand figures, b = h = 42 in, f'c 4 ksi, fy 60 ksi, cover 2 in, #5
// stirrups (0.625 in).
//   Ec = 120,000 x 0.145^2 x 4^0.33 = 2523 x 1.580059 = 3986.548 ksi;
//   n = 29,000 / 3986.548 = 7.274463; beta1 = 0.85.
//   fr = 0.24 x 2 = 0.48 ksi, Sc = 42 x 42^2 / 6 = 12,348 in^3,
//   Mcr = 0.67 x 1.6 x 0.48 x 12,348 / 12 = 529.4822 kip-ft.
//   0.85 f'c beta1 b = 0.85 x 4 x 0.85 x 42 = 121.38 kips per in of c.
// Light: 8#9 top, 6#9 bottom (1.128 in, 1.00 in^2), 2#5@6.
//   d = 42 - 2 - 0.625 - 0.564 = 38.811 in both faces.
//   bottom: c = 6 x 60 / 121.38 = 2.965892, a = 2.521008,
//     Mn = 360 (38.811 - 1.260504) / 12 = 1126.515, eps_t = 0.003 (38.811 -
//     2.965892) / 2.965892 = 0.0363 > 0.005: phi 0.9, Mr+ = 1013.863.
//   top: c = 480 / 121.38 = 3.954523, a = 3.361345,
//     Mn = 480 (38.811 - 1.680672) / 12 = 1485.213, Mr- = 1336.692.
//   M@C1L: Strength I smallest 1.25 (-530.375) + 1.50 (-44.64) + 1.75
//     (-514.053) = -1629.521: 1629.521 / 1336.692 = 1.2191;
//     RF- = (1336.692 - 1.25 x 530.375 - 1.50 x 44.64) / (1.75 x 514.053)
//     = 606.763 / 899.593 = 0.6745; operating x 1.75 / 1.35 = 0.8743.
//   M@B3: Mu+ 1476.5, 1.4563 of Mr+; RF+ 0.6529, 0.8463.
//   M@B3 Service I: rho n = 6 / (42 x 38.811) x 7.274463 = 0.026777,
//     k = sqrt(2 x 0.026777 + 0.026777^2) - 0.026777 = 0.206203,
//     j = 0.931266, fss = Ms x 12 / (6 x 0.931266 x 38.811) = 48.395 ksi;
//     used 0.6 x 60 = 36; dc = 3.189, beta_s = 1 + 3.189 / (0.7 x 38.811) =
//     1.117380, s_max = 700 / (1.117380 x 36) - 2 x 3.189 = 11.024 in;
//     s = (42 - 4 - 1.25 - 1.128) / 5 = 7.124 in.
//   V@C1R+: tension on top under its concurrent hogging moment,
//     dv = max(38.811 - 1.680672, 0.9 x 38.811, 0.72 x 42) = 37.130328;
//     Vc = 0.0316 x 2 x 2 x 42 x 37.130328 = 197.1175,
//     Vs = 2 x 0.31 x 60 x 37.130328 / 6 = 230.2080, Vr = 0.9 x 427.3255 =
//     384.593; Vu 558.894 / 384.593 = 1.4532.
// Passing: 10#11 top (1.41 in, 1.56 in^2), 9#10 bottom (1.27, 1.27), 4#5@6.
//   top d = 42 - 2 - 0.625 - 0.705 = 38.670 (the table writes
//     38.5285, which its own Mr- does not use), c = 936 / 121.38 =
//     7.711320, a = 6.554622, Mr- = 0.9 x 936 (38.670 - 3.277311) / 12 =
//     2484.567;
//   bottom d = 38.740, c = 685.8 / 121.38 = 5.650025, a = 4.802521,
//     Mr+ = 0.9 x 685.8 (38.740 - 2.401261) / 12 = 1869.083.
//   V@C1R+: dv = 38.670 - 3.277311 = 35.392689, Vc = 187.8927,
//     Vs = 4 x 0.31 x 60 x 35.392689 / 6 = 438.8693, Vr = 564.086.
struct HandFigures {
  const char* layout;
  BarLayout bars;
  double d_top, d_bottom, mr_positive, mr_negative;
  double c1l_ratio, c1l_inventory, c1l_operating;
  double b3_ratio, b3_inventory, b3_operating;
  double v_vc, v_vs, v_vr, v_ratio, v_inventory, v_operating;
  int failing_rows, failing_positive, failing_negative;
};

TEST(Resistance, HandFiguresOfBothLayouts) {
  const std::vector<HandFigures> table{
      {"light", kLight, 38.811, 38.811, 1013.863, 1336.692, 1.2191, 0.6745, 0.8743, 1.4563, 0.6529, 0.8463,
       197.1175, 230.2080, 384.593, 1.4532, 0.4616, 0.5983, 26, 12, 14},
      {"passing", kPassing, 38.670, 38.740, 1869.083, 2484.567, 0.6559, 1.9505, 2.5284, 0.7900, 1.2946, 1.6781,
       187.8927, 438.8693, 564.086, 0.9908, 1.0160, 1.3171, 0, 0, 0},
  };
  for (const HandFigures& h : table) {
    const std::string n = h.layout;
    auto f = verdict_of(resistance_request(h.bars));
    const ResistanceFindings& r = f->resistance;
    ASSERT_TRUE(r.on) << n;
    expect_figure(r.section.Ec, 3986.548, n + " Ec");
    expect_figure(r.section.n, 7.274463, n + " n");
    expect_figure(r.section.Mcr, 529.4822, n + " Mcr");

    const ResistanceRow* c1l = row_named(*f, "M@C1L");
    const ResistanceRow* b3 = row_named(*f, "M@B3");
    const ResistanceRow* v = row_named(*f, "V@C1R+");
    ASSERT_TRUE(c1l && b3 && v);
    expect_figure(b3->top.d, h.d_top, n + " d top");
    expect_figure(b3->bottom.d, h.d_bottom, n + " d bottom");
    expect_figure(b3->bottom.Mr, h.mr_positive, n + " Mr+");
    expect_figure(b3->top.Mr, h.mr_negative, n + " Mr-");
    EXPECT_EQ(b3->bottom.phi, 0.9) << n;
    EXPECT_EQ(b3->top.phi, 0.9) << n;

    expect_figure(c1l->of(Check::FlexureNegative).ratio, h.c1l_ratio, n + " M@C1L Mu/Mr-");
    expect_figure(c1l->rating[1].inventory, h.c1l_inventory, n + " M@C1L RF- inventory");
    expect_figure(c1l->rating[1].operating, h.c1l_operating, n + " M@C1L RF- operating");
    EXPECT_FALSE(c1l->rating[0].defined) << n << ": no sagging live load at the face";
    EXPECT_TRUE(c1l->d_region) << n;
    EXPECT_FALSE(c1l->of(Check::FlexureNegative).strut_and_tie) << n << ": flexure is checked in a D-region";

    expect_figure(b3->of(Check::FlexurePositive).ratio, h.b3_ratio, n + " M@B3 Mu/Mr+");
    expect_figure(b3->rating[0].inventory, h.b3_inventory, n + " M@B3 RF+ inventory");
    expect_figure(b3->rating[0].operating, h.b3_operating, n + " M@B3 RF+ operating");
    EXPECT_FALSE(b3->d_region) << n;

    const ShearSide& s = v->shear[0];
    expect_figure(s.r.Vc, h.v_vc, n + " Vc");
    expect_figure(s.r.Vs, h.v_vs, n + " Vs");
    expect_figure(s.r.Vr, h.v_vr, n + " Vr");
    expect_figure(v->of(Check::Shear).ratio, h.v_ratio, n + " Vu/Vr");
    EXPECT_TRUE(v->of(Check::Shear).strut_and_tie) << n;
    EXPECT_TRUE(v->of(Check::LongitudinalSteel).strut_and_tie) << n;
    expect_figure(v->rating[0].inventory, h.v_inventory, n + " shear RF inventory");
    expect_figure(v->rating[0].operating, h.v_operating, n + " shear RF operating");

    // D-regions: beams 1, 2, 4, 5 are 4.5, 0.5, 0.5 and 4.5 ft from their
    // nearest faces, below 2d (6.4685 ft light, 6.445 passing); beam 3 is
    // 8.5 ft from either.
    EXPECT_EQ(r.d_region_beams, (std::vector<std::int32_t>{1, 2, 4, 5})) << n;
    EXPECT_EQ(r.failing_rows, h.failing_rows) << n;
    EXPECT_EQ(r.failing[static_cast<std::size_t>(Check::FlexurePositive)], h.failing_positive) << n;
    EXPECT_EQ(r.failing[static_cast<std::size_t>(Check::FlexureNegative)], h.failing_negative) << n;
    EXPECT_EQ(r.adequate(), h.failing_rows == 0) << n;
    // Minimum steel holds everywhere: Mr of either face passes Mcr.
    EXPECT_LT(r.governing[static_cast<std::size_t>(Check::MinimumSteel)].ratio, 1.0) << n;
    const Governing& g = r.governing[static_cast<std::size_t>(Check::FlexurePositive)];
    EXPECT_EQ(row_name(*f, g.row), "M@B3") << n;
    expect_figure(g.ratio, h.b3_ratio, n + " governing flexure +");
    EXPECT_EQ(row_name(*f, r.lowest.row), "M@B3") << n;
    expect_figure(r.lowest.inventory, h.b3_inventory, n + " lowest inventory");
    expect_figure(r.lowest.operating, h.b3_operating, n + " lowest operating");
  }
}

TEST(Resistance, LightLayoutCrackControlAndPassingLongitudinalSteel) {
  auto light = verdict_of(resistance_request(kLight));
  const CrackControl& c = row_named(*light, "M@B3")->crack[0];
  ASSERT_TRUE(c.checked);
  expect_figure(c.fss_calculated, 48.395, "fss calculated");
  EXPECT_EQ(c.fss, 36.0);
  expect_figure(c.s_max, 11.024, "s_max");
  expect_figure(c.s, 7.1244, "s");
  EXPECT_FALSE(c.beyond_yield);
  // de = 38.811 > 36 in: skin steel 0.012 (38.811 - 30) = 0.1057 in^2/ft.
  expect_figure(row_named(*light, "M@B3")->skin[0], 0.105732, "skin steel");

  auto passing = verdict_of(resistance_request(kPassing));
  const ResistanceFindings& r = passing->resistance;
  expect_figure(r.governing[static_cast<std::size_t>(Check::LongitudinalSteel)].ratio, 0.5243, "longitudinal");
  expect_figure(r.governing[static_cast<std::size_t>(Check::FlexureNegative)].ratio, 0.6559, "flexure -");
  EXPECT_EQ(row_name(*passing, r.governing[static_cast<std::size_t>(Check::FlexureNegative)].row), "M@C1L");
}

TEST(Resistance, SectionsWithinAColumnAreReportedNotChecked) {
  auto f = verdict_of(resistance_request(kLight));
  for (const ResistanceRow& r : f->resistance.rows) {
    const bool inside = (r.x > 8.5 && r.x < 11.5) || (r.x > 28.5 && r.x < 31.5);
    if (r.kind != DesignKind::Moment && r.kind != DesignKind::Shear) {
      EXPECT_EQ(r.status, RowStatus::NotCapSection);
      continue;
    }
    EXPECT_EQ(r.status == RowStatus::InSupport, inside) << resistance_row_name(f->design, r);
    if (inside) {
      EXPECT_FALSE(std::any_of(r.check.begin(), r.check.end(), [](const CheckValue& c) { return c.has; }));
      EXPECT_EQ(r.ratings, 0);
    }
  }
  EXPECT_EQ(row_named(*f, "M@C1")->status, RowStatus::InSupport);
}

// Scaling the live load by a row's RF makes that RF 1, and then phi Rn equals
// the factored demand (the rating's factors are Strength I's where the dead
// load adds to the rated effect).
TEST(Resistance, RatingFactorOneMeetsTheFactoredDemand) {
  const struct {
    const char* name;
    int item;
    Check check;
  } rows[] = {{"M@B3", 0, Check::FlexurePositive}, {"M@C1L", 1, Check::FlexureNegative}, {"V@C1R+", 0, Check::Shear}};
  const ResistanceRequest request = resistance_request(kLight);
  auto f = verdict_of(request);
  for (const auto& c : rows) {
    const ResistanceRow* r = row_named(*f, c.name);
    ASSERT_TRUE(r != nullptr);
    const double k = r->rating[static_cast<std::size_t>(c.item)].inventory;
    DesignFindings scaled = f->design;
    const DesignRequest& q = scaled.request;
    for (auto* list : {&scaled.sections, &scaled.station_actions}) {
      for (DesignAction& a : *list) {
        a.ll_largest.value *= k;
        a.ll_smallest.value *= k;
        for (int j = 0; j < q.combinations; ++j) {
          const auto i = static_cast<std::size_t>(j);
          combine(a, q.combination[i], q.eta, f->lrfd, a.largest[i], a.smallest[i]);
        }
      }
    }
    ResistanceFindings again;
    make_resistance_findings(scaled, request, again);
    const ResistanceRow& s = again.rows[static_cast<std::size_t>(r - f->resistance.rows.data())];
    const Rating& g = s.rating[static_cast<std::size_t>(c.item)];
    EXPECT_NEAR(g.inventory, 1.0, 1e-12) << c.name;
    EXPECT_NEAR(g.capacity, g.gamma_dc * g.dc + g.gamma_dw * g.dw + 1.75 * g.ll, 1e-9 * g.capacity) << c.name;
    EXPECT_NEAR(s.of(c.check).ratio, 1.0, 1e-12) << c.name << ": Strength I's demand is phi Rn";
  }
}

// The rating's condition and system factors scale the capacity alone, and
// crack class 2 narrows the bars' spacing limit (light layout, M@B3).
TEST(Resistance, ConditionSystemAndExposureFactors) {
  ResistanceRequest q = resistance_request(kLight);
  q.condition = 0.95;
  q.system = 0.90;
  q.crack_class = 2;
  auto f = verdict_of(q);
  const ResistanceRow* b3 = row_named(*f, "M@B3");
  ASSERT_TRUE(b3 != nullptr);
  // (0.855 x 1013.863 - 1.25 x 103.11 - 1.50 x 9.92) / (1.75 x 761.56)
  // = (866.8529 - 143.7675) / 1332.73 = 0.542562; operating x 1.75 / 1.35.
  expect_figure(b3->rating[0].inventory, 0.542562, "RF+ with phi_c phi_s 0.855");
  expect_figure(b3->rating[0].operating, 0.703321, "RF+ operating");
  // The design check is not the rating's: Mu/Mr+ stays 1.4563.
  expect_figure(b3->of(Check::FlexurePositive).ratio, 1.4563, "Mu/Mr+");
  // gamma_e 0.75: s_max = 525 / (1.117380 x 36) - 6.378 = 6.6733 in, below
  // s = 7.1244 in: 1.0676.
  expect_figure(b3->crack[0].s_max, 6.67333, "s_max class 2");
  expect_figure(b3->of(Check::CrackControl).ratio, 1.06759, "crack control class 2");
  EXPECT_TRUE(b3->of(Check::CrackControl).fails());
}

TEST(Resistance, ZonesTheWeakerGoverns) {
  ResistanceRequest q = resistance_request(kPassing);
  q.zones.push_back({16.0, 24.0, {}, bars(6, 9), {}});
  q.zones.push_back({19.0, 30.0, {}, bars(8, 9), stirrups(2, 5, 6)});
  // x 17: the first zone alone; x 20: both, the weaker 6#9; x 26: the
  // second; x 35: no zone, the command line's.
  EXPECT_EQ(layout_at(q, 17).bottom.count, 6);
  EXPECT_EQ(layout_at(q, 20).bottom.count, 6);
  EXPECT_EQ(layout_at(q, 20).stirrups.legs, 2);
  EXPECT_EQ(layout_at(q, 26).bottom.count, 8);
  EXPECT_EQ(layout_at(q, 17).stirrups.legs, 4);
  EXPECT_EQ(layout_at(q, 35).bottom.count, 9);
  EXPECT_EQ(layout_at(q, 35).top.count, 10);
  // 6#9 under beam 3 carries the light layout's Mr+ there.
  auto f = verdict_of(q);
  expect_figure(row_named(*f, "M@B3")->bottom.Mr, 1013.863, "zoned Mr+");
  expect_figure(row_named(*f, "M@B3")->of(Check::FlexurePositive).ratio, 1.4563, "zoned Mu/Mr+");
}

TEST(Resistance, TheVerdictNamesTheFaceWhereOneTopBarIsTaken) {
  // 8#10 top (8 x 1.27 = 10.16 in^2, d 38.74): c = 609.6 / 121.38 = 5.02224,
  // a = 4.26891, Mr- = 0.9 x 609.6 (38.74 - 2.134455) / 12 = 1673.609,
  // 1629.521 / 1673.609 = 0.9737 at M@C1L. 7#10 (8.89 in^2): Mr- = 0.9 x
  // 533.4 (38.74 - 1.867648) / 12 = 1475.072: 1.1047.
  const BarLayout tight{bars(8, 10), bars(9, 9), stirrups(2, 5, 6)};
  ResistanceRequest q = resistance_request(tight);
  auto passing = verdict_of(q);
  EXPECT_TRUE(passing->resistance.adequate());
  expect_figure(row_named(*passing, "M@C1L")->of(Check::FlexureNegative).ratio, 0.973657, "8#10 at M@C1L");
  q.zones.push_back({7.0, 9.0, bars(7, 10), {}, {}});
  auto failing = verdict_of(q);
  const ResistanceFindings& r = failing->resistance;
  EXPECT_FALSE(r.adequate());
  ASSERT_TRUE(r.worst.has);
  EXPECT_EQ(row_name(*failing, r.worst.row), "M@C1L");
  EXPECT_EQ(r.worst_check, Check::FlexureNegative);
  expect_figure(r.worst.ratio, 1.104705, "7#10 at M@C1L");
}

TEST(Resistance, RequestsRefusedNameTheirOptionOrZone) {
  BarLayer layer;
  Stirrups st;
  std::string problem;
  const struct {
    const char* option;
    const char* text;
  } bad_bars[] = {{"--top-bars", "8#12"}, {"--top-bars", "1#9"}, {"--bottom-bars", "6"}, {"--bottom-bars", "x#9"}};
  for (const auto& b : bad_bars) {
    EXPECT_FALSE(parse_bar_layer(b.option, b.text, layer, &problem)) << b.text;
    EXPECT_TRUE(problem.starts_with(b.option)) << problem;
  }
  for (const char* text : {"2#5@0", "2#5@-3", "2#7@6", "2#5", "0#5@6"}) {
    EXPECT_FALSE(parse_stirrups("--stirrups", text, st, &problem)) << text;
    EXPECT_TRUE(problem.starts_with("--stirrups")) << problem;
  }
  EXPECT_TRUE(parse_stirrups("--stirrups", "4#5@6", st, &problem));
  EXPECT_EQ(st.area(), 4 * 0.31);

  const struct {
    const char* what;
    ResistanceRequest request;
    const char* names;
  } requests[] = {
      // 14#11 in 42 in: (36.75 - 19.74) / 13 = 1.308 in clear, below 2.115.
      {"crowded", resistance_request({bars(14, 11), bars(6, 9), stirrups(2, 5, 6)}), "--top-bars"},
      {"zone beyond", [] {
         ResistanceRequest q = resistance_request(kLight);
         q.zones.push_back({30.0, 41.0, bars(8, 9), {}, {}});
         return q;
       }(), "[[reinforcement]] zone 1"},
      {"zone backwards", [] {
         ResistanceRequest q = resistance_request(kLight);
         q.zones.push_back({5.0, 5.0, bars(8, 9), {}, {}});
         return q;
       }(), "[[reinforcement]] zone 1"},
      {"factors", [] {
         ResistanceRequest q = resistance_request(kLight);
         q.condition = 0.9;
         q.system = 0.9;
         return q;
       }(), "--condition-factor"},
  };
  for (const auto& r : requests) {
    const std::string p = resistance_request_problem(r.request, 3.5, 3.5, 0, 40);
    EXPECT_TRUE(p.starts_with(r.names)) << r.what << ": " << p;
  }
  EXPECT_EQ(resistance_request_problem(resistance_request(kPassing), 3.5, 3.5, 0, 40), "");
}

}  // namespace pierlive
