// The LRFD member of the JSON. Its values are worked in double precision
// and written, like every real of the document, as the shortest decimal of
// the nearest single-precision value.
#include "outputs/lrfd/lrfd_json.hpp"

#include "model/single_precision.hpp"

namespace pierlive {

namespace {

void lane_row(JsonText& json, std::string_view key, const LaneRow& row, int n) {
  json.begin_array(key, true);
  for (int j = 1; j <= n; ++j) json.real(single(row(j)));
  json.end_array();
}

void loads_of(JsonText& json, const LrfdLoads& loads, LrfdLoading kind) {
  json.begin_object();
  json.text("loading", lrfd_loading_name(kind));
  json.real("truck", single(loads.truck));
  json.real("lane", single(loads.lane));
  json.real("impact", single(loads.impact));
  json.real("wheel_line", single(loads.wheel_line()));
  json.real("lane_per_foot", single(loads.lane_per_foot()));
  json.end_object();
}

void inputs(JsonText& json, const LrfdFindings& f) {
  const LrfdRequest& q = f.request;
  json.begin_object("inputs");
  json.text("source", q.from_spans ? "spans" : "given");
  if (q.from_spans) {
    json.begin_object("spans");
    json.real("left", single(q.spans.left));
    json.real("right", single(q.spans.right));
    json.boolean("continuous", q.spans.support == PierSupport::Continuous);
    json.begin_object("reactions");
    json.real("truck", single(q.reactions.truck));
    json.real("tandem", single(q.reactions.tandem));
    json.real("lane", single(q.reactions.lane));
    json.real("two_trucks", single(q.reactions.two_trucks));
    json.end_object();
    json.end_object();
  } else {
    json.null("spans");
  }
  json.real("impact", single(q.given.impact));
  json.begin_array("loadings");
  for (int l = 0; l < f.loadings; ++l) loads_of(json, f.loading[static_cast<std::size_t>(l)], f.kind[static_cast<std::size_t>(l)]);
  json.end_array();
  json.end_object();
}

void lanes(JsonText& json, const LrfdFindings& f) {
  const LrfdSetup& s = f.setup[0];
  json.begin_object("lanes");
  json.real("left_curb", single(s.left_curb));
  json.real("right_curb", single(s.right_curb));
  json.number("count", s.lanes.count);
  json.real("width", single(s.lanes.width));
  json.number("searched", s.lanes_searched);
  json.boolean("capped", f.lanes_capped);
  json.end_object();
}

void extreme(JsonText& json, std::string_view key, const LrfdFindings& f, const LrfdSide& s, int NCASE) {
  json.begin_object(key);
  if (s.found) {
    const LanePlacement& p = s.placement;
    json.real("value", single(s.value));
    json.real("bound", single(s.bound));
    json.number("lanes_loaded", p.lanes);
    json.text("loading", lrfd_loading_name(f.kind[static_cast<std::size_t>(s.loading)]));
    json.begin_object("placement");
    lane_row(json, "loaded_left", p.loaded_left, p.lanes);
    lane_row(json, "lane_left", p.lane_left, p.lanes);
    json.begin_array("wheel_lines", true);
    for (int k = 1; k <= 2 * p.lanes; ++k) json.real(single(p.wheels(k)));
    json.end_array();
    json.real("presence_factor", single(p.presence));
    json.end_object();
    if (s.further > 0) {
      json.number("case", NCASE + s.further);
    } else {
      json.null("case");
    }
  } else {
    json.null("value");
    json.null("bound");
    json.null("lanes_loaded");
    json.null("loading");
    json.null("placement");
    json.null("case");
  }
  if (s.families_found) {
    json.real("families", single(s.families));
  } else {
    json.null("families");
  }
  json.end_object();
}

}  // namespace

void append_lrfd_json(JsonText& json, const Findings& findings, int NCASE) {
  const LrfdFindings& f = findings.lrfd;
  if (!f.on) {
    json.null("lrfd");
    return;
  }
  json.begin_object("lrfd");
  inputs(json, f);
  lanes(json, f);
  json.text("status", f.status == LrfdStatus::Searched ? "searched"
                      : f.status == LrfdStatus::NoLane ? "no-lane"
                                                      : "not-searched");
  json.begin_object("actions");
  for (int a = 1; a <= f.actions; ++a) {
    const LrfdAction& act = f.action(a);
    json.begin_object(act.name());
    extreme(json, "largest", f, act.largest, NCASE);
    extreme(json, "smallest", f, act.smallest, NCASE);
    json.end_object();
  }
  json.end_object();
  json.end_object();
}

}  // namespace pierlive
