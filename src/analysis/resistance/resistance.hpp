// The verdict on the cap: at every section and station of the design forces,
// the factored resistance of the reinforced concrete cap (flexure on the
// bottom bars for sagging and on the top bars for hogging, shear by the
// simplified procedure), the design checks of AASHTO LRFD (flexure, minimum
// steel, shear, longitudinal steel for shear, stirrup minimum and spacing,
// crack control) as ratios of demand to what is allowed, and the LRFR load
// rating factors of the Manual for Bridge Evaluation. It reads the design
// forces and adds nothing to them. Bars, cover, depths and spacings in
// inches; positions in feet from the left deck edge; stresses in ksi; forces
// in kips; moments in kip-ft along the cap (the square cross-section's
// divided by the skew factor), sagging positive.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/design/design_forces.hpp"
#include "analysis/resistance/reinforcement.hpp"

namespace pierlive {

// The cap's concrete section and the properties that do not depend on the
// bars (inches, ksi, kip-ft).
struct ConcreteSection {
  double b = 0, h = 0;     // width and depth, in
  double fc = 0, fy = 0;   // ksi
  double cover = 0;        // clear cover to the stirrups, in
  double Ec = 0, n = 0;    // Ec = 120,000 K1 wc^2 f'c^0.33 (ksi), n = Es / Ec
  double beta1 = 0;        // the stress block's depth factor
  double fr = 0;           // modulus of rupture 0.24 sqrt(f'c), ksi
  double Sc = 0;           // section modulus b h^2 / 6, in^3
  double Mcr = 0;          // cracking moment gamma3 gamma1 fr Sc, kip-ft
};
ConcreteSection concrete_section(const ResistanceRequest& request, double width_ft, double depth_ft);

// One face's bars in flexure: the bottom for sagging, the top for hogging.
struct FlexureResistance {
  BarLayer bars{};
  double As = 0;        // in^2
  double d = 0;         // depth to the bars' centre, in
  double dc = 0;        // cover to the bars' centre from the tension face, in
  double c = 0, a = 0;  // neutral axis and stress block depth, in
  double eps_t = 0;     // net tensile strain
  double phi = 0;
  double Mn = 0, Mr = 0;  // kip-ft
  double spacing = 0;     // centre to centre, in
};
FlexureResistance flexure_resistance(const ConcreteSection& s, const BarLayer& bars, const Stirrups& stirrups);

// The shear resistance with dv of the face in tension (kips, in).
struct ShearResistance {
  double dv = 0, Vc = 0, Vs = 0, Vn = 0, Vr = 0;
};
ShearResistance shear_resistance(const ConcreteSection& s, const FlexureResistance& tension, const Stirrups& stirrups);

enum class Check : std::uint8_t {
  FlexurePositive,    // Mu / Mr+ of the Strength I largest
  FlexureNegative,    // |Mu| / Mr- of the Strength I smallest
  MinimumSteel,       // min(Mcr, 1.33 |Mu|) / Mr
  Shear,              // |Vu| / Vr
  LongitudinalSteel,  // the tension the shear and moment need / As fy
  StirrupMinimum,     // Av,min / Av where Vu > 0.5 phi Vc
  StirrupSpacing,     // s / s_max
  CrackControl,       // s / s_max of 5.6.7 under Service I
};
inline constexpr int kChecks = 8;
std::string_view check_name(Check check);   // "flexure +", "shear", ...
std::string_view check_ratio_name(Check check);  // "Mu/Mr+", "Vu/Vr", ...

struct CheckValue {
  bool has = false;            // a ratio exists here
  bool strut_and_tie = false;  // a D-region's shear: the sectional method does not apply
  double ratio = 0;
  std::int32_t further = 0;    // the further case of the governing live load, or 0

