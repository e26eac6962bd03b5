// The cap and its columns as one frame (--frame): textbook portal frames,
// the limits of slender and of very stiff columns, the two-lane figures
// worked by slope-deflection, a single column against the knife-edge
// model's, the exact search against a brute force on the frame, the
// equilibrium of every case of the examples from the reported actions alone,
// and the command lines that are refused.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "analysis/cap/cap_model.hpp"
#include "analysis/cap/cap_search.hpp"
#include "analysis/frame/frame_model.hpp"
#include "cap_fixtures.hpp"
#include "program_runner.hpp"

using namespace pierlive;
using namespace pierlive::testing_support;
using nlohmann::json;

namespace {

// Columns of the frame tests: round, or a square of side s.
FrameParameters frame_of(ColumnBase base, std::vector<double> heights, double column_side, CapSection cap) {
  FrameParameters f;
  f.on = true;
  f.base = base;
  f.heights = static_cast<int>(heights.size());
  for (int k = 1; k <= f.heights; ++k) f.height(k) = heights[static_cast<std::size_t>(k - 1)];
  f.column = ColumnSection{0, column_side, column_side};
  f.cap = cap;
  return f;
}

// A cap on beams and columns `colwid` wide, knife edges or the frame.
std::unique_ptr<CapModel> cap_of(const std::vector<double>& beams, const std::vector<double>& columns, double colwid,
                                 const FrameParameters& support) {
  return cap_model_of(beams, columns, colwid, 1, support);
}

double value_of(const CapModel& m, const CapActionValues& v, std::string_view name) {
  const int a = find_cap_action(m, name);
  EXPECT_GT(a, 0) << name;
  return a > 0 ? v(a) : std::nan("");
}

// The two-lane example's pier: beams at 4, 12, 20, 28, 36; columns 3 ft
// wide at 10 and 30; columns 20 high and 3 in diameter, cap 3.5 x 3.5.
std::unique_ptr<CapModel> two_lane(ColumnBase base) {
  FrameParameters f = frame_of(base, {20}, 0, {3.5, 3.5});
  f.column = ColumnSection{3, 0, 0};
  return cap_of({4, 12, 20, 28, 36}, {10, 30}, 3, f);
}

// Portal frames of one EI, span L between column centres, height h, a
// load P at midspan; no rigid zones, members axially rigid. Fixed bases:
// corner moments P L^2 / (4 (2L + h)), base moments half of that and
// opposite; pinned bases: corner moments 3 P L / (8 (2k + 3)), k = h / L.
// A rectangle b x d has I = b d^3 / 12 and A = b d: b = 1e5, d = 0.02 gives
// I = 1/15 with A = 2000, axially rigid for all practical purposes (the
// shortening changes the moments by a share of about 12 I / (A L^2), 1e-6)
// and still solved to 1e-9.
FrameGeometry portal(double L) {
  FrameGeometry g;
  g.columns = 2;
  g.lo = 0, g.hi = L;
  g.centres(1) = 0, g.centres(2) = L;
  g.faces(1) = g.faces(2) = 0;
  g.faces(3) = g.faces(4) = L;
  return g;
}

TEST(Frame, TextbookPortalFrames) {
  const double L = 20, P = 1;
  for (const double h : {8.0, 20.0, 35.0}) {
    for (const ColumnBase base : {ColumnBase::Fixed, ColumnBase::Pinned}) {
      SCOPED_TRACE(::testing::Message() << "h " << h << (base == ColumnBase::Fixed ? " fixed" : " pinned"));
      const FrameParameters f = frame_of(base, {h}, 0, {1e5, 0.02});
      FrameParameters rigid = f;
      rigid.column = ColumnSection{0, 1e5, 0.02};
      Frame frame;
      build_frame(portal(L), rigid, frame);
      ASSERT_EQ(frame.status, FrameStatus::Ready);
      const FrameResponse r = frame_unit_load(frame, L / 2);
      const double corner =
          base == ColumnBase::Fixed ? P * L * L / (4 * (2 * L + h)) : 3 * P * L / (8 * (2 * h / L + 3));
      // Column 1's top moment: the cap's left end turns clockwise, the
      // column holds it back with a counter-clockwise couple.
      EXPECT_NEAR(r.MT(1), corner, 1e-5 * corner);
      EXPECT_NEAR(r.MT(2), -corner, 1e-5 * corner);
      EXPECT_NEAR(r.MB(1), base == ColumnBase::Fixed ? -corner / 2 : 0.0, 1e-5 * corner);
      EXPECT_NEAR(r.R(1), 0.5, 1e-9);
      EXPECT_NEAR(r.VC(1) + r.VC(2), 0, 1e-9);
      EXPECT_NEAR(r.MT(1), r.MB(1) + h * r.VC(1), 1e-9);
    }
  }
}

// The two-lane figures. Case 1 loads beam 1 with 24 and beam 2 with 8.
// Under a unit load at beam 3 (x = 20, midway) the frame is symmetric and
// slope-deflection solves it with the joint rotation and the sway: flexible
// span 17 between the faces, rigid arms 1.5 to the column centres; the
// joint's equilibrium gives MT1 + M@C1R = 1.5 / 2.
TEST(Frame, TwoLaneFigures) {
  struct Figure {
    ColumnBase base;
    std::vector<double> loads;
    std::vector<std::pair<const char*, double>> expect;
  };
  const std::vector<Figure> table = {
      {ColumnBase::Fixed, {24, 8, 0, 0, 0},
       {{"R1", 38.077371}, {"R2", -6.077371}, {"M@C1L", -108}, {"M@C1R", -97.226537}, {"M@C2L", 10.088772},
        {"M@C2R", 0}, {"M@B3", -41.568882}, {"MT1", -25.657407}, {"MB1", 7.954495}, {"MT2", 19.204828},
        {"MB2", -14.407073}, {"VC1", -1.680595}, {"N1", 38.077371}}},
      {ColumnBase::Pinned, {24, 8, 0, 0, 0},
       {{"R1", 38.4}, {"R2", -6.4}, {"M@C1L", -108}, {"M@C1R", -103.935551}, {"M@C2L", 8.864449}, {"M@C2R", 0},
        {"M@B3", -45.535551}, {"MT1", -18.464449}, {"MB1", 0}, {"MT2", 18.464449}, {"MB2", 0}, {"VC1", -0.923222}}},
      {ColumnBase::Fixed, {0, 0, 1, 0, 0},
       {{"M@C1R", -0.256723}, {"M@B3", 3.993277}, {"MT1", 1.006723}, {"MB1", -0.501801}, {"VC1", 0.075426},
        {"MS1", 1.006723 - 0.075426 * 3.5 / 2}}},
      {ColumnBase::Pinned, {0, 0, 1, 0, 0},
       {{"M@C1R", -0.078696}, {"M@B3", 4.171304}, {"MT1", 0.828696}, {"VC1", 0.041435}}},
  };
  for (const Figure& t : table) {
    const auto m = two_lane(t.base);
    ASSERT_TRUE(m->ready());
    BeamList P;
    for (std::size_t i = 0; i < t.loads.size(); ++i) P(static_cast<int>(i) + 1) = static_cast<float>(t.loads[i]);
    CapActionValues v;
    cap_actions(*m, P, v);
    for (const auto& [name, expected] : t.expect) EXPECT_NEAR(value_of(*m, v, name), expected, 2e-6) << name;
    if (t.loads[2] == 1) {
      EXPECT_NEAR(value_of(*m, v, "MT1") + value_of(*m, v, "M@C1R"), 0.75, 1e-12);
    }
  }
}

// The limits: slender columns on pinned bases take next to no moment, and
// the cap is the continuous beam on knife edges; very stiff columns on fixed
// bases build each span in at the faces, -P a b^2 / L^2 and -P a^2 b / L^2.
TEST(Frame, LimitsOfSlenderAndOfStiffColumns) {
  const std::vector<double> beams{4, 12, 20, 28, 36}, columns{10, 30};
  const auto knife = cap_of(beams, columns, 3, FrameParameters{});
  const auto slender = cap_of(beams, columns, 3, frame_of(ColumnBase::Pinned, {20}, 0.1, {3.5, 3.5}));
  for (const double x : {4.0, 9.0, 12.0, 20.0, 27.5, 36.0}) {
    CapActionValues k, f;
    unit_load_actions(*knife, x, k);
    unit_load_actions(*slender, x, f);
    for (const char* name : {"R1", "R2", "M@C1L", "M@C1R", "M@B3", "M@C2L", "V@C1R+", "V@C2L-"}) {
      EXPECT_NEAR(value_of(*slender, f, name), value_of(*knife, k, name), 1e-4) << name << " at " << x;
    }
  }
  // Flexible span between the faces 11.5 and 28.5: L = 17. The columns
  // stiff in bending and in shortening: 1e6 x 100 (I = 8.3e11, A = 1e8).
  FrameParameters rigid = frame_of(ColumnBase::Fixed, {20}, 0, {3.5, 3.5});
  rigid.column = ColumnSection{0, 1e6, 100};
  const auto stiff = cap_of(beams, columns, 3, rigid);
  for (const double x : {12.0, 20.0, 25.0}) {
    const double L = 17, a = x - 11.5, b = 28.5 - x;
    CapActionValues f;
    unit_load_actions(*stiff, x, f);
    EXPECT_NEAR(value_of(*stiff, f, "M@C1R"), -a * b * b / (L * L), 1e-4) << x;
    EXPECT_NEAR(value_of(*stiff, f, "M@C2L"), -a * a * b / (L * L), 1e-4) << x;
  }
}

// One column on a fixed base is statically determinate: the cap's actions
// are the knife-edge model's one-column values to the last bit, MT1 is MC1,
// and the column takes no shear.
TEST(Frame, OneFixedColumnIsTheOneColumnModel) {
  const std::vector<double> beams{3, 9, 15, 21, 27};
  const auto knife = cap_of(beams, {14}, 4, FrameParameters{});
  const auto frame = cap_of(beams, {14}, 4, frame_of(ColumnBase::Fixed, {25}, 4, {3, 4}));
  ASSERT_TRUE(frame->ready());
  for (int a = 1; a <= knife->count; ++a) {
    const std::string name(knife->action(a).name());
    const int b = find_cap_action(*frame, name == "MC1" ? "MT1" : name);
    ASSERT_GT(b, 0) << name;
    for (int i = 1; i <= knife->beams; ++i) EXPECT_EQ(frame->influence(i, b), knife->influence(i, a)) << name;
  }
  const int vc = find_cap_action(*frame, "VC1"), mb = find_cap_action(*frame, "MB1"), mt = find_cap_action(*frame, "MT1");
  for (int i = 1; i <= frame->beams; ++i) {
    EXPECT_EQ(frame->influence(i, vc), 0.0);
    EXPECT_EQ(frame->influence(i, mb), frame->influence(i, mt));
  }
  // On a pinned base the one column is a mechanism.
  EXPECT_EQ(cap_of(beams, {14}, 4, frame_of(ColumnBase::Pinned, {25}, 4, {3, 4}))->status, CapStatus::FrameUnstable);
}

// A frame that cannot be solved says why: a member whose stiffness is not
// a finite positive number (by name), or the matrix that cannot be solved
// to 1e-9; one column on a pinned base is a mechanism. A two-column frame on
// fixed bases is never called a mechanism.
TEST(Frame, UnsolvableFramesSayWhy) {
  struct Unsolvable {
    std::vector<double> heights;
    double column_side;
    CapSection cap;
    std::vector<std::string> says;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Unsolvable> table = {
      {{20, inf}, 3, {3.5, 3.5}, {"cannot be solved to 1e-9", "column 2's section and height"}},
      {{20, 1e-300}, 3, {3.5, 3.5}, {"cannot be solved to 1e-9", "column 2's section and height"}},
      {{20}, 1e308, {3.5, 3.5}, {"cannot be solved to 1e-9", "column 1's section and height"}},
      {{20}, 3, {1e308, 1e308}, {"cannot be solved to 1e-9", "the cap's section"}},
      {{1e5}, 3, {3.5, 3.5}, {"cannot be solved to 1e-9"}},
      {{500}, 0.25, {50, 50}, {"cannot be solved to 1e-9", "stiffnesses differ too widely"}},
  };
  for (const Unsolvable& t : table) {
    const auto m = cap_of({4, 12, 20, 28, 36}, {10, 30}, 3, frame_of(ColumnBase::Fixed, t.heights, t.column_side, t.cap));
    EXPECT_EQ(m->status, CapStatus::FrameUnsolved);
    const std::string text = frame_status_text(m->frame);
    for (const std::string& part : t.says) EXPECT_NE(text.find(part), std::string::npos) << text;
    EXPECT_EQ(text.find("mechanism"), std::string::npos) << text;
  }
  const auto pinned = cap_of({4, 12, 20}, {14}, 4, frame_of(ColumnBase::Pinned, {25}, 4, {3, 4}));
  EXPECT_EQ(frame_status_text(pinned->frame), "the frame is a mechanism: one column on a pinned base");
}

class FrameEndToEnd : public EndToEnd {};

const std::vector<std::string> kFrame = {"--frame", "--cap-section", "3.5,3.5", "--column-diameter", "3"};

std::vector<std::string> with_frame(std::vector<std::string> more) {
  std::vector<std::string> args = kFrame;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The mirror of an action on a mirror-symmetric pier of `columns` columns
// and `beams` beams, and the sign it takes there: left and right change
// places (faces, sides of a section or a centre), column k becomes column
// columns + 1 - k and beam i beam beams + 1 - i; a shear, a column's moment
// (MC1 of a single column too) and its shear change sign, a reaction, an axial force, a cap moment and a
// load keep it. A station's actions ("M", "M-", "V+", ...) mirror alike.
std::pair<std::string, int> mirror_of(const std::string& name, int columns, int beams) {
  static const std::regex kNamed(R"(^(R|N|MC|MT|MS|MB|VC|P|M@B|M@C|V@C)(\d+)([LR]?)([-+]?)$)"), kStation(R"(^(M|V)([-+]?)$)");
  auto swap = [](const std::string& side) {
    if (side == "L") return std::string("R");
    if (side == "R") return std::string("L");
    if (side == "-") return std::string("+");
    if (side == "+") return std::string("-");
    return side;
  };
  std::smatch m;
  if (std::regex_match(name, m, kStation)) return {m[1].str() + swap(m[2]), m[1] == "V" ? -1 : 1};
  if (!std::regex_match(name, m, kNamed)) return {"", 0};
  const std::string kind = m[1];
  const int n = std::stoi(m[2]), count = kind == "P" || kind == "M@B" ? beams : columns;
  const bool turns = kind == "MC" || kind == "MT" || kind == "MS" || kind == "MB" || kind == "VC" || kind == "V@C";
  return {kind + std::to_string(count + 1 - n) + swap(m[3]) + swap(m[4]), turns ? -1 : 1};
}

// A pier of the symmetric 40-ft deck (beams at 4, 12, 20, 28, 36, curbs 2 ft
// in), with `ncol` columns `width` wide, the first at `first` and the rest
// `spacing` apart.
std::string symmetric_deck(int ncol, double width, double first, double spacing) {
  char card2[64], card4[64];
  std::snprintf(card2, sizeof card2, "40.0002.0002.00020.00 516.000 0%2d%5.3f  0", ncol, width);
  std::string columns;
  for (int k = 0; k < ncol; ++k) {
    std::snprintf(card4, sizeof card4, "%-5.1f", k == 0 ? first : spacing);
    columns += card4;
  }
  return "    0002SYMMETRIC PIER\n" + std::string(card2) + "\n4.0 8.0 8.0 8.0 8.0\n" + columns + "\n";
}

// Mirror-symmetric piers give mirror-symmetric answers to the last printed
// digit, whatever the columns' width: faces apart, touching (one rigid zone
// from centre to centre) and overlapping, on two and three columns (and on
// one), on fixed and pinned bases and on knife edges. Every influence coefficient of
// the cap model, every exact LRFD extreme and every design force (both sides
// of each column centre, every station) equals its mirror's, in the JSON's
// single-precision values; a sign-changing action's largest is its mirror's
// smallest. The touching pier's reactions are those of statics: a unit load
// on the axis goes half to each column, with no couple.
TEST_F(FrameEndToEnd, MirrorSymmetricPiersGiveMirrorSymmetricActions) {
  struct Pier {
    const char* what;
    int ncol;
    double width, first, spacing;
  };
  const std::vector<Pier> piers = {
      {"two apart", 2, 3, 10, 20},     {"two touching", 2, 4, 18, 4},      {"two overlapping", 2, 5, 18, 4},
      {"three apart", 3, 3, 8, 12},    {"three touching", 3, 4, 16, 4},    {"three overlapping", 3, 4.5, 16, 4},
      {"one", 1, 3, 20, 0},
  };
  const std::vector<std::vector<std::string>> supports = {
      {"--frame", "--column-height", "20", "--column-diameter", "3", "--base", "fixed"},
      {"--frame", "--column-height", "20", "--column-diameter", "3", "--base", "pinned"},
      {}};
  for (const Pier& pier : piers) {
    put("p.deck", symmetric_deck(pier.ncol, pier.width, pier.first, pier.spacing));
    for (const std::vector<std::string>& support : supports) {
      if (pier.ncol == 1 && !support.empty() && support.back() == "pinned") continue;  // a mechanism
      SCOPED_TRACE(std::string(pier.what) + (support.empty() ? " knife edges" : " " + support.back()));
      std::vector<std::string> args = {"--cap",   "--lrfd", "--truck", "66.40",         "--lane",    "64",
                                       "--design", "--dc",  "103.11",  "--dw",          "9.92",      "--cap-section",
                                       "3.5,3.5",  "--json", "d.json", "--force"};
      args.insert(args.end(), support.begin(), support.end());
      args.insert(args.end(), {"p.deck", "r.rpt"});
      const Result r = run("", args);
      ASSERT_EQ(r.status, 0) << r.err;
      const json doc = json::parse(get("d.json"));
      const int beams = 5;
      // The cap's moment jumps at a centre where the column puts a couple on
      // it: on the frame, and on a single column.
      const bool jumping = !support.empty() || pier.ncol == 1;
      // Two values agree when they are the same single-precision value, or
      // when both are rounding residue about a zero of statics: below 1e-9
      // of the scale of their kind (a unit load across the 40-ft deck for a
      // coefficient, the pier's loads of some 1,000 kips across it for a
      // design force).
      auto agree = [](double a, double b, double scale) {
        return a == b || (std::abs(a) <= 1e-9 * scale && std::abs(b) <= 1e-9 * scale);
      };
      constexpr double kUnit = 40, kPier = 1000 * 40;
      // The cap model's coefficients.
      std::map<std::string, std::vector<double>> influence;
      for (const json& a : doc["cap"]["influence"]) influence[a["action"]] = a["per_unit_load_at_beam"].get<std::vector<double>>();
      // A beam on a column centre of a frame (beam 3 over the middle
      // column) has its moment taken just left of the centre, where the
      // moment jumps; its mirror is the moment just right, which the design
      // forces give as M@C<k>+ (compared below).
      const std::vector<double> beam_x = doc["cap"]["model"]["beam_positions"];
      const std::vector<double> centres = doc["cap"]["model"]["column_centres"];
      auto on_centre = [&](const std::string& name) {
        if (!jumping || name.rfind("M@B", 0) != 0) return false;
        const double x = beam_x[static_cast<std::size_t>(std::stoi(name.substr(3)) - 1)];
        return std::find(centres.begin(), centres.end(), x) != centres.end();
      };
      for (const auto& [name, row] : influence) {
        if (on_centre(name)) continue;
        const auto [other, sign] = mirror_of(name, pier.ncol, beams);
        ASSERT_TRUE(influence.count(other)) << name << " -> " << other;
        for (int i = 0; i < beams; ++i) {
          EXPECT_PRED3(agree, row[i], sign * influence[other][beams - 1 - i], kUnit) << name << " beam " << i + 1;
        }
      }
      // The exact LRFD extremes.
      const json& lrfd = doc["lrfd"]["actions"];
      for (const auto& [name, a] : lrfd.items()) {
        const auto [other, sign] = mirror_of(name, pier.ncol, beams);
        const json& b = lrfd.at(other);
        EXPECT_PRED3(agree, a["largest"]["value"].get<double>(),
                     sign * b[sign > 0 ? "largest" : "smallest"]["value"].get<double>(), kPier)
            << name;
      }
      // The design forces at every section and station.
      auto same = [&](const json& a, const json& b, int sign, const std::string& what) {
        auto value = [](const json& j, const char* member) { return j[member]["value"].get<double>(); };
        for (const char* part : {"dc_beams", "dc_cap", "dw"}) {
          EXPECT_PRED3(agree, a[part].get<double>(), sign * b[part].get<double>(), kPier) << what << " " << part;
        }
        EXPECT_PRED3(agree, value(a, "ll_largest"), sign * value(b, sign > 0 ? "ll_largest" : "ll_smallest"), kPier) << what;
        for (std::size_t c = 0; c < a["combinations"].size(); ++c) {
          const json& mine = a["combinations"][c];
          const json& theirs = b["combinations"][c];
          EXPECT_PRED3(agree, value(mine, "largest"), sign * value(theirs, sign > 0 ? "largest" : "smallest"), kPier)
              << what << " " << mine["name"];
          EXPECT_PRED3(agree, value(mine, "smallest"), sign * value(theirs, sign > 0 ? "smallest" : "largest"), kPier)
              << what << " " << mine["name"];
        }
      };
      const json& design = doc["design"];
      std::map<std::string, json> sections;
      for (const json& a : design["sections"]) sections[a["name"]] = a;
      for (const auto& [name, a] : sections) {
        const auto [other, sign] = mirror_of(name, pier.ncol, beams);
        ASSERT_TRUE(sections.count(other)) << name << " -> " << other;
        same(a, sections[other], sign, name);
      }
      // Both sides of each centre where the moment jumps, one value on knife
      // edges.
      EXPECT_EQ(sections.count("M@C1-") + sections.count("M@C1+"), jumping ? 2u : 0u);
      EXPECT_EQ(sections.count("M@C1"), jumping ? 0u : 1u);
      std::map<std::pair<double, std::string>, json> stations;
      for (const json& a : design["stations"]) stations[{a["x"].get<double>(), a["name"].get<std::string>()}] = a;
      bool jumps = false;
      for (const auto& [at, a] : stations) {
        const auto [other, sign] = mirror_of(at.second, pier.ncol, beams);
        const auto b = stations.find({40 - at.first, other});
        ASSERT_NE(b, stations.end()) << at.first << " " << at.second;
        same(a, b->second, sign, std::to_string(at.first) + " " + at.second);
        jumps = jumps || at.second == "M+";
      }
      EXPECT_EQ(jumps, jumping);  // the stations fall on the centres here
      if (pier.width == 4 && pier.ncol == 2) {
        // The touching pier: a unit load on the axis (beam 3, x = 20) gives
        // R1 = R2 = 1/2 by symmetry and statics, and MT1 = -MT2.
        EXPECT_NEAR(influence["R1"][2], 0.5, 1e-6);
        EXPECT_NEAR(influence["R2"][2], 0.5, 1e-6);
        if (!support.empty()) {
          EXPECT_EQ(influence["MT1"][2], -influence["MT2"][2]);
        }
      }
    }
  }
}

// Every case of the examples balances from the reported actions alone:
// the columns' axial forces carry the loads, their shears cancel, moments
// about column 1's base vanish, and each face's moment and shear are those
// of the free body of the cap left of it, with the columns' forces on it.
TEST_F(FrameEndToEnd, EveryCaseOfTheExamplesBalances) {
  const std::vector<std::pair<std::string, std::string>> decks = {
      {"two-lane.deck", "20"}, {"skewed-16-beams.deck", "24,20,20,26"}, {"largest.deck", "18,20,22,20,18"}};
  for (const auto& [deck, heights] : decks) {
    SCOPED_TRACE(deck);
    put_example(deck);
    const Result r = run("", with_frame({"--base", "fixed", "--column-height", heights, "--lever", "statics", "--json",
                                         "d.json", "--force", deck, "r.rpt"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json cap = json::parse(get("d.json"))["cap"];
    ASSERT_EQ(cap["model"]["support"], "frame");
    const json& model = cap["model"];
    const std::vector<double> x = model["beam_positions"], c = model["column_centres"], faces = model["column_faces"];
    const std::vector<double> H = model["frame"]["column_heights"];
    std::vector<std::string> names;
    for (const json& s : cap["sections"]) names.push_back(s["action"]);
    auto index = [&](const std::string& name) {
      const auto at = std::find(names.begin(), names.end(), name);
      EXPECT_NE(at, names.end()) << name;
      return static_cast<std::size_t>(at - names.begin());
    };
    ASSERT_GT(cap["cases"].size(), 0u);
    for (const json& kase : cap["cases"]) {
      const std::vector<double> v = kase["actions"];
      auto get_action = [&](const std::string& name) { return v[index(name)]; };
      auto at = [&](const char* kind, std::size_t k) { return get_action(kind + std::to_string(k + 1)); };
      double sum_p = 0, moment_p = 0, scale = 1;
      for (std::size_t i = 0; i < x.size(); ++i) {
        sum_p += at("P", i);
        moment_p += at("P", i) * (x[i] - c[0]);
        scale += std::abs(at("P", i));
      }
      const double reach = 1 + x.back() + c.back(), tol = 2e-6 * scale, mtol = 2e-6 * scale * reach;
      double sum_n = 0, sum_vc = 0, moment = 0;
      for (std::size_t k = 0; k < c.size(); ++k) {
        sum_n += at("N", k);
        sum_vc += at("VC", k);
        // About column 1's base: the foundation's forces and couple on each column.
        moment += at("N", k) * (c[k] - c[0]) + (H[k] - H[0]) * at("VC", k) + at("MB", k);
        EXPECT_NEAR(at("MT", k), at("MB", k) + H[k] * at("VC", k), mtol);
        EXPECT_NEAR(at("MS", k), at("MT", k) - at("VC", k) * 3.5 / 2, mtol);
        EXPECT_EQ(at("N", k), at("R", k));
      }
      EXPECT_NEAR(sum_n, sum_p, tol) << kase["case"];
      EXPECT_NEAR(sum_vc, 0, tol) << kase["case"];
      EXPECT_NEAR(moment, moment_p, mtol) << kase["case"];
      for (std::size_t f = 0; f < faces.size(); ++f) {
        const double s = faces[f];
        double M = 0, V = 0, Vplus = 0;
        for (std::size_t k = 0; k < c.size(); ++k) {
          if (c[k] < s) M += at("N", k) * (s - c[k]) - at("MT", k), V += at("N", k);
          if (c[k] <= s) Vplus += at("N", k);
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
          if (x[i] < s) M -= at("P", i) * (s - x[i]), V -= at("P", i);
          if (x[i] <= s) Vplus -= at("P", i);
        }
        const std::string face = "C" + std::to_string(f / 2 + 1) + (f % 2 == 0 ? "L" : "R");
        EXPECT_NEAR(get_action("M@" + face), M, mtol) << face << " case " << kase["case"];
        EXPECT_NEAR(get_action("V@" + face + "-"), V, tol) << face << " case " << kase["case"];
        EXPECT_NEAR(get_action("V@" + face + "+"), Vplus, tol) << face << " case " << kase["case"];
      }
    }
  }
}

// The two-lane deck on the frame: the report untouched, the cap table with
// the frame's lines and each column's forces, and the JSON's frame and
// column forces: the largest N of column 1 with the moments under the same
// placement, which restated from its P-loads give the same values.
TEST_F(FrameEndToEnd, TwoLaneTableJsonAndReport) {
  put_example("two-lane.deck");
  const Result r = run("", with_frame({"--column-height", "20", "--json", "d.json", "two-lane.deck", "r.rpt"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(mask_clock(get("r.rpt")), mask_clock(expected_report("two-lane")));
  EXPECT_NE(r.out.find(" CAP AND COLUMNS AS ONE FRAME: FIXED BASES, HEIGHTS 20 20, COLUMNS ROUND, DIAMETER 3, CAP 3.5 x 3.5"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" COLUMN  GOVERNS            N          MT          MB  TRUCKS\n"), std::string::npos) << r.out;
  const json doc = json::parse(get("d.json"));
  const json& frame = doc["cap"]["model"]["frame"];
  EXPECT_EQ(frame["base"], "fixed");
  EXPECT_EQ(frame["column_section"]["shape"], "round");
  EXPECT_EQ(frame["cap_section"]["depth"], 3.5);
  const json& column = doc["cap"]["column_forces"][0];
  EXPECT_EQ(column["column"], 1);
  // Three trucks from the left curb load the beams 24, 28, 24, 20, 0 on the
  // statics rule: N1 = 71.618866 on the frame (the knife edge gives 72).
  const json& n_max = column["largest_N"];
  EXPECT_NEAR(n_max["N"].get<double>(), 71.618866, 1e-4);
  for (const json& action : doc["cap"]["governing"]["actions"]) {
    if (action["action"] != "N1") continue;
    const std::vector<double> p = action["largest"]["p_loads"];
    const auto m = two_lane(ColumnBase::Fixed);
    BeamList P;
    for (std::size_t i = 0; i < p.size(); ++i) P(static_cast<int>(i) + 1) = static_cast<float>(p[i]);
    CapActionValues v;
    cap_actions(*m, P, v);
    EXPECT_NEAR(n_max["MT"].get<double>(), value_of(*m, v, "MT1"), 1e-4);
    EXPECT_NEAR(n_max["MB"].get<double>(), value_of(*m, v, "MB1"), 1e-4);
  }
}

// Without --frame nothing of the frame appears; with it, the command lines
// it cannot take are refused, each naming the option: status 2, one line,
// then the usage, nothing written.
TEST_F(FrameEndToEnd, BadFrameInputIsAUsageError) {
  put_example("two-lane.deck");
  put_example("families-miss-beam-8.deck");  // no column
  // The two-lane deck with one column at 20.
  std::string one = get("two-lane.deck");
  one.replace(one.find("516.000 0 23.000  0"), 19, "516.000 0 13.000  0");
  one.replace(one.find("10.0 20.0"), 9, "20.0");
  put("one-column.deck", one);
  struct Bad {
    std::vector<std::string> args;
    std::string deck, option;
  };
  const std::vector<Bad> table = {
      {{"--column-height", "0"}, "two-lane.deck", "--column-height"},
      {{"--column-height", "-20"}, "two-lane.deck", "--column-height"},
      {{"--column-height", "nan"}, "two-lane.deck", "--column-height"},
      {{"--column-height", "inf"}, "two-lane.deck", "--column-height"},
      {{"--column-height", "20,20,20"}, "two-lane.deck", "--column-height"},
      {{"--column-height", "1,2,3,4,5,6"}, "two-lane.deck", "--column-height"},
      {{"--column-height", "20", "--cap-section", "3.5,0"}, "two-lane.deck", "--cap-section"},
      {{"--column-height", "20", "--cap-section", "3.5"}, "two-lane.deck", "--cap-section"},
      {{"--column-height", "20", "--column-diameter", "-3"}, "two-lane.deck", "--column-diameter"},
      {{"--column-height", "20", "--column-section", "2,inf"}, "two-lane.deck", "--column-section"},
      {{"--column-height", "20", "--base", "hinged"}, "two-lane.deck", "--base"},
      {{"--column-height", "20", "--base", "pinned"}, "one-column.deck", "--base"},
      {{"--column-height", "20"}, "families-miss-beam-8.deck", "--frame"},
  };
  for (const Bad& t : table) {
    SCOPED_TRACE(t.deck + " " + t.option);
    std::vector<std::string> args = kFrame;
    args.insert(args.end(), t.args.begin(), t.args.end());
    expect_usage_error(args, t.deck);
  }
  // The frame's options need --frame, and --frame needs its sections and heights.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--column-height", "20"},
           {"--base", "pinned"},
           {"--frame", "--column-height", "20", "--column-diameter", "3"},
           {"--frame", "--column-height", "20", "--cap-section", "3.5,3.5"},
           {"--frame", "--cap-section", "3.5,3.5", "--column-diameter", "3"},
           {"--frame", "--column-height", "20", "--cap-section", "3.5,3.5", "--column-diameter", "3",
            "--column-section", "3,3"}}) {
    expect_usage_error(args, "two-lane.deck");
  }
  // One line naming the option, then the usage.
  const Result r = run("", with_frame({"--column-height", "20", "--base", "pinned", "one-column.deck", "r.rpt"}));
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "pierlive: --base pinned under a single column is a mechanism");
  EXPECT_EQ(r.err.substr(r.err.find('\n') + 1, 16), "usage: pierlive ");
}

// The frame's sizes have bounds: a column 1 to 500 ft high, a column's
// diameter or side and the cap's width and depth 0.25 to 50 ft. A size
// outside them is a usage error naming the option and its bounds (status 2,
// nothing written), never a frame that runs and says something false; a
// size at them runs.
TEST_F(FrameEndToEnd, SizesOutsideTheirBoundsAreUsageErrors) {
  put_example("two-lane.deck");
  struct Row {
    std::string option, value;
    bool runs;
  };
  const std::vector<Row> rows{
      {"--column-height", "1e5", false},         {"--column-height", "1e-300", false},
      {"--column-height", "0.999", false},       {"--column-height", "500.001", false},
      {"--column-height", "20,501", false},      {"--column-height", "1", true},
      {"--column-height", "500", true},          {"--column-height", "1,500", true},
      {"--column-diameter", "0.02", false},      {"--column-diameter", "1e308", false},
      {"--column-diameter", "0.2499", false},    {"--column-diameter", "50.001", false},
      {"--column-diameter", "0.25", true},       {"--column-diameter", "50", true},
      {"--column-section", "3,0.2", false},      {"--column-section", "60,3", false},
      {"--column-section", "0.25,50", true},     {"--cap-section", "1e308,3.5", false},
      {"--cap-section", "3.5,0.1", false},       {"--cap-section", "1e20,1e20", false},
      {"--cap-section", "0.25,0.25", true},      {"--cap-section", "50,50", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.option + " " + row.value);
    std::vector<std::string> args{"--frame", "--json", "d.json"};
    for (const auto& [option, value] : std::vector<std::pair<std::string, std::string>>{
             {"--column-height", "20"}, {"--cap-section", "3.5,3.5"}, {"--column-diameter", "3"}}) {
      const bool column = option == "--column-diameter" && row.option == "--column-section";
      if (option == row.option || column) continue;
      args.insert(args.end(), {option, value});
    }
    args.insert(args.end(), {row.option, row.value, "two-lane.deck", "r.rpt"});
    const Result r = run("", args);
    if (row.runs) {
      EXPECT_EQ(r.status, 0) << r.err;
    } else {
      EXPECT_EQ(r.status, 2);
      const std::string bounds = row.option == "--column-height" ? "from 1 to 500 ft" : "from 0.25 to 50 ft";
      const std::string line = r.err.substr(0, r.err.find('\n'));
      EXPECT_NE(line.find(row.option + " "), std::string::npos) << line;
      EXPECT_NE(line.find(" is outside its bounds: " + bounds), std::string::npos) << line;
      EXPECT_NE(r.err.find("\nusage: pierlive"), std::string::npos);
    }
    EXPECT_EQ(fs::exists(path("r.rpt")), row.runs);
    EXPECT_EQ(fs::exists(path("d.json")), row.runs);
    fs::remove(path("r.rpt"));
    fs::remove(path("d.json"));
  }
}

// A frame within the options' bounds whose stiffness matrix cannot be
// solved to 1e-9 (columns 500 ft high and 0.25 ft across under a cap 50 ft
// square) is refused with that reason, on either base: status 2, one line,
// nothing written, and never the message of a mechanism.
TEST_F(FrameEndToEnd, UnsolvableFrameIsRefusedWithItsReason) {
  put_example("two-lane.deck");
  for (const char* base : {"fixed", "pinned"}) {
    SCOPED_TRACE(base);
    const Result r = run("", {"--frame", "--column-height", "500", "--column-diameter", "0.25", "--cap-section", "50,50",
                              "--base", base, "--json", "d.json", "--cards", "d.cards", "two-lane.deck", "r.rpt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("pierlive: --frame: the frame's stiffness matrix cannot be solved to 1e-9: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.find("MECHANISM"), std::string::npos);
    EXPECT_EQ(r.err.find("mechanism"), std::string::npos);
    EXPECT_EQ(names(), std::vector<std::string>{"two-lane.deck"});
  }
}

}  // namespace
