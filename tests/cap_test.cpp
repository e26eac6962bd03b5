// The pier cap: the continuous-beam solver against textbook beams and an
// independent stiffness-method solution, the actions of the two-lane example
// worked by hand, and the exact placement search against a brute force over
// a fine grid and its dynamic programme against plain enumeration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/cap/cap_model.hpp"
#include "analysis/cap/cap_search.hpp"
#include "outputs/cap/cap_table.hpp"
#include "app/program.hpp"
#include "example_results.hpp"
#include "analysis/basis/load_basis.hpp"
#include "cap_fixtures.hpp"

using namespace pierlive;

namespace {

// A cap on beams and columns at the given positions, columns `colwid` wide.
std::unique_ptr<CapModel> model_of(const std::vector<double>& beams, const std::vector<double>& columns,
                                   double colwid, float skew_factor = 1) {
  return testing_support::cap_model_of(beams, columns, colwid, skew_factor);
}

double action(const CapModel& m, const std::vector<double>& loads, std::string_view name) {
  BeamList P;
  for (std::size_t i = 0; i < loads.size(); ++i) P(static_cast<int>(i) + 1) = static_cast<float>(loads[i]);
  CapActionValues v;
  cap_actions(m, P, v);
  const int a = find_cap_action(m, name);
  EXPECT_GT(a, 0) << name;
  return a > 0 ? v(a) : std::nan("");
}

// Textbook beams of uniform stiffness (P = 1; spans of 20 unless said):
// the loads stand at beams, zero-load beams mark the sections asked for.
struct Textbook {
  const char* what;
  std::vector<double> beams, columns;
  double colwid;
  std::vector<double> loads;
  std::vector<std::pair<const char*, double>> expect;
};

TEST(CapSolver, TextbookBeams) {
  const std::vector<Textbook> table = {
      {"two spans, P at mid-span of one", {10, 20, 30}, {0, 20, 40}, 0, {1, 0, 0},
       {{"R1", 13.0 / 32}, {"R2", 11.0 / 16}, {"R3", -3.0 / 32}, {"M@B2", -3.0 * 20 / 32}, {"M@B1", 13.0 * 20 / 64}}},
      {"two spans, P at both mid-spans", {10, 20, 30}, {0, 20, 40}, 0, {1, 0, 1},
       {{"R1", 5.0 / 16}, {"R2", 11.0 / 8}, {"R3", 5.0 / 16}, {"M@B2", -3.0 * 20 / 16}, {"M@B1", 5.0 * 20 / 32}}},
      // Spans of 10, cantilever a = 4: support moments -Pa, +4Pa/15, -Pa/15.
      {"three spans, P at the tip of a cantilever", {0, 14, 24}, {4, 14, 24, 34}, 0, {1, 0, 0},
       {{"M@C1L", -4.0}, {"M@C1R", -4.0}, {"M@B2", 16.0 / 15}, {"M@B3", -4.0 / 15}, {"R4", -4.0 / 15 / 10}}},
      // Fixed to one column at 10 (faces 9 and 11): two determinate cantilevers.
      {"one column, two cantilevers", {2, 14, 20}, {10}, 2, {3, 1, 4},
       {{"R1", 8.0}, {"MC1", 3 * -8.0 + 1 * 4.0 + 4 * 10.0}, {"M@C1L", -3 * 7.0}, {"M@C1R", -(1 * 3.0 + 4 * 9.0)},
        {"M@B2", -4 * 6.0}, {"M@B1", 0.0}, {"V@C1L-", -3.0}, {"V@C1L+", -3.0}, {"V@C1R-", 5.0}, {"V@C1R+", 5.0}}},
  };
  for (const Textbook& t : table) {
    SCOPED_TRACE(t.what);
    auto m = model_of(t.beams, t.columns, t.colwid);
    ASSERT_TRUE(m->ready());
    for (const auto& [name, value] : t.expect) EXPECT_NEAR(action(*m, t.loads, name), value, 1e-12) << name;
  }
  // Along a cap skewed to a factor of 0.5 lever arms double, and so do the
  // moments; forces stay.
  auto skewed = model_of({2, 14, 20}, {10}, 2, 0.5f);
  const int mc = find_cap_action(*skewed, "M@C1L"), r = find_cap_action(*skewed, "R1");
  EXPECT_DOUBLE_EQ(along_skewed_cap(*skewed, mc, -21.0), -42.0);
  EXPECT_DOUBLE_EQ(along_skewed_cap(*skewed, r, 8.0), 8.0);
}

TEST(CapSolver, ColumnsThatGiveNoModel) {
  EXPECT_EQ(model_of({4, 12}, {}, 0)->status, CapStatus::NoColumns);
  EXPECT_EQ(model_of({4, 12}, {}, 0)->count, 0);
  EXPECT_EQ(model_of({4, 12}, {10, 10}, 0)->status, CapStatus::ColumnsNotAscending);
  EXPECT_EQ(model_of({4, 12}, {10, 5}, 0)->status, CapStatus::ColumnsNotAscending);
}

// The cantilevers beyond the outer columns carry the loads outside their
// section alone, so statics gives their moments and shears whatever the
// supports: on knife edges, on the frame on fixed or pinned bases, with one
// to three columns, each coefficient is the hand value to the last bit. On
// the two-lane pier (beams at 4, 12, 20, 28, 36, columns 3 ft wide) a unit
// load at beam 5 gives the right face of column 30 (31.5) -(36 - 31.5) =
// -4.5 and a shear of 1 either side of it, at beam 1 the left face of column
// 10 (8.5) -(8.5 - 4) = -4.5 and -1; every other beam gives them 0, and the
// outer beams' own moments are 0 under every load. On one column at 20 the
// cap is two cantilevers: beam 2 (12) takes -(12 - 4) = -8 from beam 1,
// beam 4 (28) -8 from beam 5, and the right face (21.5) -6.5 and -14.5 from
// beams 4 and 5.
TEST(CapSolver, CantileversByStaticsOnEverySupport) {
  FrameParameters frame;
  frame.on = true;
  frame.heights = 1;
  frame.height(1) = 20;
  frame.column = ColumnSection{3, 0, 0};
  frame.cap = CapSection{3.5, 3.5};
  FrameParameters pinned = frame;
  pinned.base = ColumnBase::Pinned;
  struct Pier {
    std::vector<double> columns;
    std::vector<std::tuple<const char*, int, double>> hand;  // action, beam loaded, value; 0 at every other beam
  };
  const std::vector<Pier> piers = {
      {{10, 30}, {{"M@C1L", 1, -4.5}, {"V@C1L-", 1, -1}, {"V@C1L+", 1, -1}, {"M@B1", 0, 0},
                  {"M@C2R", 5, -4.5}, {"V@C2R-", 5, 1}, {"V@C2R+", 5, 1}, {"M@B5", 0, 0}}},
      {{10, 20, 30}, {{"M@C1L", 1, -4.5}, {"V@C1L+", 1, -1}, {"M@C3R", 5, -4.5}, {"V@C3R-", 5, 1}, {"M@B5", 0, 0}}},
      {{20}, {{"M@B1", 0, 0}, {"M@B2", 1, -8}, {"M@B4", 5, -8}, {"M@B5", 0, 0}}},
  };
  for (const Pier& pier : piers) {
    for (const FrameParameters& support : {FrameParameters{}, frame, pinned}) {
      if (pier.columns.size() == 1 && support.base == ColumnBase::Pinned) continue;  // a mechanism
      const auto m = testing_support::cap_model_of({4, 12, 20, 28, 36}, pier.columns, 3, 1, support);
      ASSERT_TRUE(m->ready());
      for (const auto& [name, loaded, value] : pier.hand) {
        const int a = find_cap_action(*m, name);
        ASSERT_GT(a, 0) << name;
        for (int i = 1; i <= 5; ++i) {
          EXPECT_EQ(m->influence(i, a), i == loaded ? value : 0.0)
              << name << " beam " << i << ", " << pier.columns.size() << " columns, frame " << support.on;
        }
      }
    }
  }
  // The right face of the one column, which also stands beyond it.
  const auto one = testing_support::cap_model_of({4, 12, 20, 28, 36}, {20}, 3, 1, frame);
  const int face = find_cap_action(*one, "M@C1R");
  EXPECT_EQ(one->influence(4, face), -6.5);
  EXPECT_EQ(one->influence(5, face), -14.5);
  EXPECT_EQ(one->influence(3, face), 0.0);

  // Five columns on the frame, the last beam (50.28) inside the last
  // column's faces (48.055, 50.945) and right of its centre (49.5): nothing
  // stands right of it, so its moment and the right face's moment and shears
  // are 0 under every load, as on knife edges, and every cantilever action
  // is the knife edge's to the last bit.
  std::vector<double> beams;
  for (int i = 0; i < 13; ++i) beams.push_back(3.0f + 3.94f * static_cast<float>(i));
  const std::vector<double> centres{4.48, 16.86, 25.5, 38.5, 49.5};
  FrameParameters five;
  five.on = true;
  five.heights = 1;
  five.height(1) = 23.61;
  five.column = ColumnSection{0, 4.62, 3.91};
  five.cap = CapSection{4.42, 2.72};
  const auto knife = testing_support::cap_model_of(beams, centres, 2.89, 1, FrameParameters{});
  const auto framed = testing_support::cap_model_of(beams, centres, 2.89, 1, five);
  ASSERT_TRUE(framed->ready());
  for (const char* name : {"M@C1L", "V@C1L-", "V@C1L+", "M@B1", "M@B13", "M@C5R", "V@C5R-", "V@C5R+"}) {
    const int k = find_cap_action(*knife, name), f = find_cap_action(*framed, name);
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(framed->influence(i, f), knife->influence(i, k)) << name << " beam " << i;
  }
  for (const char* name : {"M@B13", "M@C5R", "V@C5R-", "V@C5R+"}) {
    const int f = find_cap_action(*framed, name);
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(framed->influence(i, f), 0.0) << name << " beam " << i;
  }
}

// The same cap by the direct stiffness method: cubic beam elements between
// every beam, face and column centre (exact for point loads at nodes), knife
// edges at the centres, a single column also fixed against rotation. Gives
// the reactions and, from the elements' end forces, the moment and the
// shear either side of every node.
struct Stiffness {
  std::vector<double> x;               // nodes
  std::vector<double> u;               // v, theta per node
  std::vector<std::vector<double>> f;  // end forces of element e: f_a, m_a, f_b, m_b
  std::vector<double> R;               // reactions at the columns

