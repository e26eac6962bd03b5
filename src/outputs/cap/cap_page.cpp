// The cap's section of the page. The horizontal scale is the case figures'
// (fit_cross_section), so that a section of the cap stands under the beam
// or face it belongs to in every figure; room is added at the left for the
// diagrams' scales, and text is sized to print at 7 pt or more. The moment
// envelope is worked out at the faces and under the beams only: the figure
// joins those points with straight lines and says so. Shears are worked out
// at the faces alone, so the families' are drawn as bars there. Labels are
// placed by label_layout.hpp, so that none covers another.
#include "outputs/cap/cap_page.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/core.h>
#include <iterator>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "outputs/drawing_scale.hpp"
#include "outputs/figure_parts.hpp"
#include "outputs/label_layout.hpp"
#include "outputs/text/markup_text.hpp"
#include "outputs/text/page_numbers.hpp"

namespace pierlive {
namespace {

// The figures' drawing units are the diagrams' (figure_parts.hpp).
constexpr double kPlotHeight = 260;       // from the largest value drawn to the smallest
constexpr double kLabelOffset = 8;        // from a point to the near end of its label
constexpr double kMarginBelow = 8;

// The colours and dashes of a loading; each is also told by its marker,
// its dash and the side of the section its labels stand on.
constexpr std::string_view kFamiliesColour = "#2d6cb0";
constexpr std::string_view kExactColour = "#111";
constexpr std::string_view kLrfdColour = "#1b7a3a";

bool is_moment(const CapAction& a) {
  return a.kind == CapActionKind::FaceMoment || a.kind == CapActionKind::BeamMoment;
}

std::string value_text(bool found, double v) { return found ? fmt::format("{:.3f}", v) : std::string("-"); }

// The sections of the moment envelope in order along the cap.
struct MomentSection {
  int action = 0;
  double x = 0;
};

// One value drawn at a section of a diagram: an exact or LRFD extreme, with
// its label "value (case)".
enum class Loading { Exact, Lrfd };

struct PointLabel {
  double x = 0;        // the section, drawing units
  double value = 0;
  bool largest = true;
  Loading loading = Loading::Exact;
  bool filled = true;  // exact: more than 1% past the families
  std::string text;
};

// The label of an extreme: its value and the case that carries it: its
// further case where it has one, else for an exact extreme the first family
// case that reaches the families' value (the families then reach the exact
// value within 1%).
std::string point_text(double value, int case_number) {
  std::string text = fmt::format("{:.1f}", value);
  if (text == "-0.0") text = "0.0";
  if (case_number > 0) fmt::format_to(std::back_inserter(text), " ({})", case_number);
  return text;
}

// What one diagram draws: its values' range and its labelled points.
struct Diagram {
  double lo = 0, hi = 0;  // the range of every value drawn, 0 included
  std::vector<PointLabel> points;

  void take(double v) {
    if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  }
  // Down the drawing: 0 at the largest value, kPlotHeight at the smallest
  // (a value that is not finite is drawn at zero).
  double y(double v) const {
    const double span = hi > lo ? hi - lo : 1.0;
    return std::isfinite(v) ? (hi - v) / span * kPlotHeight : (hi > lo ? hi / span * kPlotHeight : 0.0);
  }
};

// A diagram's figure (figure_parts.hpp) that also writes labels turned to
// read upward.
struct Writer : Figure {
  using Figure::Figure;

