// The cap's section of the page. The horizontal scale is the case figures'
// (fit_cross_section), so that a section of the cap stands under the beam
// or face it belongs to in every figure. The moment envelope is worked out
// at the faces and under the beams only: the figure joins those points with
// straight lines and says so, and writes every value it draws. Shears are
// worked out at the faces alone, so they are drawn as bars there.
#include "outputs/cap/cap_page.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include <string_view>

#include "outputs/drawing_scale.hpp"
#include "outputs/text/markup_text.hpp"
#include "outputs/text/real_text.hpp"

namespace pierlive {
namespace {

// Heights down the cap figure (y grows downward), in drawing units.
struct CapBands {
  static constexpr double beam_label = 14;
  static constexpr double beam_top = 20;
  static constexpr double cap_top = 36;
  static constexpr double cap_bottom = 50;
  static constexpr double column_bottom = 80;
  static constexpr double moment_label_top = 140;   // largest moments, written upward from here
  static constexpr double moment_axis = 220;        // zero moment
  static constexpr double moment_reach = 70;        // the largest moment of the figure
  static constexpr double moment_label_bottom = 300; // smallest moments, written downward from here
  static constexpr double shear_label_top = 400;
  static constexpr double shear_axis = 460;
  static constexpr double shear_reach = 50;
  static constexpr double shear_label_bottom = 520;
  static constexpr double height = 590;
};

bool is_moment(const CapAction& a) {
  return a.kind == CapActionKind::FaceMoment || a.kind == CapActionKind::BeamMoment;
}

std::string value_text(bool found, double v) { return found ? fmt::format("{:.3f}", v) : std::string("-"); }

// A vertical label at x, standing up from y (upward) or hanging down from it.
void label(std::string& out, double x, double y, bool upward, std::string_view cls, std::string_view text) {
  fmt::format_to(std::back_inserter(out),
                 "<text class=\"{} vertical\" x=\"{:.1f}\" y=\"{:.1f}\" transform=\"rotate(-90 {:.1f} {:.1f})\" "
                 "font-size=\"9\" text-anchor=\"{}\">{}</text>\n",
                 cls, x, y, x, y, upward ? "start" : "end", text);
}

// The sections of the moment envelope in order along the cap.
struct MomentSection {
  int action = 0;
  double x = 0;
};

void cap_figure(std::string& out, const RunResults& r, const CapAnalysis& cap) {
  auto to = std::back_inserter(out);
  const CapModel& m = cap.model;
  const CapCaseEnvelope& env = cap.family_envelope;
  const CapSearchResult& s = cap.search;
  const DrawingScale scale = fit_cross_section(r);
  using B = CapBands;
  fmt::format_to(to,
                 "<figure class=\"case cap\" id=\"cap-figure\">\n<figcaption>The pier cap: moment and shear "
                 "envelopes</figcaption>\n<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"section\" "
                 "viewBox=\"0 0 {} {}\" role=\"img\"><title>The pier cap on its columns with the envelopes of its "
                 "moments and shears</title>\n",
                 kFigureWidth, B::height);

  // The cap, the columns with their faces, the beams.
  double left = scale.x(static_cast<float>(m.faces(1))), right = scale.x(static_cast<float>(m.faces(2 * m.columns)));
  for (int i = 1; i <= m.beams; ++i) {
    left = std::min(left, scale.x(static_cast<float>(m.beam_x(i))) - 6);
    right = std::max(right, scale.x(static_cast<float>(m.beam_x(i))) + 6);
  }
  fmt::format_to(to, "<rect class=\"cap\" x=\"{:.1f}\" y=\"{}\" width=\"{:.1f}\" height=\"{}\"/>\n", left, B::cap_top,
                 right - left, B::cap_bottom - B::cap_top);
  for (int k = 1; k <= m.columns; ++k) {
    const double a = scale.x(static_cast<float>(m.faces(2 * k - 1))), b = scale.x(static_cast<float>(m.faces(2 * k)));
    fmt::format_to(to,
                   "<rect class=\"column\" x=\"{:.1f}\" y=\"{}\" width=\"{:.1f}\" height=\"{}\"/>\n"
                   "<text class=\"column-label\" x=\"{:.1f}\" y=\"{}\">C{}</text>\n",
                   a, B::cap_bottom, std::max(b - a, 0.5), B::column_bottom - B::cap_bottom, (a + b) / 2,
                   B::column_bottom - 10, k);
    // Each face carried down through both envelopes, so that their values
    // stand under the face they belong to.
    for (double f : {a, b}) {
      fmt::format_to(to, "<line class=\"curb-line\" x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\"/>\n", f,
                     B::column_bottom, B::shear_label_bottom);
    }
  }
  for (int i = 1; i <= m.beams; ++i) {
    const double b = scale.x(static_cast<float>(m.beam_x(i)));
    fmt::format_to(to,
                   "<rect class=\"beam\" x=\"{:.1f}\" y=\"{}\" width=\"6\" height=\"{}\"/>\n"
                   "<text class=\"beam-label\" x=\"{:.1f}\" y=\"{}\">B{}</text>\n",
                   b - 3, B::beam_top, B::cap_top - B::beam_top, b, B::beam_label, i);
  }

  // The moment envelope: the families' largest and smallest at every
  // section, and the exact extremes as points.
  std::array<MomentSection, kMaxCapActions> at{};
  int n = 0;
  double reach = 0;
  for (int a = 1; a <= m.count; ++a) {
    if (!is_moment(m.action(a))) continue;
    at[static_cast<std::size_t>(n++)] = MomentSection{a, m.action(a).x};
    const ActionEnvelope& e = env.action(a);
    reach = std::max({reach, std::abs(e.largest.value), std::abs(e.smallest.value)});
    if (s.action(a).largest.found) reach = std::max(reach, std::abs(s.action(a).largest.value));
    if (s.action(a).smallest.found) reach = std::max(reach, std::abs(s.action(a).smallest.value));
  }
  std::stable_sort(at.begin(), at.begin() + n, [](const MomentSection& p, const MomentSection& q) { return p.x < q.x; });
  const auto y_moment = [&](double v) {
    return B::moment_axis - (reach > 0 && std::isfinite(v) ? v / reach * B::moment_reach : 0.0);
  };
  fmt::format_to(to,
                 "<line class=\"bar-base\" x1=\"{:.1f}\" y1=\"{}\" x2=\"{:.1f}\" y2=\"{}\"/>\n"
                 "<text x=\"4\" y=\"{}\">M</text>\n",
                 left, B::moment_axis, right, B::moment_axis, B::moment_axis - 4);
  for (int side = 0; side < 2; ++side) {
    // The largest solid, the smallest dashed: told apart without colour.
    fmt::format_to(to, "<polyline class=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"1.5\"{} points=\"",
                   side == 0 ? "m-largest" : "m-smallest", side == 0 ? "#2d6cb0" : "#b00020",
                   side == 0 ? "" : " stroke-dasharray=\"5 3\"");
    for (int k = 0; k < n; ++k) {
      const ActionEnvelope& e = env.action(at[static_cast<std::size_t>(k)].action);
      const double v = side == 0 ? e.largest.value : e.smallest.value;
      fmt::format_to(to, "{}{:.1f},{:.1f}", k > 0 ? " " : "", scale.x(static_cast<float>(at[static_cast<std::size_t>(k)].x)),
                     y_moment(v));
    }
    fmt::format_to(to, "\"/>\n");
  }
  for (int k = 0; k < n; ++k) {
    const int a = at[static_cast<std::size_t>(k)].action;
    const double x = scale.x(static_cast<float>(at[static_cast<std::size_t>(k)].x));
    const ActionEnvelope& e = env.action(a);
    for (const CapExtreme* x_e : {&s.action(a).largest, &s.action(a).smallest}) {
      if (!x_e->found) continue;
      fmt::format_to(to, "<circle class=\"exact\" fill=\"{}\" stroke=\"#111\" cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\"><title>{} exact {:.3f}</title></circle>\n",
                     x_e->beyond ? "#b00020" : "#fff", x, y_moment(x_e->value), m.action(a).name(), x_e->value);
    }
    label(out, x, B::moment_label_top, true, "m-value", value_text(e.largest.found, e.largest.value));
    label(out, x, B::moment_label_bottom, false, "m-value", value_text(e.smallest.found, e.smallest.value));
  }

  // The shear envelope at the faces: a bar up to the largest, one down to
  // the smallest, just left of a face left of it and just right right of it.
  double shear_reach = 0;
  for (int a = 1; a <= m.count; ++a) {
    if (m.action(a).kind != CapActionKind::FaceShear) continue;
    shear_reach = std::max({shear_reach, std::abs(env.action(a).largest.value), std::abs(env.action(a).smallest.value)});
  }
  const auto h_shear = [&](double v) { return shear_reach > 0 && std::isfinite(v) ? v / shear_reach * B::shear_reach : 0.0; };
  fmt::format_to(to,
                 "<line class=\"bar-base\" x1=\"{:.1f}\" y1=\"{}\" x2=\"{:.1f}\" y2=\"{}\"/>\n"
                 "<text x=\"4\" y=\"{}\">V</text>\n",
                 left, B::shear_axis, right, B::shear_axis, B::shear_axis - 4);
  for (int a = 1; a <= m.count; ++a) {
    const CapAction& act = m.action(a);
    if (act.kind != CapActionKind::FaceShear) continue;
    const double face = scale.x(static_cast<float>(act.x));
    const double x = face + (act.just_right ? 3.0 : -3.0);
    const ActionEnvelope& e = env.action(a);
    for (int side = 0; side < 2; ++side) {
      const double v = side == 0 ? e.largest.value : e.smallest.value;
      const double h = h_shear(v);
      fmt::format_to(to, "<rect class=\"shear\" fill=\"{}\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"3\" height=\"{:.1f}\"><title>{} {} {:.3f}</title></rect>\n",
                     side == 0 ? "#2d6cb0" : "#b00020", x - 1.5, std::min(B::shear_axis, B::shear_axis - h), std::abs(h), act.name(),
                     side == 0 ? "largest" : "smallest", v);
    }
    // Either side of a face the shears differ only by a load standing on
    // it: one label at the face when they agree, else one a side.
    int other = 0;
    for (int b = 1; b <= m.count; ++b) {
      const CapAction& o = m.action(b);
      if (b != a && o.kind == CapActionKind::FaceShear && o.index == act.index && o.right_face == act.right_face) other = b;
    }
    const ActionEnvelope* pair = other > 0 ? &env.action(other) : nullptr;
    const bool same = pair != nullptr && value_text(true, pair->largest.value) == value_text(true, e.largest.value) &&
                      value_text(true, pair->smallest.value) == value_text(true, e.smallest.value);
    if (same && act.just_right) continue;
    const double at_label = same ? face : face + (act.just_right ? 6.0 : -6.0);
    label(out, at_label, B::shear_label_top, true, "v-value", value_text(e.largest.found, e.largest.value));
    label(out, at_label, B::shear_label_bottom, false, "v-value", value_text(e.smallest.found, e.smallest.value));
  }
  fmt::format_to(to, "</svg>\n</figure>\n");
}

std::string cases_text(const ActionExtreme& e) {
  std::string text;
  for (int k = 1; k <= e.count; ++k) {
    fmt::format_to(std::back_inserter(text), "{}<a href=\"#case-{}\">{}</a>", k > 1 ? " " : "", e.cases(k), e.cases(k));
  }
  return text;
}

// The frame: the cap's centreline and each column drawn to its height, at
// the case figures' horizontal scale, or smaller where the tallest column
// would not fit; the families' largest and smallest top and base moments
// written at the top and the base of each column.
void frame_figure(std::string& out, const RunResults& r, const CapAnalysis& cap) {
  auto to = std::back_inserter(out);
  const CapModel& m = cap.model;
  const CapCaseEnvelope& env = cap.family_envelope;
  const DrawingScale scale = fit_cross_section(r);
  constexpr double kTop = 50, kMostHeight = 300, kBottomRoom = 50;
  double tallest = 0;
  for (int k = 1; k <= m.columns; ++k) tallest = std::max(tallest, m.support.height_of(k));
  const double per_foot = std::min(scale.units_per_length, tallest > 0 ? kMostHeight / tallest : 1.0);
  const double height = kTop + tallest * per_foot + kBottomRoom;
  fmt::format_to(to,
                 "<figure class=\"case frame\" id=\"frame-figure\">\n<figcaption>The frame: columns to their height, "
                 "{:.2f} drawing units per foot down ({:.2f} across); each column's largest / smallest top (MT) and "
                 "base (MB) moment over the cases, left face in tension positive"
                 "</figcaption>\n<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"section\" viewBox=\"0 0 {} {:.0f}\" "
                 "role=\"img\"><title>The cap and its columns as one frame with the columns' top and base moments"
                 "</title>\n",
                 per_foot, scale.units_per_length, kFigureWidth, height);
  const double left = scale.x(static_cast<float>(m.frame.points > 0 ? m.frame.point(1).x : m.faces(1)));
  const double right = scale.x(static_cast<float>(m.frame.points > 0 ? m.frame.point(m.frame.points).x
                                                                      : m.faces(2 * m.columns)));
  fmt::format_to(to, "<line class=\"cap\" stroke=\"#111\" stroke-width=\"3\" x1=\"{:.1f}\" y1=\"{}\" x2=\"{:.1f}\" y2=\"{}\"/>\n",
                 left, kTop, right, kTop);
  const auto value = [&](const char* name, int k, bool largest) {
    const int a = find_cap_action(m, fmt::format("{}{}", name, k));
    const ActionExtreme& e = largest ? env.action(a).largest : env.action(a).smallest;
    return a > 0 ? value_text(e.found, e.value) : std::string("-");
  };
  for (int k = 1; k <= m.columns; ++k) {
    const double a = scale.x(static_cast<float>(m.faces(2 * k - 1))), b = scale.x(static_cast<float>(m.faces(2 * k)));
    const double bottom = kTop + m.support.height_of(k) * per_foot;
    fmt::format_to(to,
                   "<rect class=\"column\" x=\"{:.1f}\" y=\"{}\" width=\"{:.1f}\" height=\"{:.1f}\"/>\n"
                   "<text class=\"column-label\" x=\"{:.1f}\" y=\"{:.1f}\">C{} H {:.2f}</text>\n"
                   "<text class=\"m-value\" font-size=\"9\" x=\"{:.1f}\" y=\"{}\">MT {} / {}</text>\n"
                   "<text class=\"m-value\" font-size=\"9\" x=\"{:.1f}\" y=\"{:.1f}\">MB {} / {}</text>\n",
                   a, kTop, std::max(b - a, 0.5), bottom - kTop, (a + b) / 2, bottom + 14, k, m.support.height_of(k),
                   b + 4, kTop + 12, value("MT", k, true), value("MT", k, false), b + 4, bottom - 4,
                   value("MB", k, true), value("MB", k, false));
  }
  out += "</svg>\n</figure>\n";
}

std::string placement_text(const CapExtreme& e, int case_number) {
  if (!e.found) return "-";
  std::string text = fmt::format("{} truck{} at ", e.at.trucks, e.at.trucks == 1 ? "" : "s");
  for (int k = 1; k <= 2 * e.at.trucks; ++k) {
    if (k > 1) text += ' ';
    append_real(text, e.at.wheels(k), "?");
  }
  if (case_number > 0) fmt::format_to(std::back_inserter(text), ": <a href=\"#case-{0}\">case {0}</a>", case_number);
  return text;
}

void action_table(std::string& out, const CapAnalysis& cap, const CapCases& cc) {
  auto to = std::back_inserter(out);
  const CapModel& m = cap.model;
  const bool skewed = m.skew_factor != 1.0;
  out += "<table class=\"cap-actions\">\n<tr><th scope=\"col\">Action</th><th scope=\"col\">Extreme</th>"
         "<th scope=\"col\">Families</th><th scope=\"col\">In cases</th><th scope=\"col\">Exact</th>"
         "<th scope=\"col\">Ratio</th><th scope=\"col\">Exact placement</th>";
  if (skewed) out += "<th scope=\"col\">Families along the skewed cap</th><th scope=\"col\">Exact along the skewed cap</th>";
  out += "</tr>\n";
  for (int a = 1; a <= cap.search.actions; ++a) {
    for (int side = 0; side < 2; ++side) {
      const CapExtreme& e = side == 0 ? cap.search.action(a).largest : cap.search.action(a).smallest;
      const int j = side == 0 ? cc.largest_case(a) : cc.smallest_case(a);
      const int number = j > 0 ? cc.first_number + j - 1 : 0;
      if (side == 0) {
        fmt::format_to(to, "<tr><th scope=\"row\" rowspan=\"2\">{}</th>", m.action(a).name());
      } else {
        out += "<tr>";
      }
      fmt::format_to(to, "<td>{}</td><td>{}</td><td class=\"governing\">{}</td><td{}>{}</td><td>{}</td>"
                         "<td class=\"governing\">{}</td>",
                     side == 0 ? "largest" : "smallest", value_text(e.families.found, e.families.value),
                     cases_text(e.families), e.beyond ? " class=\"largest\"" : "", value_text(e.found, e.value),
                     std::isnan(e.ratio) || !e.found ? std::string("-") : fmt::format("{:.3f}", e.ratio),
                     placement_text(e, number));
      if (skewed) {
        const bool moment = pierlive::is_moment(m.action(a).kind);
        fmt::format_to(to, "<td>{}</td><td>{}</td>",
                       moment ? value_text(e.families.found, along_skewed_cap(m, a, e.families.value)) : "",
                       moment ? value_text(e.found, along_skewed_cap(m, a, e.value)) : "");
      }
      out += "</tr>\n";
    }
  }
  out += "</table>\n";
}

}  // namespace

void append_cap_section(std::string& out, const RunResults& results, const Findings& findings) {
  auto to = std::back_inserter(out);
  const CapAnalysis& cap = findings.cap;
  out += "<section id=\"cap\">\n<h2>Pier cap</h2>\n";
  if (!cap.model.ready()) {
    out += "<p class=\"note\">No cap actions: ";
    append_markup_text(out, cap_status_text(cap.model.status));
    out += ".</p>\n</section>\n";
    return;
  }
  fmt::format_to(to,
                 "<p class=\"legend\">The cap as a beam on the square cross-section: {}. Moments are sagging "
                 "positive, drawn upward, in the deck's force unit times feet on the square section{}; the shear at "
                 "a section is the reactions left of it minus the loads left of it, upward positive. The lines are "
                 "the largest and smallest over the feasible cases ({}), worked out at the column faces and under "
                 "the beams and joined straight between them; the points are the exact extremes over any placement "
                 "of 1 to {} trucks (statics rule), filled red where they go more than 1% past the cases taken on the "
                 "same statics rule (a point beyond a line of another rule is that rule's difference). Values "
                 "are written above (largest) and below (smallest) each section.</p>\n",
                 cap.model.on_frame() ? "a member of one plane frame with its columns, rigid between each column's faces"
                 : cap.model.columns == 1 ? "fixed to its one column, two cantilevers"
                                        : "knife edges at the column centres, continuous over them, cantilevers "
                                          "beyond the outer columns",
                 cap.model.skew_factor != 1.0 ? "; the table also gives them along the skewed cap, divided by the "
                                                "skew factor"
                                              : "",
                 lever_rule_name(cap.basis.rule), cap.search.largest_trucks);
  cap_figure(out, results, cap);
  if (cap.model.on_frame()) frame_figure(out, results, cap);
  action_table(out, cap, findings.cap_cases);
  fmt::format_to(to, "<p class=\"note\">{} extreme{} beyond the cases by more than 1%.</p>\n", cap.search.beyond,
                 cap.search.beyond == 1 ? "" : "s");
  out += "</section>\n";
}

void append_case_cap_actions(std::string& out, const Findings& findings, int c) {
  const CapModel& m = findings.cap.model;
  const CapCaseEnvelope& env = findings.cap.family_envelope;
  if (!findings.capped || !m.ready() || c < 1 || c > env.cases) return;
  auto to = std::back_inserter(out);
  out += "<table class=\"loads cap-actions\">\n<tr><th scope=\"row\">Cap action</th>";
  for (int a = 1; a <= env.actions; ++a) fmt::format_to(to, "<th scope=\"col\">{}</th>", m.action(a).name());
  out += "</tr>\n<tr><th scope=\"row\">Value</th>";
  for (int a = 1; a <= env.actions; ++a) fmt::format_to(to, "<td>{:.3f}</td>", env.value(a, c));
  out += "</tr>\n</table>\n";
}

}  // namespace pierlive