  static std::vector<double> element(double h, const double* ue) {
    const double k[4][4] = {{12, 6 * h, -12, 6 * h},
                            {6 * h, 4 * h * h, -6 * h, 2 * h * h},
                            {-12, -6 * h, 12, -6 * h},
                            {6 * h, 2 * h * h, -6 * h, 4 * h * h}};
    std::vector<double> out(4, 0.0);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) out[static_cast<std::size_t>(r)] += k[r][c] / (h * h * h) * ue[c];
    return out;
  }

  Stiffness(const CapModel& m, const std::vector<double>& P) {
    for (int i = 1; i <= m.beams; ++i) x.push_back(m.beam_x(i));
    for (int k = 1; k <= m.columns; ++k) x.insert(x.end(), {m.centres(k), m.faces(2 * k - 1), m.faces(2 * k)});
    std::sort(x.begin(), x.end());
    x.erase(std::unique(x.begin(), x.end()), x.end());
    const std::size_t n = x.size(), dofs = 2 * n;
    auto node = [&](double at) { return static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), at) - x.begin()); };
    std::vector<std::vector<double>> K(dofs, std::vector<double>(dofs, 0.0));
    for (std::size_t e = 0; e + 1 < n; ++e) {
      const double h = x[e + 1] - x[e];
      for (int c = 0; c < 4; ++c) {
        double unit[4] = {0, 0, 0, 0};
        unit[c] = 1;
        const std::vector<double> col = element(h, unit);
        for (int r = 0; r < 4; ++r) K[2 * e + static_cast<std::size_t>(r)][2 * e + static_cast<std::size_t>(c)] += col[static_cast<std::size_t>(r)];
      }
    }
    std::vector<double> F(dofs, 0.0);
    for (int i = 1; i <= m.beams; ++i) F[2 * node(m.beam_x(i))] -= P[static_cast<std::size_t>(i - 1)];
    std::vector<bool> fixed(dofs, false);
    for (int k = 1; k <= m.columns; ++k) fixed[2 * node(m.centres(k))] = true;
    if (m.columns == 1) fixed[2 * node(m.centres(1)) + 1] = true;
    // Gaussian elimination with partial pivoting on the free degrees of freedom.
    std::vector<std::size_t> freed;
    for (std::size_t d = 0; d < dofs; ++d)
      if (!fixed[d]) freed.push_back(d);
    const std::size_t nf = freed.size();
    std::vector<std::vector<double>> A(nf, std::vector<double>(nf + 1));
    for (std::size_t r = 0; r < nf; ++r) {
      for (std::size_t c = 0; c < nf; ++c) A[r][c] = K[freed[r]][freed[c]];
      A[r][nf] = F[freed[r]];
    }
    for (std::size_t c = 0; c < nf; ++c) {
      std::size_t p = c;
      for (std::size_t r = c + 1; r < nf; ++r)
        if (std::abs(A[r][c]) > std::abs(A[p][c])) p = r;
      std::swap(A[c], A[p]);
      for (std::size_t r = c + 1; r < nf; ++r) {
        const double w = A[r][c] / A[c][c];
        for (std::size_t j = c; j <= nf; ++j) A[r][j] -= w * A[c][j];
      }
    }
    u.assign(dofs, 0.0);
    for (std::size_t c = nf; c-- > 0;) {
      double s = A[c][nf];
      for (std::size_t j = c + 1; j < nf; ++j) s -= A[c][j] * u[freed[j]];
      u[freed[c]] = s / A[c][c];
    }
    for (std::size_t e = 0; e + 1 < n; ++e) f.push_back(element(x[e + 1] - x[e], &u[2 * e]));
    for (int k = 1; k <= m.columns; ++k) {
      const std::size_t d = 2 * node(m.centres(k));
      double Ku = 0;
      for (std::size_t j = 0; j < dofs; ++j) Ku += K[d][j] * u[j];
      R.push_back(Ku - F[d]);  // what the support adds to the applied load
    }
  }

  // Sagging moment at node x (from the element on its left, so just left of
  // a single column's couple), and the shear just left and just right.
  double moment(double at) const {
    const std::size_t i = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), at) - x.begin());
    if (i > 0) return f[i - 1][3];
    return i + 1 < x.size() ? -f[i][1] : 0.0;
  }
  double moment_just_right(double at) const {
    const std::size_t i = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), at) - x.begin());
    return i + 1 < x.size() ? -f[i][1] : 0.0;
  }
  double shear(double at, bool just_right) const {
    const std::size_t i = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), at) - x.begin());
    if (just_right) return i + 1 < x.size() ? f[i][0] : 0.0;
    return i > 0 ? -f[i - 1][2] : 0.0;
  }
};

