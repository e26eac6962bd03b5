// The design member of the JSON. Reals, like every real of the document,
// are the shortest decimals of the nearest single-precision values.
#include "outputs/design/design_json.hpp"

#include "model/single_precision.hpp"

namespace pierlive {

// When the loads' count is zero the array stays empty; otherwise it always holds exactly `beams`
// entries, one per beam, each read through `at` rather than stopping at the loads' own count.
void dead_loads_json(JsonText& json, std::string_view key, const DeadLoads& l, int beams) {
  json.begin_array(key, true);
  if (l.count > 0) {
    for (int b = 1; b <= beams; ++b) json.real(single(l.at(b)));
  }
  json.end_array();
}

namespace {

void inputs(JsonText& json, const DesignFindings& d) {
  const DesignRequest& q = d.request;
  json.begin_object("inputs");
  dead_loads_json(json, "dc", q.dc, d.beams);
  dead_loads_json(json, "dw", q.dw, d.beams);
  // Without a given section the member is null rather than an object of zeros, so a reader can
  // tell an absent cap from a cap of zero size.
  if (q.section.given()) {
    json.begin_object("cap_section");
    json.real("width", single(q.section.width));
    json.real("depth", single(q.section.depth));
    json.end_object();
  } else {
    json.null("cap_section");
  }
  // The cap's two ends, always two entries, first `cap_from` then `cap_to`.
  json.begin_array("cap_ends", true);
  json.real(single(d.cap_from));
  json.real(single(d.cap_to));
  json.end_array();
  json.real("cap_weight", single(d.cap_weight));
  json.real("cap_load", single(d.cap_load));
  json.real("station_step", single(q.station));
  json.real("eta", single(q.eta));
  json.boolean("dead_load_given", q.any_dead_load());
  json.begin_array("combinations");
  for (int c = 0; c < q.combinations; ++c) {
    const Combination& k = q.combination[static_cast<std::size_t>(c)];
    json.begin_object();
    json.text("name", k.name());
    json.real("dc_max", single(k.dc_max));
    json.real("dc_min", single(k.dc_min));
    json.real("dw_max", single(k.dw_max));
    json.real("dw_min", single(k.dw_min));
    json.real("ll", single(k.ll));
    // Only a strength combination takes the request's eta as its load modifier; every other
    // combination reports 1.0, as the table's header does.
    json.real("load_modifier", single(k.strength ? q.eta : 1.0));
    json.end_object();
  }
  json.end_array();
  json.end_object();
}

// A side not found still writes every member, with zero value, bound and lanes and an empty
// placement, so the object keeps one shape. The case number is `NCASE` plus the further index:
// with `NCASE` 12 and `further` 3 it is 15; it is null when `further` is zero or less.
void live(JsonText& json, std::string_view key, const LrfdSide& s, int NCASE) {
  json.begin_object(key);
  json.real("value", single(s.found ? s.value : 0.0));
  json.real("bound", single(s.found ? s.bound : 0.0));
  if (s.further > 0) {
    json.number("case", NCASE + s.further);
  } else {
    json.null("case");
  }
  json.number("lanes_loaded", s.found ? s.placement.lanes : 0);
  json.begin_array("loaded_left", true);
  // The `found` test in the loop's condition keeps an unfound side's array empty, whatever its
  // placement holds.
  for (int j = 1; s.found && j <= s.placement.lanes; ++j) json.real(single(s.placement.loaded_left(j)));
  json.end_array();
  json.end_object();
}

// `concurrent` is keyed by the action's companion names, one member per companion, in the order
// `companion_name` gives them.
void combined(JsonText& json, std::string_view key, const DesignAction& a, const CombinedValue& v) {
  json.begin_object(key);
  json.real("value", single(v.value));
  json.real("dc_factor", single(v.dc_factor));
  json.real("dw_factor", single(v.dw_factor));
  json.real("ll_factor", single(v.ll_factor));
  json.begin_object("concurrent");
  for (int j = 0; j < a.companions; ++j) json.real(a.companion_name(j), single(v.concurrent[static_cast<std::size_t>(j)]));
  json.end_object();
  json.end_object();
}

// Reactions and column actions carry their column's number and take x from that column's position;
// every other kind takes x from its own effects.
void action(JsonText& json, const DesignFindings& d, const DesignAction& a, int NCASE) {
  json.begin_object();
  json.text("name", a.name());
  json.text("kind", design_kind_name(a.effects.kind));
  if (a.effects.kind == DesignKind::Reaction || a.effects.kind == DesignKind::ColumnMoment ||
      a.effects.kind == DesignKind::ColumnForce) {
    json.number("column", a.effects.column);
    json.real("x", single(d.column_x(a.effects.column)));
  } else {
    json.real("x", single(a.effects.x));
  }
  // A shear's side, and a moment's at a column centre where it jumps.
  if (a.effects.kind == DesignKind::Shear || a.effects.sided) {
    json.text("side", a.effects.just_right ? "right" : "left");
  }
  json.real("dc_beams", single(a.effects.dc_beams));
  json.real("dc_cap", single(a.effects.dc_cap));
  // The total DC goes out beside its beam and cap parts.
  json.real("dc", single(a.effects.dc()));
  json.real("dw", single(a.effects.dw));
  live(json, "ll_largest", a.ll_largest, NCASE);
  live(json, "ll_smallest", a.ll_smallest, NCASE);
  json.begin_array("combinations");
  for (int c = 0; c < d.request.combinations; ++c) {
    const auto k = static_cast<std::size_t>(c);
    json.begin_object();
    json.text("name", d.request.combination[k].name());
    combined(json, "largest", a, a.largest[k]);
    combined(json, "smallest", a, a.smallest[k]);
    json.end_object();
  }
  json.end_array();
  json.end_object();
}

}  // namespace

// When design is off the member is null and nothing else is written. Otherwise the inputs come
// first, then the status, then every section's action followed by every station action, each
// through `action`.
void append_design_json(JsonText& json, const Findings& findings, int NCASE) {
  const DesignFindings& d = findings.design;
  if (!d.on) {
    json.null("design");
    return;
  }
  json.begin_object("design");
  inputs(json, d);
  // Any status other than Ready is written as "no-cap".
  json.text("status", d.cap == CapStatus::Ready ? "ready" : "no-cap");
  json.boolean("searched", d.searched);
  json.real("bound", single(d.bound));
  json.begin_array("sections");
  for (const DesignAction& a : d.sections) action(json, d, a, NCASE);
  json.end_array();
  json.begin_array("stations");
  for (const DesignAction& a : d.station_actions) action(json, d, a, NCASE);
  json.end_array();
  json.end_object();
}

}  // namespace pierlive
