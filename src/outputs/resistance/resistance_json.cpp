// The resistance and rating members of the JSON. Reals, like every real of
// the document, are the shortest decimals of the nearest single-precision
// values.
#include "outputs/resistance/resistance_json.hpp"

#include "model/single_precision.hpp"
#include "outputs/resistance/resistance_table.hpp"

namespace pierlive {

namespace {

// A positive further is written as NCASE + further, so 20 and 3 give 23. A zero or negative value
// writes a null case.
void further(JsonText& json, std::int32_t f, int NCASE) {
  if (f > 0) {
    json.number("case", NCASE + f);
  } else {
    json.null("case");
  }
}

// Mixes values from the request (fc, fy, cover, layouts, zones, crack class, exposure) with the
// section's computed properties (Ec, n, beta1, fr, b, h, Mcr). The steel modulus is the constant
// kSteelModulus.
void inputs(JsonText& json, const ResistanceFindings& r) {
  const ResistanceRequest& q = r.request;
  const ConcreteSection& s = r.section;
  json.begin_object("inputs");
  json.real("fc", single(q.fc));
  json.real("fy", single(q.fy));
  json.real("es", single(kSteelModulus));
  json.real("ec", single(s.Ec));
  json.real("n", single(s.n));
  json.real("beta1", single(s.beta1));
  json.real("fr", single(s.fr));
  json.real("b", single(s.b));
  json.real("h", single(s.h));
  json.real("cover", single(q.cover));
  json.real("mcr", single(s.Mcr));
  json.text("top", bars_text(q.layout.top));
  json.text("bottom", bars_text(q.layout.bottom));
  json.text("stirrups", stirrups_text(q.layout.stirrups));
  json.begin_array("zones");
  for (const ReinforcementZone& z : q.zones) {
    json.begin_object();
    json.real("from", single(z.from));
    json.real("to", single(z.to));
    // A zone's face or stirrups that were not given print as null rather than as bar text.
    z.top.given() ? json.text("top", bars_text(z.top)) : json.null("top");
    z.bottom.given() ? json.text("bottom", bars_text(z.bottom)) : json.null("bottom");
    z.stirrups.given() ? json.text("stirrups", stirrups_text(z.stirrups)) : json.null("stirrups");
    json.end_object();
  }
  json.end_array();
  json.number("crack_class", q.crack_class);
  json.real("gamma_e", single(q.exposure()));
  json.real("skew_factor", single(r.skew_factor));
  json.end_object();
}

void face(JsonText& json, std::string_view key, const FlexureResistance& f) {
  json.begin_object(key);
  json.text("bars", bars_text(f.bars));
  json.real("as", single(f.As));
  json.real("d", single(f.d));
  json.real("c", single(f.c));
  json.real("a", single(f.a));
  json.real("eps_t", single(f.eps_t));
  json.real("phi", single(f.phi));
  json.real("mn", single(f.Mn));
  json.real("mr", single(f.Mr));
  json.real("spacing", single(f.spacing));
  json.end_object();
}

// A value outside the three listed statuses yields an empty name.
std::string_view status_name(RowStatus s) {
  switch (s) {
    case RowStatus::Checked: return "checked";
    case RowStatus::InSupport: return "within the support";
    case RowStatus::NotCapSection: return "not a cap section";
  }
  return "";
}

// The strut-and-tie flag overrides the ratio. Otherwise only a ratio strictly above 1.0 fails, so
// exactly 1.0 passes.
std::string_view verdict(const CheckValue& c) {
  if (c.strut_and_tie) return "sectional method not applicable: strut-and-tie model";
  return c.ratio > 1.0 ? "fails" : "passes";
}

// A moment row carries crack control for the bottom face (index 0) and the top face (index 1). Any
// other row carries shear for the largest extreme (0) and the smallest (1). The "checks" object
// lists only checks whose has flag is set, keyed by check name.
void row(JsonText& json, const DesignFindings& d, const ResistanceRow& w, int NCASE) {
  json.begin_object();
  json.text("name", design_action_of(d, w).name());
  json.real("x", single(w.x));
  json.text("status", status_name(w.status));
  json.boolean("d_region", w.d_region);
  face(json, "bottom", w.bottom);
  face(json, "top", w.top);
  json.text("stirrups", stirrups_text(w.layout.stirrups));
  if (w.kind == DesignKind::Moment) {
    json.real("mu_positive", single(w.mu_positive));
    json.real("mu_negative", single(w.mu_negative));
    json.begin_array("crack_control");
    for (std::size_t k = 0; k < 2; ++k) {
      const CrackControl& c = w.crack[k];
      json.begin_object();
      json.text("face", k == 0 ? "bottom" : "top");
      json.boolean("cracked", c.checked);
      json.real("ms", single(c.ms));
      json.real("fss_calculated", single(c.fss_calculated));
      json.real("fss", single(c.fss));
      json.boolean("fss_beyond_fy", c.beyond_yield);
      json.real("beta_s", single(c.beta_s));
      json.real("s_max", single(c.s_max));
      json.real("s", single(c.s));
      json.real("skin_steel_per_ft", single(w.skin[k]));
      json.end_object();
    }
    json.end_array();
  } else {
    json.begin_array("shear");
    for (std::size_t k = 0; k < 2; ++k) {
      const ShearSide& s = w.shear[k];
      json.begin_object();
      json.text("extreme", k == 0 ? "largest" : "smallest");
      json.real("vu", single(s.vu));
      json.real("mu", single(s.mu));
      json.text("tension_face", s.top_tension ? "top" : "bottom");
      json.real("dv", single(s.r.dv));
      json.real("vc", single(s.r.Vc));
      json.real("vs", single(s.r.Vs));
      json.real("vn", single(s.r.Vn));
      json.real("vr", single(s.r.Vr));
      json.real("tension_needed", single(s.tension_needed));
      json.real("tension_given", single(s.tension_given));
      json.real("av_min", single(s.av_min));
      json.boolean("stirrups_needed", s.stirrups_needed);
      json.real("s_max", single(s.s_max));
      json.end_object();
    }
    json.end_array();
  }
  json.begin_object("checks");
  for (int k = 0; k < kChecks; ++k) {
    const CheckValue& c = w.check[static_cast<std::size_t>(k)];
    if (!c.has) continue;
    json.begin_object(check_name(static_cast<Check>(k)));
    json.real("ratio", single(c.ratio));
    json.text("verdict", verdict(c));
    further(json, c.further, NCASE);
    json.end_object();
  }
  json.end_object();
  json.end_object();
}

// Lists every rating of the row, defined or not. An undefined rating keeps its capacity, loads and
// factors, but its inventory, operating and case are null.
void rating_row(JsonText& json, const DesignFindings& d, const ResistanceRow& w, int NCASE) {
  json.begin_object();
  json.text("name", design_action_of(d, w).name());
  json.real("x", single(w.x));
  json.boolean("d_region", w.d_region);
  json.begin_array("ratings");
  for (int j = 0; j < w.ratings; ++j) {
    const Rating& g = w.rating[static_cast<std::size_t>(j)];
    json.begin_object();
    json.text("action", rated_action_name(g.action));
    json.real("capacity", single(g.capacity));
    json.real("dc", single(g.dc));
    json.real("dw", single(g.dw));
    json.real("ll", single(g.ll));
    json.real("gamma_dc", single(g.gamma_dc));
    json.real("gamma_dw", single(g.gamma_dw));
    if (g.defined) {
      json.real("inventory", single(g.inventory));
      json.real("operating", single(g.operating));
    } else {
      json.null("inventory");
      json.null("operating");
    }
    // Passing 0 for an undefined rating makes further write a null case, whatever further the
    // rating holds.
    further(json, g.defined ? g.further : 0, NCASE);
    json.end_object();
  }
  json.end_array();
  json.end_object();
}

// low.row indexes the findings' rows and low.item indexes that row's ratings. Both are read only
// after low.has is confirmed.
void lowest(JsonText& json, std::string_view key, const ResistanceFindings& r, const DesignFindings& d,
            const LowestRating& low, int NCASE) {
  if (!low.has) {
    json.null(key);
    return;
  }
  const ResistanceRow& w = r.rows[static_cast<std::size_t>(low.row)];
  json.begin_object(key);
  json.text("at", resistance_row_name(d, w));
  json.real("x", single(w.x));
  json.text("action", rated_action_name(w.rating[static_cast<std::size_t>(low.item)].action));
  json.real("inventory", single(low.inventory));
  json.real("operating", single(low.operating));
  further(json, low.further, NCASE);
  json.end_object();
}

}  // namespace

// "resistance" has three outcomes: null when the run is not on, an object with status "no-cap"
// when it is not ready, and the full object otherwise. "rating" is written in every branch, so
// both keys are always present.
void append_resistance_json(JsonText& json, const Findings& findings, int NCASE) {
  const ResistanceFindings& r = findings.resistance;
  const DesignFindings& d = findings.design;
  if (!r.on) {
    json.null("resistance");
    json.null("rating");
    return;
  }
  json.begin_object("resistance");
  if (!r.ready) {
    json.text("status", "no-cap");
    json.end_object();
    json.null("rating");
    return;
  }
  json.text("status", "ready");
  inputs(json, r);
  json.text("verdict", r.adequate() ? "adequate" : "not adequate");
  json.number("failing", r.failing_rows);
  // d_region_beams is always written, even when empty. d_region_ahead_beams appears only when it
  // has entries.
  json.begin_array("d_region_beams", true);
  for (std::int32_t b : r.d_region_beams) json.number(b);
  json.end_array();
  if (!r.d_region_ahead_beams.empty()) {
    json.begin_array("d_region_ahead_beams", true);
    for (std::int32_t b : r.d_region_ahead_beams) json.number(b);
    json.end_array();
  }
  json.begin_object("governing");
  // One key per check in check order, null where no row governs that check.
  for (int k = 0; k < kChecks; ++k) {
    const Governing& g = r.governing[static_cast<std::size_t>(k)];
    const std::string_view name = check_name(static_cast<Check>(k));
    if (!g.has) {
      json.null(name);
      continue;
    }
    const ResistanceRow& w = r.rows[static_cast<std::size_t>(g.row)];
    json.begin_object(name);
    json.real("ratio", single(g.ratio));
    json.text("at", resistance_row_name(d, w));
    json.real("x", single(w.x));
    json.number("failing", r.failing[static_cast<std::size_t>(k)]);
    further(json, g.further, NCASE);
    json.end_object();
  }
  json.end_object();
  // Rows are split into two arrays by their station flag, sections first, keeping the rows' order.
  // Rows that are not cap sections are skipped.
  for (const bool station : {false, true}) {
    json.begin_array(station ? "stations" : "sections");
    for (const ResistanceRow& w : r.rows) {
      if (w.station == station && w.status != RowStatus::NotCapSection) row(json, d, w, NCASE);
    }
    json.end_array();
  }
  json.end_object();
  if (!r.rating) {
    json.null("rating");
    return;
  }
  json.begin_object("rating");
  json.real("condition_factor", single(r.request.condition));
  json.real("system_factor", single(r.request.system));
  // The live-load factors are fixed values: 1.75 for inventory and 1.35 for operating.
  json.real("inventory_ll_factor", 1.75f);
  json.real("operating_ll_factor", 1.35f);
  lowest(json, "lowest", r, d, r.lowest, NCASE);
  lowest(json, "lowest_d_region_shear", r, d, r.lowest_d_region, NCASE);
  for (const bool station : {false, true}) {
    json.begin_array(station ? "stations" : "sections");
    for (const ResistanceRow& w : r.rows) {
      // Only checked rows are rated. Rows within a support appear in the resistance arrays but not
      // in the rating arrays.
      if (w.station == station && w.status == RowStatus::Checked) rating_row(json, d, w, NCASE);
    }
    json.end_array();
  }
  json.end_object();
}

}  // namespace pierlive