// Random caps of 1 to 5 columns with random loads: every action against
// the stiffness method, and the loads in equilibrium with the reactions.
TEST(CapSolver, AgreesWithTheStiffnessMethodAndBalancesRandomLoads) {
  std::mt19937 rng(20260611);
  auto grid = [&](double lo, double hi) {  // positions on a quarter grid keep elements from vanishing
    return std::round(std::uniform_real_distribution<double>(lo, hi)(rng) * 4) / 4;
  };
  for (int trial = 0; trial < 60; ++trial) {
    const int columns = 1 + trial % 5;
    const int beams = 2 + static_cast<int>(rng() % 19);
    std::vector<double> B{grid(0.5, 4)}, C{grid(2, 12)};
    for (int i = 2; i <= beams; ++i) B.push_back(B.back() + grid(2, 9));
    for (int k = 2; k <= columns; ++k) C.push_back(C.back() + grid(6, 30));
    const double colwid = grid(0.5, 4);
    auto m = model_of(B, C, colwid);
    ASSERT_TRUE(m->ready());
    std::vector<double> P(static_cast<std::size_t>(beams));
    for (double& p : P) p = grid(-10, 40);
    BeamList loads;
    for (int i = 1; i <= beams; ++i) loads(i) = static_cast<float>(P[static_cast<std::size_t>(i - 1)]);
    CapActionValues v;
    cap_actions(*m, loads, v);
    const Stiffness s(*m, P);
    double sum_p = 0, moment_p = 0, sum_r = 0, moment_r = 0, scale = 1;
    for (int i = 1; i <= beams; ++i) {
      sum_p += P[static_cast<std::size_t>(i - 1)];
      moment_p += P[static_cast<std::size_t>(i - 1)] * B[static_cast<std::size_t>(i - 1)];
      scale += std::abs(P[static_cast<std::size_t>(i - 1)]) * (B.back() + C.back());
    }
    for (int a = 1; a <= m->count; ++a) {
      const CapAction& act = m->action(a);
      double expected = 0;
      switch (act.kind) {
        case CapActionKind::Reaction: expected = s.R[static_cast<std::size_t>(act.index - 1)]; break;
        case CapActionKind::FaceMoment:
        case CapActionKind::BeamMoment: expected = s.moment(act.x); break;
        case CapActionKind::FaceShear: expected = s.shear(act.x, act.just_right); break;
        case CapActionKind::ColumnMoment:  // the jump of the cap moment across the column
          expected = s.moment(C[0]) - s.moment_just_right(C[0]);
          break;
        case CapActionKind::Load: expected = P[static_cast<std::size_t>(act.index - 1)]; break;
        default: ADD_FAILURE() << "a column force of the frame on knife edges: " << act.name(); break;
      }
      EXPECT_NEAR(v(a), expected, 1e-9 * scale) << "trial " << trial << " " << act.name();
      if (act.kind == CapActionKind::Reaction) {
        sum_r += v(a);
        moment_r += v(a) * C[static_cast<std::size_t>(act.index - 1)];
      }
      if (act.kind == CapActionKind::ColumnMoment) moment_r += v(a);
    }
    EXPECT_NEAR(sum_r, sum_p, 1e-9 * scale) << "trial " << trial;
    EXPECT_NEAR(moment_r, moment_p, 1e-9 * scale) << "trial " << trial;
  }
}

