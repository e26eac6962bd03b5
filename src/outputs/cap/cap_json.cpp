// The cap's JSON. Values are written as single-precision reals, as every
// number of the document; a moment is given on the square cross-section
// and, beside it, along the skewed cap ("along_skewed_cap", null for the
// actions that are not moments). A ratio the families leave undefined is
// null.
#include "outputs/cap/cap_json.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace pierlive {
namespace {

std::string_view kind_name(CapActionKind kind) {
  switch (kind) {
    case CapActionKind::Reaction: return "reaction";
    case CapActionKind::FaceMoment: return "face-moment";
    case CapActionKind::BeamMoment: return "beam-moment";
    case CapActionKind::FaceShear: return "face-shear";
    case CapActionKind::ColumnMoment: return "column-moment";
    case CapActionKind::Load: return "load";
    case CapActionKind::ColumnForce: return "column-axial-force";
    case CapActionKind::TopMoment: return "column-top-moment";
    case CapActionKind::SoffitMoment: return "column-soffit-moment";
    case CapActionKind::BaseMoment: return "column-base-moment";
    case CapActionKind::ColumnShear: return "column-shear";
  }
  return "";
}

std::string_view status_name(CapStatus status) {
  switch (status) {
    case CapStatus::Ready: return "ready";
    case CapStatus::NoColumns: return "no-columns";
    case CapStatus::FrameUnstable: return "frame-unstable";
    case CapStatus::FrameUnsolved: return "frame-unsolved";
    case CapStatus::ColumnsNotAscending: return "columns-not-ascending";
    case CapStatus::PositionsNotFinite: return "positions-not-finite";
  }
  return "";
}

float real_of(double v) { return static_cast<float>(v); }

// A moment along the skewed cap beside its square value; null for others.
void along_skew(JsonText& json, std::string_view key, const CapModel& m, int a, double v) {
  if (is_moment(m.action(a).kind)) {
    json.real(key, real_of(along_skewed_cap(m, a, v)));
  } else {
    json.null(key);
  }
}

// The frame's parameters: bases, each column's height (base to the cap
// centreline), the sections and their properties.
void frame_of(JsonText& json, const CapModel& m) {
  const FrameParameters& f = m.support;
  json.begin_object("frame");
  json.text("base", f.base == ColumnBase::Pinned ? "pinned" : "fixed");
  Row<float, kMaxColumns> heights;
  for (int k = 1; k <= m.columns; ++k) heights(k) = real_of(f.height_of(k));
  row_reals(json, "column_heights", heights, m.columns);
  json.begin_object("column_section");
  if (f.column.diameter > 0) {
    json.text("shape", "round");
    json.real("diameter", real_of(f.column.diameter));
  } else {
    json.text("shape", "rectangular");
    json.real("width", real_of(f.column.width));
    json.real("depth", real_of(f.column.depth));
  }
  json.real("inertia", real_of(column_inertia(f.column)));
  json.real("area", real_of(column_area(f.column)));
  json.end_object();
  json.begin_object("cap_section");
  json.real("width", real_of(f.cap.width));
  json.real("depth", real_of(f.cap.depth));
  json.real("inertia", real_of(cap_inertia(f.cap)));
  json.real("area", real_of(cap_area(f.cap)));
  json.end_object();
  json.text("rigid_zones", "the cap between each column's faces, and between the centres of columns whose faces touch or overlap");
  json.text("column_moments", "left face in tension positive; MT at the cap centreline, MS at the soffit, MB at the base");
  json.end_object();
}

// Each column's extremes of the exact search with their concurrent forces.
void column_forces_of(JsonText& json, const CapAnalysis& cap) {
  const ColumnForces& cf = cap.columns;
  static constexpr std::string_view kGoverns[3] = {"N", "MT", "MB"};
  json.begin_array("column_forces");
  for (int k = 1; k <= cf.columns; ++k) {
    json.begin_object();
    json.number("column", k);
    for (int r = 1; r <= kColumnForceRows; ++r) {
      const ColumnForceRow& row = cf.row(r, k);
      const std::string key = std::string(r % 2 == 1 ? "largest_" : "smallest_") +
                              std::string(kGoverns[(r - 1) / 2]);
      if (!row.found) {
        json.null(key);
        continue;
      }
      json.begin_object(key);
      json.real("N", real_of(row.N));
      json.real("MT", real_of(row.MT));
      json.real("MB", real_of(row.MB));
      json.number("trucks", (row.smallest ? cap.search.action(row.action).smallest : cap.search.action(row.action).largest).at.trucks);
      json.end_object();
    }
    json.end_object();
  }
  json.end_array();
}

void model_of(JsonText& json, const CapModel& m) {
  json.begin_object("model");
  json.text("status", status_name(m.status));
  json.text("status_text", cap_status_text(m.status));
  if (m.on_frame()) {
    json.text("support", "frame");
    frame_of(json, m);
  } else if (!m.ready()) {
    json.null("support");
  } else {
    json.text("support", m.columns == 1 ? "fixed-to-one-column" : "knife-edges-continuous");
  }
  json.number("beams", m.beams);
  json.number("columns", m.columns);
  Row<float, kMaxBeams> beams;
  for (int i = 1; i <= m.beams; ++i) beams(i) = real_of(m.beam_x(i));
  row_reals(json, "beam_positions", beams, m.ready() ? m.beams : 0);
  // A pier with two lines: the ahead line's beams beside the back line's.
  if (m.two_lines()) {
    json.number("ahead_beams", m.ahead_beams);
    Row<float, kMaxBeams> ahead;
    for (int i = 1; i <= m.ahead_beams; ++i) ahead(i) = real_of(m.ahead_x(i));
    row_reals(json, "ahead_beam_positions", ahead, m.ready() ? m.ahead_beams : 0);
  }
  Row<float, kMaxColumns> centres;
  Row<float, 2 * kMaxColumns> faces;
  const int columns = m.ready() ? m.columns : 0;
  for (int k = 1; k <= columns; ++k) centres(k) = real_of(m.centres(k));
  for (int f = 1; f <= 2 * columns; ++f) faces(f) = real_of(m.faces(f));
  row_reals(json, "column_centres", centres, columns);
  row_reals(json, "column_faces", faces, 2 * columns);
  json.real("skew_factor", real_of(m.skew_factor));
  json.text("moments", "square cross-section, sagging positive; along_skewed_cap: divided by skew_factor");
  json.text("shears", "reactions left of the section minus loads left of it");
  json.number("actions", m.count);
  json.end_object();
}

void sections_of(JsonText& json, const CapModel& m) {
  json.begin_array("sections");
  for (int a = 1; a <= m.count; ++a) {
    const CapAction& act = m.action(a);
    json.begin_object();
    json.text("action", act.name());
    json.text("kind", kind_name(act.kind));
    const bool beam = act.kind == CapActionKind::BeamMoment || act.kind == CapActionKind::Load;
    json.number(beam ? "beam" : "column", act.index);
    if (beam && m.two_lines()) json.text("line", act.ahead ? "ahead" : "back");
    if (act.kind == CapActionKind::FaceMoment || act.kind == CapActionKind::FaceShear) {
      json.text("face", act.right_face ? "right" : "left");
    }
    if (act.kind == CapActionKind::FaceShear) json.text("side", act.just_right ? "just-right" : "just-left");
    if (act.kind == CapActionKind::Reaction || act.kind == CapActionKind::Load) {
      json.null("x");
    } else {
      json.real("x", real_of(act.x));
    }
    json.end_object();
  }
  json.end_array();
}

void influence_of(JsonText& json, const CapModel& m) {
  json.begin_array("influence");
  for (int a = 1; a <= m.count; ++a) {
    json.begin_object();
    json.text("action", m.action(a).name());
    Row<float, kMaxBeams> per_beam;
    for (int i = 1; i <= m.beams; ++i) per_beam(i) = real_of(m.influence(i, a));
    row_reals(json, "per_unit_load_at_beam", per_beam, m.beams);
    if (m.two_lines()) {
      Row<float, kMaxBeams> per_ahead;
      for (int i = 1; i <= m.ahead_beams; ++i) per_ahead(i) = real_of(m.ahead_influence(i, a));
      row_reals(json, "per_unit_load_at_ahead_beam", per_ahead, m.ahead_beams);
    }
    json.end_object();
  }
  json.end_array();
}

void cases_of(JsonText& json, const CapAnalysis& cap, const Findings& findings) {
  const CapCaseEnvelope& env = cap.family_envelope;
  json.begin_array("cases");
  for (int c = 1; c <= env.cases; ++c) {
    json.begin_object();
    json.number("case", c);
    json.boolean("feasible", findings.problems(c).feasible());
    Row<float, kMaxCapActions> values;
    for (int a = 1; a <= env.actions; ++a) values(a) = real_of(env.value(a, c));
    row_reals(json, "actions", values, env.actions);
    json.end_object();
  }
  json.end_array();
}

void extreme_cases(JsonText& json, std::string_view key, const ActionExtreme& e) {
  row_numbers(json, key, e.cases, e.found ? e.count : 0);
}

void envelope_of(JsonText& json, const CapAnalysis& cap, const Findings& findings) {
  const CapModel& m = cap.model;
  const CapCaseEnvelope& env = cap.family_envelope;
  json.begin_object("envelope");
  json.text("lever_rule", lever_rule_name(cap.basis.rule));
  json.boolean("factored", cap.basis.presence.any());
  Row<std::int32_t, kMaxCases> left_out;
  int n = 0;
  for (int c = 1; c <= env.cases; ++c) {
    if (!findings.problems(c).feasible()) left_out(++n) = c;
  }
  row_numbers(json, "infeasible_cases_left_out", left_out, n);
  json.begin_array("actions");
  for (int a = 1; a <= env.actions; ++a) {
    const ActionEnvelope& e = env.action(a);
    json.begin_object();
    json.text("action", m.action(a).name());
    for (int side = 0; side < 2; ++side) {
      const ActionExtreme& x = side == 0 ? e.largest : e.smallest;
      const std::string_view key = side == 0 ? "largest" : "smallest";
      if (x.found) {
        json.real(key, real_of(x.value));
      } else {
        json.null(key);
      }
      extreme_cases(json, side == 0 ? "largest_cases" : "smallest_cases", x);
      along_skew(json, side == 0 ? "largest_along_skewed_cap" : "smallest_along_skewed_cap", m, a, x.value);
    }
    json.end_object();
  }
  json.end_array();
  json.end_object();
}

void exact_of(JsonText& json, std::string_view key, const CapModel& m, int a, const CapExtreme& e, int case_number) {
  if (!e.found) {
    json.null(key);
    return;
  }
  json.begin_object(key);
  json.real("value", real_of(e.value));
  along_skew(json, "along_skewed_cap", m, a, e.value);
  json.number("trucks", e.at.trucks);
  row_reals(json, "wheel_lines", e.at.wheels, 2 * e.at.trucks);
  json.real("presence_factor", e.at.factor);
  row_reals(json, "p_loads", e.at.p_loads, m.beams);
  if (m.two_lines()) row_reals(json, "ahead_p_loads", e.at.ahead_p_loads, m.ahead_beams);
  if (e.families.found) {
    json.real("families", real_of(e.families.value));
  } else {
    json.null("families");
  }
  json.real("ratio", real_of(e.ratio));
  json.boolean("beyond_one_percent", e.beyond);
  if (case_number > 0) {
    json.number("case", case_number);
  } else {
    json.null("case");
  }
  json.end_object();
}

// The actions cap case j governs, each as {"action", "extreme"}.
void governs_of(JsonText& json, const Findings& findings, int j) {
  const CapCases& cc = findings.cap_cases;
  const CapModel& m = findings.cap.model;
  json.begin_array("governs");
  for (int a = 1; a <= findings.cap.search.actions; ++a) {
    for (int side = 0; side < 2; ++side) {
      if ((side == 0 ? cc.largest_case(a) : cc.smallest_case(a)) != j) continue;
      json.begin_object();
      json.text("action", m.action(a).name());
      json.text("extreme", side == 0 ? "largest" : "smallest");
      json.end_object();
    }
  }
  json.end_array();
}

void governing_of(JsonText& json, const Findings& findings) {
  const CapAnalysis& cap = findings.cap;
  const CapSearchResult& s = cap.search;
  const CapCases& cc = findings.cap_cases;
  json.begin_object("governing");
  json.text("lever_rule", lever_rule_name(cap.basis.rule));
  json.boolean("factored", cap.basis.presence.any());
  json.number("largest_truck_count", s.largest_trucks);
  json.number("candidates", s.candidates);
  json.number("beyond_one_percent", s.beyond);
  json.begin_array("actions");
  for (int a = 1; a <= s.actions; ++a) {
    json.begin_object();
    json.text("action", cap.model.action(a).name());
    const int large = cc.largest_case(a), small = cc.smallest_case(a);
    exact_of(json, "largest", cap.model, a, s.action(a).largest, large > 0 ? cc.number(large) : 0);
    exact_of(json, "smallest", cap.model, a, s.action(a).smallest, small > 0 ? cc.number(small) : 0);
    json.end_object();
  }
  json.end_array();
  // The placements beyond the families as cases, the most important first.
  json.begin_array("cases");
  for (int j = 1; j <= cc.count; ++j) {
    json.begin_object();
    json.number("case", cc.number(j));
    json.number("trucks", cc.at(j).trucks);
    row_reals(json, "wheel_lines", cc.at(j).wheels, 2 * cc.at(j).trucks);
    json.real("beyond_share", real_of(cc.share(j)));
    governs_of(json, findings, j);
    json.end_object();
  }
  json.end_array();
  json.end_object();
}

}  // namespace

void cap_json(JsonText& json, const Findings& findings) {
  if (!findings.capped) {
    json.null("cap");
    return;
  }
  const CapAnalysis& cap = findings.cap;
  json.begin_object("cap");
  model_of(json, cap.model);
  sections_of(json, cap.model);
  influence_of(json, cap.model);
  cases_of(json, cap, findings);
  envelope_of(json, cap, findings);
  governing_of(json, findings);
  if (cap.model.on_frame()) column_forces_of(json, cap);
  json.end_object();
}

void cap_case_json(JsonText& json, const Findings& findings, int c) {
  const CapCases& cc = findings.cap_cases;
  if (!findings.capped) return;
  for (int j = 1; j <= cc.count; ++j) {
    if (cc.number(j) == c) governs_of(json, findings, j);
  }
}

}  // namespace pierlive