  // An upward label in its placed box.
  void upward_at(const LabelBox& box, std::string_view cls, std::string_view colour, std::string_view text) {
    std::string escaped;
    append_markup_text(escaped, text);
    const double x = upward_baseline_x((box.x0 + box.x1) / 2, kDiagramFont), y = box.y1;
    fmt::format_to(std::back_inserter(out),
                   "<text class=\"{}\" x=\"{:.1f}\" y=\"{:.1f}\" transform=\"rotate(-90 {:.1f} {:.1f})\" fill=\"{}\">{}"
                   "</text>\n",
                   cls, x, y, x, y, colour, escaped);
  }
};

// The scale of a diagram: a line with ticks and their values left of the
// cap, the unit above it. An infinite range gets a step so large that
// only zero is ticked.
void draw_scale(Writer& w, const Diagram& d, std::string_view unit) {
  const double range = d.hi - d.lo;
  const double step = std::isinf(range) && range > 0 ? std::numeric_limits<double>::max() : scale_step(range);
  const int decimals = step >= 1 ? 0 : std::min(9, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  draw_value_scale(w, d.lo, d.hi, step, [&d](double v) { return d.y(v); }, unit, [step, decimals](double v) {
    return fmt::format("{:.{}f}", std::fabs(v) < step * 1e-9 ? 0.0 : v, decimals);
  }, "#111");
}

// The labelled points of a diagram: each point's label beside its
// section, exact extremes on the left, LRFD extremes on the right, reading
// up from above a largest and down from below a smallest; a label pushed
// away from its point is joined to it by a dotted leader.
void draw_points(Writer& w, const Diagram& d) {
  const double half = (kTextAscent + kTextDescent) * kDiagramFont / 2 + 1.5;
  for (const PointLabel& p : d.points) {
    const double y = d.y(p.value);
    const bool lrfd = p.loading == Loading::Lrfd;
    const std::string_view colour = lrfd ? kLrfdColour : kExactColour;
    if (lrfd) {
      fmt::format_to(std::back_inserter(w.out),
                     "<rect class=\"lrfd-point\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"8\" height=\"8\" fill=\"{}\"/>\n",
                     p.x - 4, y - 4, colour);
    } else {
      fmt::format_to(std::back_inserter(w.out),
                     "<circle class=\"exact\" cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3.5\" fill=\"{}\" stroke=\"#111\"/>\n", p.x,
                     y, p.filled ? "#111" : "#fff");
    }
  }
  for (const PointLabel& p : d.points) {
    const double y = d.y(p.value);
    const bool lrfd = p.loading == Loading::Lrfd;
    const double centre = p.x + (lrfd ? half : -half);
    LabelBox box = upward_box(p.text, kDiagramFont, centre, 0);
    const double length = box.y1 - box.y0;
    box.y1 = p.largest ? y - kLabelOffset : y + kLabelOffset + length;
    box.y0 = box.y1 - length;
    const double moved = w.layout.place(box, p.largest ? Push::Up : Push::Down);
    if (moved > 0) {
      fmt::format_to(std::back_inserter(w.out),
                     "<line class=\"leader\" x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#777\" "
                     "stroke-dasharray=\"1 2\"/>\n",
                     p.x, y, p.largest ? box.y1 : box.y0);
    }
    w.upward_at(box, lrfd ? "lrfd-value" : "exact-value", lrfd ? kLrfdColour : kExactColour, p.text);
  }
}

// The beams, the cap and the columns above a diagram, their labels kept
// clear of every label below; returns the top of what it drew. On a pier
// with two bearing lines the ahead line's beams hang below the cap
// (draw_ahead_line) and the columns reach kAheadRoom further down, each
// labelled near its foot.
double draw_cap_above(Writer& w, const CapModel& m, const DrawingScale& scale, double bottom) {
  auto to = std::back_inserter(w.out);
  const bool two_lines = m.two_lines();
  const double column_bottom = bottom - 10, cap_bottom = column_bottom - 30 - (two_lines ? kAheadRoom : 0);
  const double cap_top = cap_bottom - 12, beam_top = cap_top - 14;
  double left = scale.x(static_cast<float>(m.faces(1))), right = scale.x(static_cast<float>(m.faces(2 * m.columns)));
  for (int i = 1; i <= m.beams; ++i) {
    left = std::min(left, scale.x(static_cast<float>(m.beam_x(i))) - 6);
    right = std::max(right, scale.x(static_cast<float>(m.beam_x(i))) + 6);
  }
  std::array<double, kMaxBeams> ahead{};
  const int ahead_beams = std::clamp(m.ahead_beams, 0, kMaxBeams);
  for (int i = 1; i <= ahead_beams; ++i) {
    const double b = scale.x(static_cast<float>(m.ahead_x(i)));
    ahead[static_cast<std::size_t>(i - 1)] = b;
    left = std::min(left, b - 6);
    right = std::max(right, b + 6);
  }
  fmt::format_to(to, "<rect class=\"cap\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\"/>\n", left, cap_top,
                 right - left, cap_bottom - cap_top);
  double top = beam_top;
  for (int k = 1; k <= m.columns; ++k) {
    const double a = scale.x(static_cast<float>(m.faces(2 * k - 1))), b = scale.x(static_cast<float>(m.faces(2 * k)));
    fmt::format_to(to, "<rect class=\"column\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\"/>\n", a,
                   cap_bottom, std::max(b - a, 0.5), column_bottom - cap_bottom);
    // The column's label inside it, or below it where it does not fit; under
    // the ahead line's labels where the cap has two lines.
    w.text((a + b) / 2, two_lines ? column_bottom - 8 : cap_bottom + 20, 'm', Push::Down, "cap-column-label",
           fmt::format("C{}", k), "#111");
  }
  if (two_lines) {
    draw_ahead_line(w, std::span<const double>(ahead.data(), static_cast<std::size_t>(ahead_beams)), left, beam_top,
                    cap_top, cap_bottom);
  }
  for (int i = 1; i <= m.beams; ++i) {
    const double b = scale.x(static_cast<float>(m.beam_x(i)));
    fmt::format_to(to, "<rect class=\"beam\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"6\" height=\"{:.1f}\"/>\n", b - 3, beam_top,
                   cap_top - beam_top);
    top = std::min(top, w.text(b, beam_top - 4, 'm', Push::Up, "cap-beam-label", fmt::format("B{}", i), "#111").y0);
  }
  return top;
}

// The legend of a diagram's loadings, in rows above `bottom`; returns the
// top of the legend.
double draw_legend(Writer& w, bool shears, bool lrfd, double bottom) {
  struct Item {
    std::string_view swatch;  // line, dashed, bar, circle, open, square
    std::string_view colour;
    std::string_view text;
  };
  std::vector<Item> items;
  if (shears) {
    items.push_back({"bar", kFamiliesColour, "families, largest (up) and smallest (down)"});
  } else {
    items.push_back({"line", kFamiliesColour, "families, largest"});
    items.push_back({"dashed", kFamiliesColour, "families, smallest"});
  }
  items.push_back({"circle", kExactColour, "exact, past the families"});
  items.push_back({"open", kExactColour, "exact, the families reach it"});
  if (lrfd) {
    items.push_back({"square", kLrfdColour, shears ? "LRFD" : "LRFD, largest and smallest (dashed)"});
  }
  // Rows from the left, as many items to a row as fit.
  const double row = 1.6 * kDiagramFont;
  std::vector<std::vector<std::size_t>> rows(1);
  double x = kDiagramLegendX;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const double width = legend_item_width(items[k].text);
    if (x + width > kFigureWidth && !rows.back().empty()) rows.emplace_back(), x = kDiagramLegendX;
    rows.back().push_back(k);
    x += width;
  }
  auto to = std::back_inserter(w.out);
  double y = bottom - row * static_cast<double>(rows.size() - 1);
  const double top = y - kDiagramFont;
  for (const auto& r : rows) {
    x = kDiagramLegendX;
    for (std::size_t k : r) {
      const Item& item = items[k];
      const double mid = y - 0.35 * kDiagramFont;
      if (item.swatch == "line" || item.swatch == "dashed") {
        draw_legend_line(w.out, x, y, item.colour, item.swatch == "dashed" ? "5 3" : "");
      } else if (item.swatch == "bar") {
        fmt::format_to(to, "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"4\" height=\"14\" fill=\"{}\"/>\n", x + 10, mid - 7,
                       item.colour);
      } else if (item.swatch == "square") {
        fmt::format_to(to, "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"8\" height=\"8\" fill=\"{}\"/>\n", x + 8, mid - 4,
                       item.colour);
      } else {
        fmt::format_to(to, "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3.5\" fill=\"{}\" stroke=\"#111\"/>\n", x + 12, mid,
                       item.swatch == "circle" ? "#111" : "#fff");
      }
      LabelBox box = horizontal_box(item.text, kDiagramFont, x + 30, y, 's');
      w.layout.take(box);
      w.text_at(box, "legend-text", item.text, "#111");
      x += legend_item_width(item.text);
    }
    y += row;
  }
  return top;
}

// The further-case number of an LRFD extreme, 0 where it has none.
int lrfd_case(const LrfdSide& s, int NCASE) { return s.further > 0 ? NCASE + s.further : 0; }

// The case number that carries an exact extreme (see point_text).
int exact_case(const CapExtreme& e, int cap_case, const CapCases& cc) {
  if (cap_case > 0) return cc.number(cap_case);
  return e.families.found && e.families.count > 0 ? e.families.cases(1) : 0;
}

// The LRFD extremes of cap action `a`, when the run has them.
const LrfdAction* lrfd_action(const Findings& f, const CapModel& m, int a) {
  if (!f.lrfd.on) return nullptr;
  for (int k = 1; k <= f.lrfd.actions; ++k) {
    if (f.lrfd.action(k).name() == m.action(a).name()) return &f.lrfd.action(k);
  }
  return nullptr;
}

// The points of action `a` at x: its exact extremes and, with the LRFD
// loading, its LRFD extremes.
void add_points(Diagram& d, const Findings& f, int a, double x, int NCASE) {
  const CapAnalysis& cap = f.cap;
  const CapActionSearch& s = cap.search.action(a);
  for (int side = 0; side < 2; ++side) {
    const CapExtreme& e = side == 0 ? s.largest : s.smallest;
    if (!e.found) continue;
    const int j = side == 0 ? f.cap_cases.largest_case(a) : f.cap_cases.smallest_case(a);
    d.take(e.value);
    d.points.push_back({x, e.value, side == 0, Loading::Exact, e.beyond,
                        point_text(e.value, exact_case(e, j, f.cap_cases))});
  }
  if (const LrfdAction* l = lrfd_action(f, cap.model, a)) {
    for (int side = 0; side < 2; ++side) {
      const LrfdSide& e = side == 0 ? l->largest : l->smallest;
      if (!e.found) continue;
      d.take(e.value);
      d.points.push_back({x, e.value, side == 0, Loading::Lrfd, true,
                          point_text(e.value, lrfd_case(e, NCASE))});
    }
  }
}

// A diagram's drawing whole: `body` (the diagram, its points and labels)
// under the cap, its columns and beams and the legend, the faces carried
// down through it, in a viewBox that holds it all.
void finish_diagram(std::string& out, Writer& w, const std::string& body, const CapModel& m, const DrawingScale& scale,
                    bool shears, bool lrfd, std::string_view id, std::string_view title) {
  const LabelBox drawn = w.layout.extent();
  const double top = draw_legend(w, shears, lrfd, draw_cap_above(w, m, scale, std::min(drawn.y0, 0.0)) - 10) - 6;
  const double bottom = std::max(w.layout.extent().y1, kPlotHeight) + kMarginBelow;
  fmt::format_to(std::back_inserter(out),
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cap-diagram\" id=\"{}\" viewBox=\"{:.1f} {:.1f} {:.1f} "
                 "{:.1f}\" font-size=\"{}\" role=\"img\"><title>{}</title>\n",
                 id, -kDiagramAxisRoom, top, kDiagramWidth, bottom - top, kDiagramFont, title);
  // The faces first, so that the labels' white edges stand over them.
  for (int k = 1; k <= 2 * m.columns; ++k) {
    fmt::format_to(std::back_inserter(out),
                   "<line class=\"face-line\" x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\"/>\n",
                   scale.x(static_cast<float>(m.faces(k))), std::min(drawn.y0, 0.0) - 10, bottom);
  }
  out += body;
  out += "</svg>\n";
}
// The moment diagram: the families' envelope as lines joining the faces and
// the beams, the exact and LRFD extremes as labelled points (the LRFD's also
// joined by lines), on a scale in kip-ft.
void moment_diagram(std::string& out, const RunResults& r, const Findings& f) {
  const CapAnalysis& cap = f.cap;
  const CapModel& m = cap.model;
  const CapCaseEnvelope& env = cap.family_envelope;
  const DrawingScale scale = fit_cross_section(r);
  std::array<MomentSection, kMaxCapActions> at{};
  int n = 0;
  Diagram d;
  for (int a = 1; a <= m.count; ++a) {
    if (!is_moment(m.action(a))) continue;
    at[static_cast<std::size_t>(n++)] = MomentSection{a, m.action(a).x};
  }
  std::stable_sort(at.begin(), at.begin() + n, [](const MomentSection& p, const MomentSection& q) { return p.x < q.x; });
  const std::span<const MomentSection> sections(at.data(), static_cast<std::size_t>(n));
  for (const MomentSection& s : sections) {
    d.take(env.action(s.action).largest.value);
    d.take(env.action(s.action).smallest.value);
    add_points(d, f, s.action, scale.x(static_cast<float>(s.x)), r.table.NCASE);
  }
  std::string body;
  Writer w(body);
  auto to = std::back_inserter(body);
  const double left = scale.x(static_cast<float>(sections.empty() ? 0 : sections.front().x));
  const double right = scale.x(static_cast<float>(sections.empty() ? 0 : sections.back().x));
  draw_zero_line(body, std::min(kDiagramAxisX, left), right, d.y(0));
  draw_scale(w, d, "kip-ft");
  // A line per envelope, through every section in order along the cap.
  const auto polyline = [&](std::string_view cls, std::string_view colour, bool dashed, auto value_of) {
    fmt::format_to(to, "<polyline class=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"1.8\"{} points=\"", cls, colour,
                   dashed ? " stroke-dasharray=\"6 3\"" : "");
    bool first = true;
    for (const MomentSection& s : sections) {
      double v = 0;
      if (!value_of(s.action, v)) continue;
      fmt::format_to(to, "{}{:.1f},{:.1f}", first ? "" : " ", scale.x(static_cast<float>(s.x)), d.y(v));
      first = false;
    }
    body += "\"/>\n";
  };
  for (int side = 0; side < 2; ++side) {
    polyline(side == 0 ? "m-largest" : "m-smallest", kFamiliesColour, side == 1, [&](int a, double& v) {
      const ActionExtreme& e = side == 0 ? env.action(a).largest : env.action(a).smallest;
      v = e.value;
      return e.found;
    });
  }
  if (f.lrfd.on) {
    for (int side = 0; side < 2; ++side) {
      polyline(side == 0 ? "lrfd-largest" : "lrfd-smallest", kLrfdColour, side == 1, [&](int a, double& v) {
        const LrfdAction* l = lrfd_action(f, m, a);
        if (l == nullptr) return false;
        const LrfdSide& e = side == 0 ? l->largest : l->smallest;
        v = e.value;
        return e.found;
      });
    }
  }
  draw_points(w, d);
  finish_diagram(out, w, body, m, scale, false, f.lrfd.on, "cap-moments",
                 "The moments of the pier cap: the families' envelope, the exact extremes and the LRFD envelope, in kip-ft");
}

// The shear diagram at the faces: the families' largest and smallest as
// bars just left and just right of each face, the exact and LRFD extremes
// as labelled points on them, on a scale in kips. Either side of a face
// the values differ only by a load standing on it: one set of points at
// the face where both sides' labels agree.
void shear_diagram(std::string& out, const RunResults& r, const Findings& f) {
  const CapAnalysis& cap = f.cap;
  const CapModel& m = cap.model;
  const CapCaseEnvelope& env = cap.family_envelope;
  const DrawingScale scale = fit_cross_section(r);
  Diagram d;
  struct Side {
    int action = 0;
    double x = 0;
  };
  std::vector<Side> sides;
  for (int a = 1; a <= m.count; ++a) {
    const CapAction& act = m.action(a);
    if (act.kind != CapActionKind::FaceShear) continue;
    d.take(env.action(a).largest.value);
    d.take(env.action(a).smallest.value);
    sides.push_back({a, scale.x(static_cast<float>(act.x)) + (act.just_right ? 3.0 : -3.0)});
  }
  // The points: both sides of a face at the face when their texts agree.
  for (const Side& s : sides) {
    const CapAction& act = m.action(s.action);
    int other = 0;
    for (const Side& o : sides) {
      const CapAction& b = m.action(o.action);
      if (o.action != s.action && b.index == act.index && b.right_face == act.right_face) other = o.action;
    }
    Diagram mine, theirs;
    add_points(mine, f, s.action, s.x, r.table.NCASE);
    if (other > 0) add_points(theirs, f, other, s.x, r.table.NCASE);
    bool same = other > 0 && mine.points.size() == theirs.points.size();
    for (std::size_t k = 0; same && k < mine.points.size(); ++k) same = mine.points[k].text == theirs.points[k].text;
    if (same && act.just_right) continue;
    const double x = same ? scale.x(static_cast<float>(act.x)) : s.x;
    for (PointLabel& p : mine.points) {
      p.x = x;
      d.take(p.value);
      d.points.push_back(std::move(p));
    }
  }
  std::string body;
  Writer w(body);
  auto to = std::back_inserter(body);
  const double left = sides.empty() ? 0 : std::min_element(sides.begin(), sides.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
  const double right = sides.empty() ? 0 : std::max_element(sides.begin(), sides.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
  draw_zero_line(body, std::min(kDiagramAxisX, left), right + 10, d.y(0));
  draw_scale(w, d, "kips");
  for (const Side& s : sides) {
    const ActionEnvelope& e = env.action(s.action);
    for (int side = 0; side < 2; ++side) {
      const ActionExtreme& x = side == 0 ? e.largest : e.smallest;
      if (!x.found) continue;
      const double y0 = d.y(0), y1 = d.y(x.value);
      fmt::format_to(to,
                     "<rect class=\"shear\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"4\" height=\"{:.1f}\" fill=\"{}\">"
                     "<title>{} families {} {:.3f}</title></rect>\n",
                     s.x - 2, std::min(y0, y1), std::fabs(y1 - y0), kFamiliesColour, m.action(s.action).name(),
                     side == 0 ? "largest" : "smallest", x.value);
    }
  }
  draw_points(w, d);
  finish_diagram(out, w, body, m, scale, true, f.lrfd.on, "cap-shears",
                 "The shears of the pier cap at the column faces: the families' envelope, the exact extremes and the LRFD "
                 "extremes, in kips");
}

void cap_figure(std::string& out, const RunResults& r, const Findings& f) {
  out += "<figure class=\"case cap\" id=\"cap-figure\">\n<figcaption>The pier cap: moment and shear "
         "envelopes</figcaption>\n";
  moment_diagram(out, r, f);
  shear_diagram(out, r, f);
  out += "</figure>\n";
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
    text += length_text(e.at.wheels(k)).view();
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
      const int number = j > 0 ? cc.number(j) : 0;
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
                 "positive, drawn upward, in kip-ft (the deck's force unit times feet) on the square section{}; the "
                 "shear at a section is the reactions left of it minus the loads left of it, upward positive, in kips. "
                 "Each diagram has its scale at the left. The families' envelope (blue) is the largest and smallest "
                 "over the feasible cases ({}), worked out at the column faces and under the beams and joined "
                 "straight between them (shears: bars either side of each face). The circles are the exact extremes "
                 "over any placement of 1 to {} trucks on the same basis, filled where they go more than 1% past the "
                 "cases; with the LRFD loading its envelope is drawn too (green squares and lines, dashed for "
                 "the smallest). Every point is labelled left of its section (exact) or right of it (LRFD, bold) with "
                 "its value to 0.1 and, in brackets, the case that gives it: a further case where the search goes past "
                 "the families, else the family case that reaches the families' value. Largest values read up from "
                 "their points, smallest down; a label moved clear of another is joined to its point by a dotted "
                 "line. The table gives every value to 3 decimals.</p>\n",
                 cap.model.on_frame() ? "a member of one plane frame with its columns, rigid between each column's faces "
                                         "(and between the centres of columns whose faces touch)"
                 : cap.model.columns == 1 ? "fixed to its one column, two cantilevers"
                                        : "knife edges at the column centres, continuous over them, cantilevers "
                                          "beyond the outer columns",
                 cap.model.skew_factor != 1.0 ? "; the table also gives them along the skewed cap, divided by the "
                                                "skew factor"
                                              : "",
                 lever_rule_name(cap.basis.rule), cap.search.largest_trucks);
  cap_figure(out, results, findings);
  if (findings.cap.model.on_frame()) frame_figure(out, results, findings.cap);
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
  // A row of names over a row of values for each kind of action, at most
  // kPerRow to a row; the beams' P-loads stand in the case's own table.
  constexpr int kPerRow = 10;
  constexpr std::pair<CapActionKind, std::string_view> kKinds[] = {
      {CapActionKind::Reaction, "Reactions"},         {CapActionKind::FaceMoment, "Moments at the faces"},
      {CapActionKind::BeamMoment, "Moments under the beams"}, {CapActionKind::FaceShear, "Shears at the faces"},
      {CapActionKind::ColumnMoment, "Column moment"}};
  fmt::format_to(to,
                 "<table class=\"loads cap-actions\">\n<caption>Cap actions of case {} (kips, kip-ft)</caption>\n"
                 "<colgroup><col class=\"kind\"/><col span=\"{}\"/></colgroup>\n",
                 c, kPerRow);
  for (const auto& [kind, title] : kKinds) {
    std::array<int, kMaxCapActions> of_kind{};
    int n = 0;
    for (int a = 1; a <= env.actions; ++a) {
      if (m.action(a).kind == kind) of_kind[static_cast<std::size_t>(n++)] = a;
    }
    for (int first = 0; first < n; first += kPerRow) {
      const int last = std::min(n, first + kPerRow);
      if (first == 0) {
        fmt::format_to(to, "<tr class=\"names\"><th scope=\"rowgroup\" rowspan=\"{}\">{}</th>", 2 * ((n + kPerRow - 1) / kPerRow),
                       title);
      } else {
        out += "<tr class=\"names\">";
      }
      for (int k = first; k < last; ++k) fmt::format_to(to, "<th scope=\"col\">{}</th>", m.action(of_kind[static_cast<std::size_t>(k)]).name());
      out += "</tr>\n<tr class=\"values\">";
      for (int k = first; k < last; ++k) fmt::format_to(to, "<td>{:.3f}</td>", env.value(of_kind[static_cast<std::size_t>(k)], c));
      out += "</tr>\n";
    }
  }
  out += "</table>\n";
}

}  // namespace pierlive