using testing_support::run_example;

std::vector<int> cases_of(const ActionExtreme& e) {
  std::vector<int> out;
  for (int k = 1; k <= e.count; ++k) out.push_back(e.cases(k));
  return out;
}

// Beams at 4, 12, 20, 28, 36 on columns at 10 and 30 (faces 8.5, 11.5,
// 28.5, 31.5): a simple span of 20 with cantilevers, worked by hand on the
// P-loads of the cases. Case 1, 24 at x = 4 and 8 at x = 12: moments about
// column 2 give R1 = (24 x 26 + 8 x 18) / 20 = 38.4, so R2 = 32 - 38.4;
// M@C1L = -24 x 4.5; M@C1R = 38.4 x 1.5 - 24 x 7.5; M@C2L = R2 x 1.5.
TEST(CapActions, TwoLaneCasesByHand) {
  auto r = run_example("two-lane.deck");
  auto m = std::make_unique<CapModel>();
  build_cap_model(r->deck, r->table.BEAMX, *m);
  ASSERT_TRUE(m->ready());
  ASSERT_EQ(m->count, 2 + 4 + 5 + 8 + 5);
  const std::vector<double> case1 = {24, 8, 0, 0, 0};
  EXPECT_NEAR(action(*m, case1, "R1"), 38.4, 1e-9);
  EXPECT_NEAR(action(*m, case1, "R2"), -6.4, 1e-9);
  EXPECT_NEAR(action(*m, case1, "M@C1L"), -108, 1e-9);
  EXPECT_NEAR(action(*m, case1, "M@C1R"), -122.4, 1e-9);
  EXPECT_NEAR(action(*m, case1, "M@C2L"), -9.6, 1e-9);
  EXPECT_EQ(action(*m, case1, "M@C2R"), 0.0);
  EXPECT_EQ(action(*m, case1, "P1"), 24.0);

  Row<bool, kMaxCases> feasible;
  for (int c = 1; c <= kMaxCases; ++c) feasible(c) = true;
  auto env = std::make_unique<CapCaseEnvelope>();
  cap_case_envelope(*m, r->table.PCASE, r->table.NCASE, feasible, *env);
  struct Expect {
    const char* name;
    double largest;
    std::vector<int> at_largest;
    double smallest;
    std::vector<int> at_smallest;
  };
  // Cases 3 and 11 carry the same loads (24, 28, 24, 20, 0): R1 = 1408 / 20.
  // Case 10 (0, 20, 24, 20, 0): R1 = 32, M@B3 = 32 x 10 - 20 x 8 = 160.
  // Case 12 (24, 8, 0, 8, 24): R1 = 32, M@C1R = 32 x 1.5 - 24 x 7.5 = -132.
  for (const Expect& e : std::vector<Expect>{{"R1", 70.4, {3, 11}, -6.4, {4}},
                                             {"M@C1R", 48, {10}, -132, {12}},
                                             {"M@B3", 160, {10}, -128, {12}}}) {
    const ActionEnvelope& got = env->action(find_cap_action(*m, e.name));
    EXPECT_NEAR(got.largest.value, e.largest, 1e-9) << e.name;
    EXPECT_EQ(cases_of(got.largest), e.at_largest) << e.name;
    EXPECT_NEAR(got.smallest.value, e.smallest, 1e-9) << e.name;
    EXPECT_EQ(cases_of(got.smallest), e.at_smallest) << e.name;
  }
  // A case that is not feasible does not count: without case 10, M@B3's
  // largest comes from another case, and case 10 is listed nowhere.
  feasible(10) = false;
  cap_case_envelope(*m, r->table.PCASE, r->table.NCASE, feasible, *env);
  const ActionEnvelope& b3 = env->action(find_cap_action(*m, "M@B3"));
  EXPECT_LT(b3.largest.value, 160 - 1);
  const std::vector<int> listed = cases_of(b3.largest);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), 10), 0);

  // Ties are equal to within the tie share, not bit for bit: a unit load at
  // beam 1 gives R1 = (30 - 4) / 20, as loads 1, 1, -1 at beams 2, 3, 4 give
  // (18 + 10 - 2) / 20, though the second sum rounds to 1.2999999999999998.
  Table<float, kMaxBeams, kMaxCases> loads{};
  loads(1, 1) = 1;
  loads(2, 2) = loads(3, 2) = 1;
  loads(4, 2) = -1;
  cap_case_envelope(*m, loads, 2, feasible, *env);
  const int r1 = find_cap_action(*m, "R1");
  EXPECT_NE(env->value(r1, 1), env->value(r1, 2));
  EXPECT_EQ(cases_of(env->action(r1).largest), (std::vector<int>{1, 2}));
}

