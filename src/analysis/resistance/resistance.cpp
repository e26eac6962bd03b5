// The cap's resistance, checks and load rating from its design forces
// (the AASHTO LRFD bridge design code, 9th edition, Section 5; the
// Manual for Bridge Evaluation, 6A.4.2.1). Every formula is in the units
// of the code: inches, kips, ksi; moments are turned to kip-ft at the end.
#include "analysis/resistance/resistance.hpp"

#include <algorithm>
#include <cmath>

#include "records/number_chars.hpp"

namespace pierlive {

namespace {

constexpr double kConcreteStrain = 0.003;    // the extreme compression fibre's strain at Mn (5.6.2.1)
constexpr double kTensionLimit = 0.005;      // tension-controlled net strain (5.5.4.2)
constexpr double kShearPhi = 0.9;            // 5.5.4.2, normal-weight concrete
constexpr double kShearBeta = 2.0;           // the simplified procedure (5.7.3.4.1)
constexpr double kZeroMoment = 0.01;         // kip-ft: a concurrent moment this small is none
constexpr double kInventory = 1.75, kOperating = 1.35;  // gamma_LL of the HL-93 rating (MBE Table 6A.4.2.2-1)
constexpr double kNothing = 1e-6;            // a live-load effect this small is none

std::size_t at(Check c) { return static_cast<std::size_t>(c); }

int combination_named(const DesignRequest& q, std::string_view name, int otherwise) {
  for (int c = 0; c < q.combinations; ++c) {
    if (q.combination[static_cast<std::size_t>(c)].name() == name) return c;
  }
  return otherwise < q.combinations ? otherwise : -1;
}

// A row lies within a support when strictly between a column's two faces.
bool within_support(const DesignFindings& d, double x) {
  for (int k = 1; k <= d.columns; ++k) {
    if (x > d.faces(2 * k - 1) + 1e-9 && x < d.faces(2 * k) - 1e-9) return true;
  }
  return false;
}

// The face in tension under a moment: the top for hogging; where the
// moment is none, the face of the smaller dv (the conservative reading).
const FlexureResistance& tension_face(const ResistanceRow& r, const ConcreteSection& s, const Stirrups& st,
                                      double moment) {
  if (moment < -kZeroMoment) return r.top;
  if (moment > kZeroMoment) return r.bottom;
  return shear_resistance(s, r.top, st).dv <= shear_resistance(s, r.bottom, st).dv ? r.top : r.bottom;
}

// Crack control (5.6.7) of a face in tension under the service moment ms
// (kip-ft, its magnitude): the cracked transformed section gives the
// steel's stress, k = sqrt(2 rho n + (rho n)^2) - rho n, j = 1 - k/3,
// fss = Ms / (As j d); s <= 700 gamma_e / (beta_s fss) - 2 dc with
// beta_s = 1 + dc / (0.7 (h - dc)), fss not above 0.6 fy.
CrackControl crack_control(const ConcreteSection& s, const FlexureResistance& f, double ms, double exposure) {
  CrackControl c;
  c.ms = ms;
  // Uncracked below 0.8 fr Sc (5.6.7): no check.
  if (!(ms > 0.8 * s.fr * s.Sc / 12.0) || f.As <= 0) return c;
  c.checked = true;
  const double rn = f.As / (s.b * f.d) * s.n;
  const double k = std::sqrt(2 * rn + rn * rn) - rn;
  const double j = 1 - k / 3;
  c.fss_calculated = ms * 12.0 / (f.As * j * f.d);
  c.beyond_yield = c.fss_calculated > s.fy;
  c.fss = std::min(c.fss_calculated, 0.6 * s.fy);
  c.beta_s = 1 + f.dc / (0.7 * (s.h - f.dc));
  c.s_max = 700 * exposure / (c.beta_s * c.fss) - 2 * f.dc;
  c.s = f.spacing;
  // A spacing limit of nothing or less: no spacing of the bars holds.
  c.ratio = c.s / std::max(c.s_max, 1e-3);
  return c;
}

// Skin reinforcement (5.6.7): where de passes 36 in, Ask >= 0.012 (de - 30)
// in^2 per ft of each side face.
double skin_steel(const FlexureResistance& f) { return f.d > 36.0 ? 0.012 * (f.d - 30.0) : 0.0; }

// The shear row's one Strength I extreme with its concurrent moment.
ShearSide shear_side(const ConcreteSection& s, const ResistanceRow& r, double vu, double mu) {
  ShearSide side;
  side.has = true;
  side.vu = vu;
  side.mu = mu;
  const Stirrups& st = r.layout.stirrups;
  const FlexureResistance& f = tension_face(r, s, st, mu);
  side.top_tension = &f == &r.top;
  side.r = shear_resistance(s, f, st);
  const double v = std::abs(vu);
  side.ratio = side.r.Vr > 0 ? v / side.r.Vr : 0.0;
  // Longitudinal reinforcement (5.7.3.5), theta = 45 degrees (cot 1):
  // As fy >= |Mu| / (dv phi_f) + (|Vu| / phi_v - 0.5 Vs) cot theta, Vs
  // not taken above |Vu| / phi_v.
  const double vs = std::min(side.r.Vs, v / kShearPhi);
  side.tension_needed = std::abs(mu) * 12.0 / (side.r.dv * f.phi) + (v / kShearPhi - 0.5 * vs);
  side.tension_given = f.As * s.fy;
  // Minimum transverse reinforcement (5.7.2.5) where Vu > 0.5 phi Vc
  // (5.7.2.3): Av >= 0.0316 lambda sqrt(f'c) bv s / fy, lambda 1.
  side.av_min = 0.0316 * std::sqrt(s.fc) * s.b * st.spacing / s.fy;
  side.stirrups_needed = v > 0.5 * kShearPhi * side.r.Vc;
  // Maximum spacing (5.7.2.6): vu = |Vu| / (phi bv dv); below 0.125 f'c
  // s_max = 0.8 dv <= 24 in, else 0.4 dv <= 12 in.
  const double stress = v / (kShearPhi * s.b * side.r.dv);
  side.s_max = stress < 0.125 * s.fc ? std::min(0.8 * side.r.dv, 24.0) : std::min(0.4 * side.r.dv, 12.0);
  return side;
}

// A value rounding leaves of what statics makes zero is 0.
double cleaned(double v) { return std::abs(v) < 1e-9 ? 0.0 : v; }

void set(CheckValue& c, double ratio, std::int32_t further) {
  if (c.has && c.ratio >= ratio) return;
  c.has = true;
  c.ratio = ratio;
  c.further = further;
}

// The load rating factor (MBE 6A.4.2.1), with gamma_DC and gamma_DW by the
// sign of their effect on the rated one: 1.25 and 1.50 where the permanent
// load adds to it, 0.90 and 0.65 where it counteracts. Effects divided by
// `scale`: the skew factor for moments along the cap, 1 for shears.
Rating rate(RatedAction action, double phi_rn, double factors, double sign, double dc, double dw, const LrfdSide& ll,
            double scale) {
  Rating r;
  r.action = action;
  r.capacity = factors * phi_rn;
  r.dc = cleaned(sign * dc / scale);
  r.dw = cleaned(sign * dw / scale);
  r.gamma_dc = r.dc >= 0 ? 1.25 : 0.90;
  r.gamma_dw = r.dw >= 0 ? 1.50 : 0.65;
  r.ll = ll.found ? cleaned(sign * ll.value / scale) : 0.0;
  r.further = ll.further;
  if (!(r.ll > kNothing)) return r;
  r.defined = true;
  const double available = r.capacity - r.gamma_dc * r.dc - r.gamma_dw * r.dw;
  r.inventory = available / (kInventory * r.ll);
  r.operating = available / (kOperating * r.ll);
  return r;
}

}  // namespace

ConcreteSection concrete_section(const ResistanceRequest& request, double width_ft, double depth_ft) {
  ConcreteSection s;
  s.b = 12 * width_ft;
  s.h = 12 * depth_ft;
  s.fc = request.fc;
  s.fy = request.fy;
  s.cover = request.cover;
  // Ec = 120,000 K1 wc^2 f'c^0.33 (5.4.2.4), K1 = 1, wc = 0.145 kcf.
  s.Ec = 120000.0 * 1.0 * kPlainConcreteWeight * kPlainConcreteWeight * std::pow(s.fc, 0.33);
  s.n = kSteelModulus / s.Ec;
  // beta1 = 0.85 less 0.05 per ksi above 4, not below 0.65 (5.6.2.2).
  s.beta1 = std::clamp(0.85 - 0.05 * (s.fc - 4.0), 0.65, 0.85);
  // fr = 0.24 sqrt(f'c) (5.4.2.6); Mcr = gamma3 gamma1 fr Sc (5.6.3.3)
  // with gamma1 = 1.6 (not segmental) and gamma3 = 0.67 (A615 grade 60).
  s.fr = 0.24 * std::sqrt(s.fc);
  s.Sc = s.b * s.h * s.h / 6.0;
  s.Mcr = 0.67 * 1.6 * s.fr * s.Sc / 12.0;
  return s;
}

FlexureResistance flexure_resistance(const ConcreteSection& s, const BarLayer& bars, const Stirrups& stirrups) {
  FlexureResistance f;
  f.bars = bars;
  f.As = bars.area();
  // d = h - cover - stirrup diameter - bar diameter / 2.
  f.dc = s.cover + stirrups.bar.diameter + bars.bar.diameter / 2;
  f.d = s.h - f.dc;
  f.spacing = bar_spacing(bars, stirrups, s.cover, s.b);
  if (f.As <= 0) return f;
  // The rectangular stress block on the tension steel alone (5.6.3.1.1,
  // compression steel ignored): c = As fy / (0.85 f'c beta1 b), a = beta1 c,
  // Mn = As fy (d - a/2).
  f.c = f.As * s.fy / (0.85 * s.fc * s.beta1 * s.b);
  f.a = s.beta1 * f.c;
  f.Mn = std::max(0.0, f.As * s.fy * (f.d - f.a / 2) / 12.0);
  // phi from the net tensile strain (5.5.4.2): 0.75 at eps_cl = fy / Es,
  // 0.90 at 0.005, straight between.
  f.eps_t = kConcreteStrain * (f.d - f.c) / f.c;
  const double eps_cl = s.fy / kSteelModulus;
  f.phi = std::clamp(0.75 + 0.15 * (f.eps_t - eps_cl) / (kTensionLimit - eps_cl), 0.75, 0.90);
  f.Mr = f.phi * f.Mn;
  return f;
}

ShearResistance shear_resistance(const ConcreteSection& s, const FlexureResistance& tension,
                                 const Stirrups& stirrups) {
  ShearResistance r;
  // dv = max(d - a/2, 0.9 d, 0.72 h) (5.7.2.8).
  r.dv = std::max({tension.d - tension.a / 2, 0.9 * tension.d, 0.72 * s.h});
  // Vc = 0.0316 beta sqrt(f'c) bv dv; Vs = Av fy dv / s with theta 45
  // degrees and vertical stirrups; Vn = min(Vc + Vs, 0.25 f'c bv dv)
  // (5.7.3.3); Vr = phi Vn.
  r.Vc = 0.0316 * kShearBeta * std::sqrt(s.fc) * s.b * r.dv;
  r.Vs = stirrups.spacing > 0 ? stirrups.area() * s.fy * r.dv / stirrups.spacing : 0.0;
  r.Vn = std::min(r.Vc + r.Vs, 0.25 * s.fc * s.b * r.dv);
  r.Vr = kShearPhi * r.Vn;
  return r;
}

std::string_view check_name(Check check) {
  switch (check) {
    case Check::FlexurePositive: return "flexure +";
    case Check::FlexureNegative: return "flexure -";
    case Check::MinimumSteel: return "minimum steel";
    case Check::Shear: return "shear";
    case Check::LongitudinalSteel: return "longitudinal steel";
    case Check::StirrupMinimum: return "stirrup minimum";
    case Check::StirrupSpacing: return "stirrup spacing";
    case Check::CrackControl: return "crack control";
  }
  return "";
}

std::string_view check_ratio_name(Check check) {
  switch (check) {
    case Check::FlexurePositive: return "Mu/Mr+";
    case Check::FlexureNegative: return "Mu/Mr-";
    case Check::MinimumSteel: return "Mmin/Mr";
    case Check::Shear: return "Vu/Vr";
    case Check::LongitudinalSteel: return "T/Asfy";
    case Check::StirrupMinimum: return "Avmin/Av";
    case Check::StirrupSpacing: return "s/smax";
    case Check::CrackControl: return "s/smax";
  }
  return "";
}

std::string_view rated_action_name(RatedAction action) {
  switch (action) {
    case RatedAction::PositiveMoment: return "positive moment";
    case RatedAction::NegativeMoment: return "negative moment";
    case RatedAction::Shear: return "shear";
  }
  return "";
}

bool ResistanceRow::fails() const {
  return std::any_of(check.begin(), check.end(), [](const CheckValue& c) { return c.fails(); });
}

const DesignAction& design_action_of(const DesignFindings& design, const ResistanceRow& row) {
  return row.station ? design.station_actions[static_cast<std::size_t>(row.index)]
                     : design.sections[static_cast<std::size_t>(row.index)];
}

std::string resistance_row_name(const DesignFindings& design, const ResistanceRow& row) {
  const DesignAction& a = design_action_of(design, row);
  if (!row.station) return std::string(a.name());
  return std::string(a.name()) + " at " + records::shortest_text(row.x);
}

void make_resistance_findings(const DesignFindings& design, const ResistanceRequest& request,
                              ResistanceFindings& out) {
  out = ResistanceFindings{};
  out.request = request;
  out.on = request.on && design.on;
  if (!out.on || design.cap != CapStatus::Ready) return;
  out.ready = true;
  out.rating = request.rating;
  const DesignRequest& q = design.request;
  out.section = concrete_section(request, q.section.width, q.section.depth);
  out.skew_factor = design.skew_factor > 0 ? design.skew_factor : 1.0;
  out.strength = combination_named(q, "Strength I", 0);
  out.service = combination_named(q, "Service I", 1);
  const ConcreteSection& s = out.section;
  const double skew = out.skew_factor;
  const double factors = request.condition * request.system;

  // Every row with its layout and the resistance of both faces.
  auto add_rows = [&](const std::vector<DesignAction>& list, bool station) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const DesignAction& a = list[i];
      ResistanceRow r;
      r.station = station;
      r.index = static_cast<std::int32_t>(i);
      r.kind = a.effects.kind;
      r.x = station ? design.station_x[static_cast<std::size_t>(a.station - 1)] : a.effects.x;
      const bool cap_section = r.kind == DesignKind::Moment || r.kind == DesignKind::Shear;
      if (!cap_section) {
        r.status = RowStatus::NotCapSection;
        r.x = r.kind == DesignKind::ColumnForce || r.kind == DesignKind::Reaction || r.kind == DesignKind::ColumnMoment
                  ? design.column_x(a.effects.column)
                  : r.x;
      } else if (within_support(design, r.x)) {
        r.status = RowStatus::InSupport;
      }
      r.layout = layout_at(request, r.x);
      r.top = flexure_resistance(s, r.layout.top, r.layout.stirrups);
      r.bottom = flexure_resistance(s, r.layout.bottom, r.layout.stirrups);
      out.rows.push_back(r);
    }
  };
  add_rows(design.sections, false);
  add_rows(design.station_actions, true);

  // D-regions (5.8.2.1, C5.7.1): a beam nearer its nearest column face
  // than 2d (d of the face in tension there, along the cap) makes the cap
  // between them a region where plane sections do not remain plane.
  // The beams of either bearing line.
  auto d_region = [&](double xb, std::vector<std::int32_t>& beams, int b) {
    double nearest = 0, gap = -1;
    for (int f = 1; f <= 2 * design.columns; ++f) {
      const double g = std::abs(design.faces(f) - xb);
      if (gap < 0 || g < gap) {
        gap = g;
        nearest = design.faces(f);
      }
    }
    if (gap < 0) return;
    // The face in tension at the column face: that of the larger Strength I
    // moment there (the top under hogging).
    bool top = true;
    for (const DesignAction& a : design.sections) {
      if (a.effects.kind != DesignKind::Moment || std::abs(a.effects.x - nearest) > 1e-9 || out.strength < 0) continue;
      const auto k = static_cast<std::size_t>(out.strength);
      top = std::abs(a.smallest[k].value) >= std::abs(a.largest[k].value);
      break;
    }
    const BarLayout l = layout_at(request, nearest);
    const FlexureResistance f = flexure_resistance(s, top ? l.top : l.bottom, l.stirrups);
    if (gap / skew < 2 * f.d / 12.0) {
      beams.push_back(b);
      out.d_regions.push_back({std::min(xb, nearest), std::max(xb, nearest)});
    }
  };
  for (int b = 1; b <= design.beams; ++b) d_region(design.beam_x(b), out.d_region_beams, b);
  for (int b = 1; b <= design.ahead_beams; ++b) d_region(design.ahead_x(b), out.d_region_ahead_beams, b);

  for (ResistanceRow& r : out.rows) {
    const DesignAction& a = design_action_of(design, r);
    for (const auto& region : out.d_regions) {
      if (r.x >= region[0] - 1e-9 && r.x <= region[1] + 1e-9) r.d_region = true;
    }
    if (r.status == RowStatus::NotCapSection || out.strength < 0) continue;
    const auto k = static_cast<std::size_t>(out.strength);
    const CombinedValue& hi = a.largest[k];
    const CombinedValue& lo = a.smallest[k];
    if (r.kind == DesignKind::Moment) {
      r.mu_positive = std::max(0.0, hi.value / skew);
      r.mu_negative = std::min(0.0, lo.value / skew);
      r.skin = {skin_steel(r.bottom), skin_steel(r.top)};
      if (out.service >= 0) {
        const auto v = static_cast<std::size_t>(out.service);
        r.crack[0] = crack_control(s, r.bottom, std::max(0.0, a.largest[v].value / skew), request.exposure());
        r.crack[1] = crack_control(s, r.top, std::max(0.0, -a.smallest[v].value / skew), request.exposure());
      }
      if (r.status != RowStatus::Checked) continue;
      auto& c = r.check;
      set(c[at(Check::FlexurePositive)], r.bottom.Mr > 0 ? r.mu_positive / r.bottom.Mr : 0.0, a.ll_largest.further);
      set(c[at(Check::FlexureNegative)], r.top.Mr > 0 ? -r.mu_negative / r.top.Mr : 0.0, a.ll_smallest.further);
      // Minimum steel (5.6.3.3): Mr >= min(Mcr, 1.33 Mu) of each face.
      set(c[at(Check::MinimumSteel)], std::min(s.Mcr, 1.33 * r.mu_positive) / r.bottom.Mr, a.ll_largest.further);
      set(c[at(Check::MinimumSteel)], std::min(s.Mcr, -1.33 * r.mu_negative) / r.top.Mr, a.ll_smallest.further);
      for (int face = 0; face < 2; ++face) {
        const CrackControl& cc = r.crack[static_cast<std::size_t>(face)];
        if (cc.checked) set(c[at(Check::CrackControl)], cc.ratio, face == 0 ? a.ll_largest.further : a.ll_smallest.further);
        if (cc.beyond_yield) ++out.beyond_yield;
      }
      r.ratings = 2;
      r.rating[0] = rate(RatedAction::PositiveMoment, r.bottom.Mr, factors, 1.0, a.effects.dc(), a.effects.dw,
                         a.ll_largest, skew);
      r.rating[1] = rate(RatedAction::NegativeMoment, r.top.Mr, factors, -1.0, a.effects.dc(), a.effects.dw,
                         a.ll_smallest, skew);
    } else {
      // A shear's concurrent moment is its section's (the first companion);
      // moments along the cap, shears as they are.
      r.shear[0] = shear_side(s, r, hi.value, hi.concurrent[0] / skew);
      r.shear[1] = shear_side(s, r, lo.value, lo.concurrent[0] / skew);
      if (r.status != RowStatus::Checked) continue;
      auto& c = r.check;
      for (int side = 0; side < 2; ++side) {
        const ShearSide& sh = r.shear[static_cast<std::size_t>(side)];
        const std::int32_t further = side == 0 ? a.ll_largest.further : a.ll_smallest.further;
        set(c[at(Check::Shear)], sh.ratio, further);
        set(c[at(Check::LongitudinalSteel)], sh.tension_given > 0 ? sh.tension_needed / sh.tension_given : 0.0,
            further);
        if (sh.stirrups_needed) {
          set(c[at(Check::StirrupMinimum)], sh.av_min / r.layout.stirrups.area(), further);
        }
        set(c[at(Check::StirrupSpacing)], r.layout.stirrups.spacing / sh.s_max, further);
      }
      // In a D-region the sectional method does not apply to shear.
      c[at(Check::Shear)].strut_and_tie = r.d_region;
      c[at(Check::LongitudinalSteel)].strut_and_tie = r.d_region;
      // Shear is rated on the sign that adds to the dead load's (the
      // larger live load's where the dead load's is none), on phi Vn with
      // dv under that extreme's concurrent moment.
      const double dead = a.effects.dc() + a.effects.dw;
      const bool down = dead < 0 || (dead == 0 && a.ll_smallest.found && a.ll_largest.found &&
                                     -a.ll_smallest.value > a.ll_largest.value);
      const ShearSide& sh = r.shear[down ? 1 : 0];
      r.ratings = 1;
      r.rating[0] = rate(RatedAction::Shear, sh.r.Vr, factors, down ? -1.0 : 1.0, a.effects.dc(), a.effects.dw,
                         down ? a.ll_smallest : a.ll_largest, 1.0);
    }
  }

  // Over the cap: each check's governing ratio, the rows that fail, the
  // worst ratio, and the lowest rating factors.
  for (std::size_t i = 0; i < out.rows.size(); ++i) {
    const ResistanceRow& r = out.rows[i];
    if (r.status != RowStatus::Checked) continue;
    bool row_fails = false;
    for (int k = 0; k < kChecks; ++k) {
      const CheckValue& c = r.check[static_cast<std::size_t>(k)];
      if (!c.judged()) continue;
      Governing& g = out.governing[static_cast<std::size_t>(k)];
      if (!g.has || c.ratio > g.ratio) g = {true, static_cast<std::int32_t>(i), c.ratio, c.further};
      if (c.fails()) {
        ++out.failing[static_cast<std::size_t>(k)];
        row_fails = true;
        if (!out.worst.has || c.ratio > out.worst.ratio) {
          out.worst = {true, static_cast<std::int32_t>(i), c.ratio, c.further};
          out.worst_check = static_cast<Check>(k);
        }
      }
    }
    if (row_fails) ++out.failing_rows;
    for (int j = 0; j < r.ratings; ++j) {
      const Rating& g = r.rating[static_cast<std::size_t>(j)];
      if (!g.defined) continue;
      LowestRating& low = r.d_region && g.action == RatedAction::Shear ? out.lowest_d_region : out.lowest;
      if (!low.has || g.inventory < low.inventory) {
        low = {true, static_cast<std::int32_t>(i), j, g.inventory, g.operating, g.further};
      }
    }
  }
}

}  // namespace pierlive
