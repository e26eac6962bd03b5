// The position sweep, the load basis (presence factors, the statically exact
// overhang rule) and the wheel-line check, run in process on whole decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "model/envelope.hpp"
#include "app/program.hpp"
#include "model/single_precision.hpp"
#include "analysis/basis/load_basis.hpp"
#include "analysis/sweep/position_sweep.hpp"
#include "outputs/sweep/sweep_table.hpp"

using namespace pierlive;

namespace {

constexpr records::TimeString kTime{'1', '2', ':', '3', '4', ':', '5', '6'};
constexpr records::DateString kDate{'0', '1', '-', 'J', 'A', 'N', '-', '9', '9'};

std::string example(const std::string& name) {
  std::ifstream in(std::string(PIERLIVE_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A whole run in memory; the results stay with the fixture's caller.
std::unique_ptr<RunResults> run(const std::string& deck) {
  auto results = std::make_unique<RunResults>();
  std::string report;
  RunOutcome outcome = run_in_memory(deck, report, kTime, kDate, *results);
  EXPECT_EQ(outcome.status, 0) << outcome.message;
  return results;
}

struct Swept {
  SweepDeck sd;
  SweepResult sweep;
};

Swept sweep_of(const RunResults& r, const LoadBasis& basis = {}) {
  Swept s;
  s.sd = prepare_sweep_deck(r.deck, r.table.BEAMX);
  run_sweep(s.sd, basis, 1, largest_truck_count(r.table), s.sweep);
  return s;
}

std::vector<float> wheels_of(const Swept& s, int beam) {
  WheelList w;
  int lines = deck_wheels(s.sd, s.sweep.beam(beam).at, w);
  std::vector<float> out;
  for (int k = 1; k <= lines; ++k) out.push_back(w(k));
  return out;
}

std::vector<int> governing(const BeamEnvelope& b) {
  std::vector<int> out;
  for (int k = 1; k <= b.governing_count; ++k) out.push_back(b.governing(k));
  return out;
}

}  // namespace

// Nine beams at 8 and five trucks: no family puts a wheel line on beam 8
// with two more close by; two trucks at 49.5 .. 65.5 do.
TEST(Sweep, FindsWhatTheFamiliesMissOnBeam8) {
  auto r = run(example("families-miss-beam-8.deck"));
  const Envelope families = compute_envelope(r->table, r->deck.NBEAM);
  EXPECT_FLOAT_EQ(families.beam(8).largest, 51.5625f);
  EXPECT_EQ(governing(families.beam(8)), (std::vector<int>{7, 8, 9, 10, 22, 23}));

  const Swept s = sweep_of(*r);
  EXPECT_EQ(s.sweep.largest_trucks, 5);
  const BeamSweep& b8 = s.sweep.beam(8);
  EXPECT_FLOAT_EQ(b8.largest, 57.75f);
  EXPECT_EQ(b8.at.trucks, 2);
  EXPECT_EQ(b8.at.approach, Approach::Exact);
  EXPECT_EQ(wheels_of(s, 8), (std::vector<float>{49.5f, 55.5f, 59.5f, 65.5f}));
  EXPECT_NEAR(sweep_ratio(families.beam(8).largest, b8.largest), 1.12, 1e-9);
  EXPECT_TRUE(sweep_marked(families.beam(8).largest, b8.largest));
  // Beams 1, 2 and 9 stand where the curb lanes already give the most.
  for (int beam : {1, 2, 9}) EXPECT_FALSE(sweep_marked(families.beam(beam).largest, s.sweep.beam(beam).largest));
}

// A roadway of exactly two trucks (16 ft between curb lines at 0.526 and
// 16.526): in single precision the two-truck row overshoots the far curb
// line by a millionth, yet it is the left-curb case 2, and the sweep takes
// it.
TEST(Sweep, RowThatExactlyFillsTheRoadwayIsSwept) {
  auto r = run("    0011ROW THAT FILLS THE ROADWAY\n18.8690.5262.3439.435 316.000 2 0 0.000  0\n252660006000\n");
  ASSERT_EQ(r->table.NTRK(2), 2);
  const float case2 = r->table.PCASE(2, 2);  // wheel lines 0.526 .. 16.526 share 4/3 onto beam 2
  EXPECT_NEAR(case2, 16.0f * 4.0f / 3.0f, 1e-3f);
  SweepResult sweep;
  run_sweep(prepare_sweep_deck(r->deck, r->table.BEAMX), LoadBasis{}, 1, 2, sweep);
  EXPECT_NEAR(sweep.beam(2).largest, case2, 1e-3f);
  EXPECT_EQ(sweep.beam(2).at.trucks, 2);
  EXPECT_EQ(sweep.beam(2).at.wheels(1), 0.526f);
}

TEST(Sweep, DeckWhoseFamiliesGiveTheMostEverywhereHasNoMarkedBeam) {
  auto r = run("    T001TWO BEAMS, ONE TRUCK\n 20.00 2.00 2.0010.00 2 1.000 1 0\n 4.012.0\n");
  const Envelope families = compute_envelope(r->table, r->deck.NBEAM);
  const Swept s = sweep_of(*r);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(s.sweep.beam(i).found);
    EXPECT_FALSE(sweep_marked(families.beam(i).largest, s.sweep.beam(i).largest)) << "beam " << i;
  }
  EXPECT_EQ(governing_beyond_families(s.sweep, families).count, 0);
}

// A wheel line other than the last one passing the right outer beam loses
// its whole share as the left-curb cases apply the rule; the mirror image
// (as the right-curb cases apply it) gives that beam the full share at the
// same place. The sweep takes the larger and reports the placement as
// attained, not as a limit.
TEST(Sweep, JumpAtTheOuterBeamIsCoveredByTheMirrorImage) {
  // Beams at 4 and 12; roadway 1 .. 19.
  auto r = run("    T003JUMP\n 20.00 1.00 1.0010.00 2 1.000 1 0\n 4.0 8.0\n");
  const Swept s = sweep_of(*r);
  BeamList f;
  WheelList just_left, on;
  just_left(1) = std::nextafter(12.0f, 0.0f);
  just_left(2) = std::nextafter(18.0f, 0.0f);
  on(1) = 12.0f;
  on(2) = 18.0f;
  sweep_fractions(s.sd, LeverRule::Cases, Layout::FromLeft, 1, just_left, f);
  EXPECT_NEAR(f(2), 2.0, 1e-5);
  sweep_fractions(s.sd, LeverRule::Cases, Layout::FromLeft, 1, on, f);
  EXPECT_FLOAT_EQ(f(2), 1.0f);  // the first wheel line on the last beam gives it nothing
  WheelList mirrored;
  mirrored(1) = 2.0f;  // 20 - 18
  mirrored(2) = 8.0f;  // 20 - 12
  sweep_fractions(s.sd, LeverRule::Cases, Layout::Mirrored, 1, mirrored, f);
  EXPECT_FLOAT_EQ(f(2), 2.0f);

  // Rows of one truck only (the centre-line pair would bring two).
  Swept one = s;
  run_sweep(one.sd, LoadBasis{}, 1, 1, one.sweep);
  const BeamSweep& b2 = one.sweep.beam(2);
  EXPECT_FLOAT_EQ(b2.largest, 2.0f);
  EXPECT_EQ(b2.at.approach, Approach::Exact);
  EXPECT_EQ(b2.at.trucks, 1);
  EXPECT_EQ(wheels_of(one, 2), (std::vector<float>{12.0f, 18.0f}));
}

TEST(Sweep, PresenceFactorsScaleEachRowByItsTruckCount) {
  auto r = run(example("families-miss-beam-8.deck"));
  LoadBasis basis;
  basis.presence = aashto_presence();
  SideCases side;
  side_cases(r->table, r->deck, basis, side);
  // Cases 1, 2, 3 and 5 hold 1, 2, 3 and 5 trucks (left-curb lanes).
  const float expected_factor[] = {0, 1.2f, 1.0f, 0.85f, 0.65f, 0.65f};
  for (int c : {1, 2, 3, 5}) {
    SCOPED_TRACE(c);
    ASSERT_EQ(r->table.NTRK(c), c);
    EXPECT_EQ(side.cases(c).factor, expected_factor[c]);
    for (int i = 1; i <= r->deck.NBEAM; ++i) {
      EXPECT_EQ(side.factored(i, c), single(static_cast<double>(r->table.PCASE(i, c)) * expected_factor[c]));
    }
  }
  // The sweep's two-truck maximum of beam 8 keeps factor 1.0; one truck
  // (factor 1.2) would need more than 57.75 / 1.2 unfactored.
  const Swept s = sweep_of(*r, basis);
  EXPECT_FLOAT_EQ(s.sweep.beam(8).largest, 57.75f);

  PresenceFactors list;
  ASSERT_TRUE(parse_presence("1.2,1.0,0.85,0.65", list));
  EXPECT_EQ(list.of(1), 1.2f);
  EXPECT_EQ(list.of(3), 0.85f);
  EXPECT_EQ(list.of(5), 0.65f);  // the last holds beyond
  EXPECT_EQ(PresenceFactors{}.of(7), 1.0f);
  // The limits: 20 factors, each at most 10; the problem names the limit broken.
  std::string twenty = "1";
  for (int k = 2; k <= 20; ++k) twenty += ",1";
  PresenceFactors most;
  ASSERT_TRUE(parse_presence(twenty, most));
  EXPECT_EQ(most.count, 20);
  ASSERT_TRUE(parse_presence("10,0.5", most));
  struct Bad {
    std::string text;
    std::string names;  // part of the problem stated
  };
  for (const Bad& bad : {Bad{"", "positive"}, {"0", "positive"}, {"1.2,-1", "positive"}, {"1.2,,1", "positive"},
                         {"1.2,", "positive"}, {"x", "positive"}, {"1.2x", "positive"}, {"nan", "positive"},
                         {"inf", "positive"}, {"1e999", "positive"}, {"1e-60", "positive"},
                         {"10.001", "at most 10"}, {"1.2,1e30", "at most 10"}, {twenty + ",1", "at most 20"}}) {
    PresenceFactors p;
    std::string problem;
    EXPECT_FALSE(parse_presence(bad.text, p, &problem)) << bad.text;
    EXPECT_NE(problem.find(bad.names), std::string::npos) << bad.text << ": " << problem;
  }
}

// Two beams at 8 and 15 and one truck at 1.5 and 7.5: both wheel lines are
// left of beam 1; the cases' rule gives it 1 + 7.5/8 = 1.9375 of 2.
TEST(WheelLineCheck, ShortfallBeyondTheLeftBeamAndNoneWithStatics) {
  auto r = run("    T002LEFT\n 23.00 1.50 1.5011.50 2 1.000 1 0\n 8.0 7.0\n");
  SideCases cases;
  side_cases(r->table, r->deck, LoadBasis{}, cases);
  EXPECT_FLOAT_EQ(cases.cases(1).fraction_sum, 1.9375f);
  EXPECT_TRUE(wheel_lines_unaccounted(2, cases.cases(1).fraction_sum));

  SideCases statics;
  side_cases(r->table, r->deck, LoadBasis{LeverRule::Statics, {}}, statics);
  for (int c = 1; c <= statics.count; ++c) {
    EXPECT_NEAR(statics.cases(c).fraction_sum, r->table.cases(c).wheel_lines, 1e-5) << "case " << c;
  }
  // 6.5 and 0.5 beyond beam 1, spacing 7: 1 + 6.5/7 + 1 + 0.5/7 to beam 1,
  // -(6.5 + 0.5)/7 to beam 2.
  EXPECT_NEAR(statics.cases(1).fractions(1), 3.0, 1e-6);
  EXPECT_NEAR(statics.cases(1).fractions(2), -1.0, 1e-6);

}

// Generated decks: the exact sweep of one row length is never below a scan
// of that row in steps of 0.01 (both layouts), and the whole sweep never
// below a family maximum whose governing case stands within the curb lines.
TEST(SweepProperty, NeverBelowASteppedScanNorBelowTheFamilies) {
  std::mt19937 rng(20240610);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int decks = 0;
  for (int attempt = 0; attempt < 400 && decks < 200; ++attempt) {
    const int beams = integer(2, 7);
    std::string spacings;
    double width = 0;
    for (int i = 1; i <= beams; ++i) {
      double d = std::round(uniform(i == 1 ? 0.5 : 3.0, i == 1 ? 5.0 : 10.0) * 10) / 10;
      width += d;
      char field[8];
      std::snprintf(field, sizeof field, "%4.1f", d);
      spacings += field;
    }
    width += std::round(uniform(0.5, 5.0) * 10) / 10;
    if (width > 52) continue;
    const double x1 = std::round(uniform(0.0, 4.0) * 100) / 100, x2 = std::round(uniform(0.0, 4.0) * 100) / 100;
    const double force = std::round(uniform(5, 40) * 1000) / 1000;
    char card2[64];
    std::snprintf(card2, sizeof card2, "%6.2f%5.2f%5.2f%5.2f%2d%6.3f%2d 0", width, x1, x2, width / 2, beams, force,
                  integer(0, 3));
    auto r = std::make_unique<RunResults>();
    std::string report;
    run_in_memory(std::string("    P001GENERATED\n") + card2 + "\n" + spacings + "\n", report, kTime, kDate, *r);
    if (!r->has_cases()) continue;
    ++decks;
    SCOPED_TRACE(std::string(card2) + " / " + spacings);

    const Swept all = sweep_of(*r);
    const double tolerance = std::fabs(force) * 1e-5;
    const Envelope families = compute_envelope(r->table, r->deck.NBEAM);
    const float left_curb = r->deck.X1, right_curb = single(static_cast<double>(r->deck.WIDTH) - r->deck.X2);
    for (int i = 1; i <= beams; ++i) {
      const BeamEnvelope& f = families.beam(i);
      bool within = false;
      for (int k = 1; k <= f.governing_count && !within; ++k) {
        const CaseRecord& kept = r->table.cases(f.governing(k));
        within = kept.wheels(1) >= left_curb - 1e-4f && kept.wheels(kept.wheel_lines) <= right_curb + 1e-4f;
      }
      if (within) {
        EXPECT_GE(all.sweep.beam(i).largest, f.largest - tolerance) << "beam " << i;
      }
    }

    // One row length per deck keeps the scan quick.
    const int n = integer(1, largest_truck_count(r->table));
    SweepResult one;
    run_sweep(all.sd, LoadBasis{}, n, n, one);
    for (int l = 0; l < 2; ++l) {
      const Layout layout = l == 0 ? Layout::FromLeft : Layout::Mirrored;
      const double lo = all.sd.lo[l], hi = all.sd.hi[l] - (10.0 * (n - 1) + 6.0);
      WheelList w;
      BeamList f;
      for (int step = 0; lo + step * 0.01 <= hi; ++step) {
        const float s = single(lo + step * 0.01);
        for (int j = 1; j <= 2 * n; ++j) w(j) = single(s + 10.0 * ((j - 1) / 2) + ((j - 1) % 2) * 6.0);
        sweep_fractions(all.sd, LeverRule::Cases, layout, n, w, f);
        for (int i = 1; i <= beams; ++i) {
          const float p = single(static_cast<double>(f(i)) * r->deck.FORCE);
          if (p > one.beam(i).largest + tolerance) {
            ADD_FAILURE() << "beam " << i << " scan " << p << " at " << s << " layout " << l << " n " << n
                          << " above the sweep " << one.beam(i).largest;
            return;
          }
        }
      }
    }
  }
  EXPECT_GE(decks, 150);
}