// A deck filled by hand for the search: columns square to the deck.
Deck search_deck_of(float width, float x1, float x2, const std::vector<float>& spacings,
                    const std::vector<float>& xcol, float colwid, int trucks, BeamList& BEAMX) {
  Deck d;
  d.WIDTH = width;
  d.X1 = x1;
  d.X2 = x2;
  d.NBEAM = static_cast<int>(spacings.size());
  d.FORCE = 16;
  d.NTMAX = trucks;
  d.NCOL = static_cast<int>(xcol.size());
  d.COLWID = colwid;
  d.ANGC = 90;
  float at = 0;
  for (int i = 1; i <= d.NBEAM; ++i) {
    d.D(i) = spacings[static_cast<std::size_t>(i - 1)];
    at += d.D(i);
    BEAMX(i) = at;
  }
  for (int k = 1; k <= d.NCOL; ++k) d.XCOL(k) = xcol[static_cast<std::size_t>(k - 1)];
  return d;
}

struct SearchCase {
  const char* what;
  float width, x1, x2;
  std::vector<float> spacings, xcol;
  float colwid;
  int trucks;
  const char* presence;  // "" for none
  bool on_grid;          // every anchor on the half-foot grid: the grid holds the optimum
  FrameParameters support{};  // knife edges unless the frame is on
};

// Columns 18 high, 2.5 in diameter, under a cap 3 x 3.5 (--frame).
FrameParameters search_frame(ColumnBase base) {
  FrameParameters f;
  f.on = true;
  f.base = base;
  f.heights = 1;
  f.height(1) = 18;
  f.column = ColumnSection{2.5, 0, 0};
  f.cap = CapSection{3, 3.5};
  return f;
}