  bool judged() const { return has && !strut_and_tie; }
  bool fails() const { return judged() && ratio > 1.0; }
};

// A shear row under one Strength I extreme and its concurrent moment.
struct ShearSide {
  bool has = false;
  double vu = 0, mu = 0;  // kips, kip-ft along the cap
  bool top_tension = false;
  ShearResistance r{};
  double ratio = 0;
  double tension_needed = 0, tension_given = 0;  // 5.7.3.5, kips
  double av_min = 0;       // in^2
  bool stirrups_needed = false;
  double s_max = 0;        // in
};

// Crack control of one face in tension at Service I.
struct CrackControl {
  bool checked = false;   // cracked: Ms above 0.8 fr Sc
  double ms = 0;          // kip-ft along the cap
  double fss_calculated = 0, fss = 0;  // ksi; fss not above 0.6 fy
  bool beyond_yield = false;           // the calculated fss passes fy
  double beta_s = 0, s_max = 0, s = 0;  // in
  double ratio = 0;
};

enum class RatedAction : std::uint8_t { PositiveMoment, NegativeMoment, Shear };
std::string_view rated_action_name(RatedAction action);  // "positive moment", "negative moment", "shear"

struct Rating {
  bool defined = false;  // the live load of the rated sign is not zero
  RatedAction action = RatedAction::PositiveMoment;
  double capacity = 0;   // phi_c phi_s phi Rn
  double dc = 0, dw = 0, ll = 0;  // the rated sign's effects (a dead load that counteracts is negative)
  double gamma_dc = 0, gamma_dw = 0;
  double inventory = 0, operating = 0;
  std::int32_t further = 0;
};

enum class RowStatus : std::uint8_t {
  Checked,     // a section of the cap: checked and rated
  InSupport,   // strictly between a column's faces: reported alone
  NotCapSection,  // a reaction or a column's force
};

struct ResistanceRow {
  bool station = false;      // else a section
  std::int32_t index = 0;    // into the design's sections or station actions
  double x = 0;
  RowStatus status = RowStatus::Checked;
  bool d_region = false;
  DesignKind kind = DesignKind::Moment;
  BarLayout layout{};
  FlexureResistance top{}, bottom{};
  double mu_positive = 0, mu_negative = 0;  // Strength I, kip-ft along the cap (0 where none of the sign)
  std::array<ShearSide, 2> shear{};         // Strength I largest, smallest
  std::array<CrackControl, 2> crack{};      // bottom (sagging), top (hogging)
  std::array<double, 2> skin{};             // the skin steel each side face needs, in^2 per ft (0: de <= 36 in)
  std::array<CheckValue, kChecks> check{};
  std::int32_t ratings = 0;
  std::array<Rating, 2> rating{};

  const CheckValue& of(Check c) const { return check[static_cast<std::size_t>(c)]; }
  bool fails() const;
};

struct Governing {
  bool has = false;
  std::int32_t row = 0;  // into ResistanceFindings::rows
  double ratio = 0;
  std::int32_t further = 0;
};

struct LowestRating {
  bool has = false;
  std::int32_t row = 0, item = 0;
  double inventory = 0, operating = 0;
  std::int32_t further = 0;
};

struct ResistanceFindings {
  bool on = false;      // asked for, with the design forces
  bool ready = false;   // the cap has actions to check
  bool rating = false;
  ResistanceRequest request{};
  ConcreteSection section{};
  double skew_factor = 1;
  std::int32_t strength = -1, service = -1;  // the combinations used
  std::vector<ResistanceRow> rows;  // the design's sections, then its station actions, in their order
  std::vector<std::int32_t> d_region_beams;
  std::vector<std::int32_t> d_region_ahead_beams;  // on a pier with two lines, the ahead line's
  std::vector<std::array<double, 2>> d_regions;  // [from, to], ft
  std::array<Governing, kChecks> governing{};
  std::array<std::int32_t, kChecks> failing{};  // rows that fail each check
  std::int32_t failing_rows = 0;
  Governing worst{};
  Check worst_check = Check::FlexurePositive;
  std::int32_t beyond_yield = 0;  // rows whose calculated fss passes fy
  LowestRating lowest{}, lowest_d_region{};

  bool adequate() const { return failing_rows == 0; }
};

// The name of a row as the outputs give it: the section's ("M@B3"), or a
// station's action and place ("M at 12.5").
std::string resistance_row_name(const DesignFindings& design, const ResistanceRow& row);
const DesignAction& design_action_of(const DesignFindings& design, const ResistanceRow& row);

// The checks and rating of the design forces `design` under `request`.
void make_resistance_findings(const DesignFindings& design, const ResistanceRequest& request,
                              ResistanceFindings& out);

}  // namespace pierlive
