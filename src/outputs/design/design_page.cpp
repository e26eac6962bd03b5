// The design section of the page. The horizontal scale is the case
// figures' (fit_cross_section), with room at the left for the diagrams'
// scales; text is sized to print at 7 pt or more and placed by
// label_layout.hpp, so that none covers another. The envelopes join the
// stations with straight lines; a shear is drawn just left and just right
// of each station, so that its steps at loads and supports show, and so is
// a moment at a column centre where the column's couple makes it jump.
#include "outputs/design/design_page.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "outputs/drawing_scale.hpp"
#include "outputs/figure_parts.hpp"
#include "outputs/label_layout.hpp"
#include "outputs/text/markup_text.hpp"

namespace pierlive {
namespace {

constexpr double kPlotHeight = 220;  // from the largest value drawn to the smallest
constexpr double kGapBetween = 70;   // between the cap and a diagram, and between diagrams

// One envelope: a combination's largest or smallest, its colour and dash.
struct Curve {
  int combination = 0;
  bool largest = true;
  std::string_view cls, colour, dash, text;
};

// Which of the request's combinations is named `name`, or -1.
int combination_named(const DesignRequest& q, std::string_view name) {
  for (int c = 0; c < q.combinations; ++c) {
    if (q.combination[static_cast<std::size_t>(c)].name() == name) return c;
  }
  return -1;
}

double value_of(const DesignAction& a, const Curve& k) {
  const auto c = static_cast<std::size_t>(k.combination);
  return k.largest ? a.largest[c].value : a.smallest[c].value;
}

// One diagram from `top` down: every curve over the stations' actions
// picked by `pick` (the moment, or both shears in turn), its scale, and the
// largest and smallest Strength I values labelled.
void diagram(Figure& f, const DesignFindings& d, const DrawingScale& scale, std::span<const Curve> curves, bool shears,
             double top, std::string_view unit, int NCASE) {
  auto to = std::back_inserter(f.out);
  // The points along the cap: per station the moment (just left then just
  // right of a column centre where it jumps, so that the jump is drawn), or
  // the shear just left then just right.
  std::vector<const DesignAction*> at;
  for (const DesignAction& a : d.station_actions) {
    if ((a.effects.kind == DesignKind::Shear) == shears) at.push_back(&a);
  }
  double lo = 0, hi = 0;
  for (const DesignAction* a : at) {
    for (const Curve& k : curves) {
      const double v = value_of(*a, k);
      if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    }
  }
  const double span = hi > lo ? hi - lo : 1.0;
  const auto y = [&](double v) { return top + (std::isfinite(v) ? (hi - v) / span * kPlotHeight : hi / span * kPlotHeight); };
  const auto xs = [&](const DesignAction* a) { return scale.x(static_cast<float>(a->effects.x)); };
  draw_zero_line(f.out, kDiagramAxisX, at.empty() ? kDiagramAxisX : xs(at.back()), y(0));
  // The scale: a line with ticks and their values, the unit above it.
  const double step = scale_step(hi - lo);
  draw_value_scale(f, lo, hi, step, y, unit,
                   [step](double v) { return fmt::format("{:.0f}", std::fabs(v) < step * 1e-9 ? 0.0 : v); });
  for (const Curve& k : curves) {
    fmt::format_to(to, "<path class=\"envelope {}\" fill=\"none\" stroke=\"{}\" stroke-width=\"1.8\"{} d=\"", k.cls, k.colour,
                   dash_attribute(k.dash));
    bool first = true;
    for (const DesignAction* a : at) {
      fmt::format_to(to, "{}{:.1f},{:.1f}", first ? "M" : " L", xs(a), y(value_of(*a, k)));
      first = false;
    }
    f.out += "\"/>\n";
  }
  // The critical values: the largest and smallest of the first curve's
  // combination (Strength I), each labelled with its value and the further
  // case of its live load.
  if (curves.empty() || at.empty()) return;
  const auto c = static_cast<std::size_t>(curves[0].combination);
  for (bool largest : {true, false}) {
    const DesignAction* best = at.front();
    for (const DesignAction* a : at) {
      const double v = largest ? a->largest[c].value : a->smallest[c].value;
      const double b = largest ? best->largest[c].value : best->smallest[c].value;
      if (largest ? v > b : v < b) best = a;
    }
    const CombinedValue& v = largest ? best->largest[c] : best->smallest[c];
    const LrfdSide& ll = largest ? best->ll_largest : best->ll_smallest;
    std::string text = fmt::format("{:.1f}", v.value);
    if (v.ll_factor != 0 && ll.further > 0) fmt::format_to(std::back_inserter(text), " (case {})", NCASE + ll.further);
    fmt::format_to(to, "<circle class=\"critical\" cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3.5\" fill=\"#111\"/>\n", xs(best),
                   y(v.value));
    f.text(xs(best) + 6, largest ? y(v.value) - 6 : y(v.value) + kDiagramFont + 4, 's', largest ? Push::Up : Push::Down,
           "critical-value", text);
  }
}

}  // namespace

void append_design_section(std::string& out, const RunResults& r, const Findings& findings) {
  const DesignFindings& d = findings.design;
  auto to = std::back_inserter(out);
  out += "<section id=\"design\">\n<h2>Design forces</h2>\n";
  if (d.cap != CapStatus::Ready || d.station_actions.empty()) {
    out += "<p>No design forces: the cap has no actions.</p>\n</section>\n";
    return;
  }
  const DesignRequest& q = d.request;
  const int strength = combination_named(q, "Strength I"), service = combination_named(q, "Service I");
  std::vector<Curve> curves;
  if (strength >= 0) {
    curves.push_back({strength, true, "strength-largest", "#b0302d", "", "Strength I, largest"});
    curves.push_back({strength, false, "strength-smallest", "#b0302d", "6 3", "Strength I, smallest"});
  }
  if (service >= 0) {
    curves.push_back({service, true, "service-largest", "#2d6cb0", "", "Service I, largest"});
    curves.push_back({service, false, "service-smallest", "#2d6cb0", "2 3", "Service I, smallest"});
  }

  const DrawingScale scale = fit_cross_section(r);
  std::string body;
  Figure f(body);
  // The legend: a row of swatches with their names.
  double x = kDiagramLegendX;
  const double legend_y = 0;
  for (const Curve& k : curves) x = draw_legend_item(f, x, legend_y, k.colour, k.dash, k.text);
  // The cap: beams above the cap line, columns with their faces below it.
  const CapOutline cap = draw_cap_outline(f, d, scale, legend_y + 2 * kDiagramFont);
  const double moment_top = cap.column_bottom + kGapBetween, shear_top = moment_top + kPlotHeight + kGapBetween;
  diagram(f, d, scale, curves, false, moment_top, "kip-ft", r.table.NCASE);
  diagram(f, d, scale, curves, true, shear_top, "kips", r.table.NCASE);
  const double bottom = std::max(f.layout.extent().y1, shear_top + kPlotHeight) + 8;
  const double top = std::min(f.layout.extent().y0, legend_y - kDiagramFont) - 6;
  fmt::format_to(to,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"design-diagram\" id=\"design-figure\" viewBox=\"{:.1f} "
                 "{:.1f} {:.1f} {:.1f}\" font-size=\"{}\" role=\"img\"><title>Moment and shear envelopes of the cap"
                 "</title>\n",
                 -kDiagramAxisRoom, top, kDiagramWidth, bottom - top, kDiagramFont);
  // The faces carried down through both diagrams.
  for (int k = 1; k <= 2 * d.columns; ++k) {
    fmt::format_to(to, "<line class=\"face-line\" x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#aaa\" stroke-dasharray=\"2 3\"/>\n",
                   scale.x(static_cast<float>(d.faces(k))), cap.cap_bottom, bottom);
  }
  out += body;
  out += "</svg>\n";
  out += "<p>Moments in kip-ft, sagging positive; shears in kips, just left and just right of each station; the "
         "critical Strength I values carry the further case of their live load.</p>\n";

  // The design table.
  out += "<table class=\"design\">\n<thead><tr><th>Section</th><th>Extreme</th><th>DC</th><th>DW</th><th>LL</th><th>Case</th>";
  for (int c = 0; c < q.combinations; ++c) {
    std::string name;
    append_markup_text(name, q.combination[static_cast<std::size_t>(c)].name());
    fmt::format_to(to, "<th>{}</th>", name);
  }
  out += "</tr></thead>\n<tbody>\n";
  for (const DesignAction& a : d.sections) {
    for (bool high : {true, false}) {
      const LrfdSide& s = high ? a.ll_largest : a.ll_smallest;
      std::string name;
      if (high) append_markup_text(name, a.name());
      fmt::format_to(to, "<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{:.3f}</td><td>{}</td>", name,
                     high ? "largest" : "smallest", high ? fmt::format("{:.3f}", a.effects.dc()) : std::string(),
                     high ? fmt::format("{:.3f}", a.effects.dw) : std::string(), s.found ? s.value : 0.0,
                     s.further > 0 ? std::to_string(r.table.NCASE + s.further) : std::string("-"));
      for (int c = 0; c < q.combinations; ++c) {
        const auto k = static_cast<std::size_t>(c);
        fmt::format_to(to, "<td>{:.3f}</td>", high ? a.largest[k].value : a.smallest[k].value);
      }
      out += "</tr>\n";
    }
  }
  out += "</tbody>\n</table>\n</section>\n";
}

}  // namespace pierlive