// The exact search against every placement of 1 to 3 trucks on a half-foot
// grid: never below the grid's best, equal to it where the anchors lie on
// the grid; and every governing placement, stood up afresh, is a legal
// placement whose P-loads give the value reported.
TEST(CapSearch, MatchesABruteForceOverAFineGrid) {
  const std::vector<SearchCase> table = {
      {"two-lane", 40, 2, 2, {4, 8, 8, 8, 8}, {10, 20}, 3, 3, "", true},
      {"one column", 30, 1.5f, 1.5f, {3, 8, 8, 8}, {15}, 4, 2, "aashto", true},
      {"three columns, beams beyond them", 44, 1, 1, {2, 10, 10, 10, 10}, {7, 15, 15}, 2.5f, 3, "1.2,1.0,0.85", true},
      {"off the grid", 37.3f, 1.7f, 1.9f, {3.1f, 7.3f, 9.2f, 8.05f}, {9.7f, 17.9f}, 3.1f, 3, "", false},
      {"two-lane on the frame", 40, 2, 2, {4, 8, 8, 8, 8}, {10, 20}, 3, 3, "", true, search_frame(ColumnBase::Fixed)},
      {"three columns on a pinned frame", 44, 1, 1, {2, 10, 10, 10, 10}, {7, 15, 15}, 2.5f, 3, "1.2,1.0,0.85", true,
       search_frame(ColumnBase::Pinned)},
  };
  for (const SearchCase& t : table) {
    SCOPED_TRACE(t.what);
    BeamList BEAMX;
    const Deck deck = search_deck_of(t.width, t.x1, t.x2, t.spacings, t.xcol, t.colwid, t.trucks, BEAMX);
    PresenceFactors presence;
    if (*t.presence) {
      ASSERT_TRUE(parse_presence(t.presence, presence));
    }
    auto m = std::make_unique<CapModel>();
    auto sd = std::make_unique<CapSearchDeck>();
    auto result = std::make_unique<CapSearchResult>();
    build_cap_model(deck, BEAMX, t.support, *m);
    prepare_cap_search(deck, BEAMX, LeverRule::Statics, *sd);
    cap_search(*m, *sd, presence, *result);
    ASSERT_TRUE(m->ready());
    ASSERT_EQ(result->actions, m->count);

    // One truck's P-loads (unfactored, in double) at each grid position.
    const double lo = t.x1, hi = static_cast<double>(sd->right_curb) - 6;
    std::vector<double> at;
    for (double p = lo; p <= hi + 1e-9; p += 0.5) at.push_back(p);
    if (hi - at.back() > 1e-9) at.push_back(hi);
    const int G = static_cast<int>(at.size());
    std::vector<std::vector<double>> share(static_cast<std::size_t>(G));
    for (int g = 0; g < G; ++g) {
      WheelList w;
      w(1) = static_cast<float>(at[static_cast<std::size_t>(g)]);
      w(2) = static_cast<float>(at[static_cast<std::size_t>(g)] + 6);
      BeamList f;
      statics_fractions(2, w, BEAMX, deck.NBEAM, f);
      for (int i = 1; i <= deck.NBEAM; ++i) share[static_cast<std::size_t>(g)].push_back(f(i) * 16.0);
    }
    for (int a = 1; a <= m->count; ++a) {
      std::vector<double> f(static_cast<std::size_t>(G), 0.0);
      for (int g = 0; g < G; ++g)
        for (int i = 1; i <= deck.NBEAM; ++i) f[static_cast<std::size_t>(g)] += m->influence(i, a) * share[static_cast<std::size_t>(g)][static_cast<std::size_t>(i - 1)];
      double grid_max = -1e300, grid_min = 1e300;
      auto keep = [&](int n, double sum) {
        const double v = presence.of(n) * sum;
        grid_max = std::max(grid_max, v);
        grid_min = std::min(grid_min, v);
      };
      auto apart = [&](int g, int h) { return at[static_cast<std::size_t>(h)] - at[static_cast<std::size_t>(g)] >= 10 - 1e-9; };
      for (int g1 = 0; g1 < G; ++g1) {
        keep(1, f[static_cast<std::size_t>(g1)]);
        for (int g2 = g1 + 1; g2 < G && t.trucks >= 2; ++g2) {
          if (!apart(g1, g2)) continue;
          keep(2, f[static_cast<std::size_t>(g1)] + f[static_cast<std::size_t>(g2)]);
          for (int g3 = g2 + 1; g3 < G && t.trucks >= 3; ++g3) {
            if (apart(g2, g3)) keep(3, f[static_cast<std::size_t>(g1)] + f[static_cast<std::size_t>(g2)] + f[static_cast<std::size_t>(g3)]);
          }
        }
      }
      const CapActionSearch& s = result->action(a);
      const double tol = 1e-5 * std::max({1.0, std::abs(grid_max), std::abs(grid_min)});
      ASSERT_TRUE(s.largest.found && s.smallest.found) << m->action(a).name();
      EXPECT_GE(s.largest.value, grid_max - tol) << m->action(a).name();
      EXPECT_LE(s.smallest.value, grid_min + tol) << m->action(a).name();
      if (t.on_grid) {
        EXPECT_NEAR(s.largest.value, grid_max, tol) << m->action(a).name();
        EXPECT_NEAR(s.smallest.value, grid_min, tol) << m->action(a).name();
      }
      for (const CapExtreme* e : {&s.largest, &s.smallest}) {
        const int n = e->at.trucks;
        ASSERT_GE(n, 1);
        ASSERT_LE(n, t.trucks);
        EXPECT_GE(e->at.wheels(1), t.x1 - 1e-5f);
        EXPECT_LE(e->at.wheels(2 * n), sd->right_curb + 1e-5f);
        for (int k = 1; k <= n; ++k) {
          EXPECT_NEAR(e->at.wheels(2 * k) - e->at.wheels(2 * k - 1), 6.0, 1e-5);
          if (k > 1) {
            EXPECT_GE(e->at.wheels(2 * k - 1) - e->at.wheels(2 * k - 3), 10 - 1e-5);
          }
        }
        BeamList fr, P;
        statics_fractions(2 * n, e->at.wheels, BEAMX, deck.NBEAM, fr);
        for (int i = 1; i <= deck.NBEAM; ++i) P(i) = static_cast<float>(fr(i) * 16.0 * presence.of(n));
        CapActionValues v;
        cap_actions(*m, P, v);
        EXPECT_NEAR(v(a), e->value, tol) << m->action(a).name();
      }
    }
  }
}

// The dynamic programme against plain enumeration of every set of 1 to 3
// candidates pairwise a pitch apart, with random values per candidate.
TEST(CapSearch, PitchChoiceMatchesPlainEnumeration) {
  BeamList BEAMX;
  const Deck deck = search_deck_of(44, 1, 1, {2, 10, 10, 10, 10}, {7, 15, 15}, 2.5f, 3, BEAMX);
  auto sd = std::make_unique<CapSearchDeck>();
  prepare_cap_search(deck, BEAMX, LeverRule::Statics, *sd);
  ASSERT_GT(sd->count, 10);
  auto work = std::make_unique<PitchWork>();
  std::mt19937 rng(7);
  for (int trial = 0; trial < 20; ++trial) {
    Row<double, kMaxCandidates> value;
    for (int m = 1; m <= sd->count; ++m) value(m) = std::uniform_real_distribution<double>(-1, 1)(rng);
    PitchChoice pick;
    choose_by_pitch(*sd, value, 3, *work, pick);
    const int M = sd->count;
    auto apart = [&](int a, int b) { return sd->position(b) - sd->position(a) >= kTruckPitch - kPositionTolerance; };
    double best[4] = {0, -1e300, -1e300, -1e300};
    for (int a = 1; a <= M; ++a) {
      best[1] = std::max(best[1], value(a));
      for (int b = a + 1; b <= M; ++b) {
        if (!apart(a, b)) continue;
        best[2] = std::max(best[2], value(a) + value(b));
        for (int c = b + 1; c <= M; ++c)
          if (apart(b, c)) best[3] = std::max(best[3], value(a) + value(b) + value(c));
      }
    }
    for (int n = 1; n <= 3; ++n) {
      ASSERT_TRUE(pick.possible(n));
      EXPECT_NEAR(pick.best(n), best[n], 1e-12) << "trial " << trial << ", " << n << " trucks";
      double sum = 0;
      for (int k = 1; k <= n; ++k) {
        sum += value(pick.chosen(k, n));
        if (k > 1) {
          EXPECT_TRUE(apart(pick.chosen(k - 1, n), pick.chosen(k, n)));
        }
      }
      EXPECT_NEAR(sum, pick.best(n), 1e-12);
    }
  }
}

// Curb lines 0.3 and 17 - 0.7 leave a roadway of 16 that in single
// precision is a hair short: the two trucks, 9.9999992 apart, still fit.
// Three do not fit at all.
TEST(CapSearch, PitchShortOnlyByRoundingCountsAsAPitch) {
  BeamList BEAMX;
  const Deck deck = search_deck_of(17, 0.3f, 0.7f, {1, 14}, {8}, 2, 3, BEAMX);
  auto sd = std::make_unique<CapSearchDeck>();
  prepare_cap_search(deck, BEAMX, LeverRule::Statics, *sd);
  ASSERT_LT(sd->hi - sd->lo, 10.0);
  Row<double, kMaxCandidates> ones;
  for (int m = 1; m <= sd->count; ++m) ones(m) = 1;
  auto work = std::make_unique<PitchWork>();
  PitchChoice pick;
  choose_by_pitch(*sd, ones, 3, *work, pick);
  EXPECT_TRUE(pick.possible(2));
  EXPECT_DOUBLE_EQ(pick.best(2), 2.0);
  EXPECT_FALSE(pick.possible(3));
}

// Whatever the roadway, the candidates stay within their array: the shifts
// are bounded by the truck count, not the width.
TEST(CapSearch, CandidatesStayBoundedOnAVeryWideDeck) {
  BeamList BEAMX;
  const Deck deck = search_deck_of(9000, 2, 2, std::vector<float>(20, 400.f), {1000, 4000}, 3, kMaxTrucksInUse, BEAMX);
  auto sd = std::make_unique<CapSearchDeck>();
  prepare_cap_search(deck, BEAMX, LeverRule::Statics, *sd);
  EXPECT_GT(sd->count, 0);
  EXPECT_LE(sd->count, kMaxCandidates);
}

// The cap of the two-lane example analysed on the statics rule over every
// family case.
std::unique_ptr<CapAnalysis> two_lane_cap_on_statics() {
  auto r = run_example("two-lane.deck");
  auto a = std::make_unique<CapAnalysis>();
  const LoadBasis statics{LeverRule::Statics, {}};
  auto side = std::make_unique<SideCases>();
  side_cases(r->table, r->deck, statics, *side);
  Row<bool, kMaxCases> feasible;
  for (int c = 1; c <= kMaxCases; ++c) feasible(c) = c <= side->count;
  analyse_cap(r->deck, r->table, statics, *side, feasible, *a);
  return a;
}

// The whole analysis of the two-lane example on the statics rule: the
// families reach the exact largest reaction (a curb lane of three trucks),
// and the search finds beam 3's P-load of 28 that no family gives: two
// trucks at 10 and 20, whose wheel lines at 16, 20 and 26 all load beam 3
// (0.5 + 1 + 0.25 of a wheel line).
TEST(CapSearch, TwoLaneAgainstItsFamilies) {
  const auto a = two_lane_cap_on_statics();
  const CapActionSearch& r1 = a->search.action(find_cap_action(a->model, "R1"));
  // Three trucks from the left curb: wheel lines at 2, 8, 12, 18, 22, 28
  // give P = 28, 24, 24, 20, 0 on the statics rule (the wheel line at 2,
  // beyond beam 1 by 2, gives it 1.25 and beam 2 -0.25), so
  // R1 = (28 x 26 + 24 x 18 + 24 x 10 + 20 x 2) / 20 = 72.
  EXPECT_NEAR(r1.largest.value, 72.0, 1e-5);
  EXPECT_NEAR(r1.largest.families.value, 72.0, 1e-5);
  EXPECT_NEAR(r1.largest.ratio, 1.0, 1e-9);
  EXPECT_FALSE(r1.largest.beyond);
  const CapActionSearch& p3 = a->search.action(find_cap_action(a->model, "P3"));
  EXPECT_NEAR(p3.largest.value, 28.0, 1e-5);
  EXPECT_NEAR(p3.largest.families.value, 24.0, 1e-5);
  EXPECT_TRUE(p3.largest.beyond);
  std::string table;
  append_cap_table(table, *a);
  EXPECT_NE(table.find("\n P3       LARGEST       24.000  3 6 9 10 11               28.000       2   1.167  *  10 16 20 26\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find(" * 3 EXTREMES BEYOND THE FAMILIES BY MORE THAN 1%\n"), std::string::npos);
}

// An exact extreme is beyond the families only when it passes them by more
// than 1% of their value and by more than 1e-6 of the action's scale: on
// two-lane FORCE = 16 for a force (1.6e-5) and FORCE x WIDTH = 16 x 40 = 640
// for a moment (6.4e-4). Two values that are both nothing beside the scale
// differ by no excess, however large their ratio.
TEST(CapSearch, BeyondTheFamiliesOnlyPastAMillionthOfTheScale) {
  const auto a = two_lane_cap_on_statics();
  struct Case {
    const char* action;
    double families, exact;
    bool beyond;
  };
  const Case cases[] = {
      {"R1", 1e-6, 5e-6, false},  // 400% past, by 4e-6
      {"R1", 1e-6, 2e-5, true},   // by 1.9e-5
      {"R1", 0, 1.5e-5, false},
      {"M@B3", 1e-4, 6e-4, false},  // by 5e-4
      {"M@B3", 1e-4, 8e-4, true},   // by 7e-4
      {"M@B3", 100, 100.9, false},  // by 0.9%
      {"M@B3", 100, 101.1, true},
  };
  auto envelope = std::make_unique<CapCaseEnvelope>();
  auto search = std::make_unique<CapSearchResult>();
  for (const Case& c : cases) {
    *envelope = a->family_envelope;
    *search = a->search;
    const int k = find_cap_action(a->model, c.action);
    envelope->action(k).largest.value = c.families;
    search->action(k).largest.value = c.exact;
    compare_with_families(a->model, *envelope, *search);
    EXPECT_EQ(search->action(k).largest.beyond, c.beyond) << c.action << " " << c.families << " " << c.exact;
  }
}

}  // namespace
