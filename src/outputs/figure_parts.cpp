// The parts that the page's diagrams along the cap draw alike: the text
// placer, the scale of values with its ticks, a legend's line swatches and
// the cap with its beams and columns (see figure_parts.hpp).
#include "outputs/figure_parts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "outputs/text/markup_text.hpp"

namespace pierlive {

void Figure::text_at(const LabelBox& box, std::string_view cls, std::string_view text, std::string_view colour) {
  std::string escaped;
  append_markup_text(escaped, text);
  fmt::format_to(std::back_inserter(out), "<text class=\"{}\" x=\"{:.1f}\" y=\"{:.1f}\"{}{}{}>{}</text>\n", cls, box.x0,
                 box.y1 - kTextDescent * kDiagramFont, colour.empty() ? "" : " fill=\"", colour,
                 colour.empty() ? "" : "\"", escaped);
}

LabelBox Figure::text(double x, double y, char anchor, Push push, std::string_view cls, std::string_view text,
                      std::string_view colour) {
  LabelBox box = horizontal_box(text, kDiagramFont, x, y, anchor);
  layout.place(box, push);
  text_at(box, cls, text, colour);
  return box;
}

void draw_zero_line(std::string& out, double x_from, double x_to, double y) {
  fmt::format_to(std::back_inserter(out),
                 "<line class=\"zero\" x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#666\"/>\n", x_from,
                 y, x_to, y);
}

std::string dash_attribute(std::string_view dash) {
  return dash.empty() ? std::string() : fmt::format(" stroke-dasharray=\"{}\"", dash);
}

// The power of ten at or below a fifth of the range, times the least of 1,
// 2, 5 and 10 that reaches that fifth.
double scale_step(double range) {
  if (!(range > 0) || !std::isfinite(range)) return 1;
  const double raw = range / 5, power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

void draw_value_scale(Figure& f, double lo, double hi, double step, const std::function<double(double)>& y,
                      std::string_view unit, const std::function<std::string(double)>& tick_text,
                      std::string_view colour) {
  auto to = std::back_inserter(f.out);
  fmt::format_to(to, "<line class=\"scale\" x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#333\"/>\n",
                 kDiagramAxisX, y(hi), y(lo));
  // The multiples of the step from lo to hi, a billionth of a step allowed
  // either side for the rounding of lo / step.
  int ticks = 0;
  for (double k = std::ceil(lo / step - 1e-9); k * step <= hi + step * 1e-9 && ticks < 40; k += 1, ++ticks) {
    const double v = k * step, at = y(v);
    fmt::format_to(to, "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#333\"/>\n",
                   kDiagramAxisX - 4, at, kDiagramAxisX, at);
    f.text(kDiagramAxisX - 6, at + 0.35 * kDiagramFont, 'e', Push::Down, "tick", tick_text(v), colour);
  }
  f.text(kDiagramAxisX, y(hi) - 8, 'm', Push::Up, "unit", unit, colour);
}

double legend_item_width(std::string_view text) { return 30 + text_width(text, kDiagramFont) + 24; }

void draw_legend_line(std::string& out, double x, double baseline, std::string_view colour, std::string_view dash) {
  // The swatch at the middle of the text's small letters.
  const double mid = baseline - 0.35 * kDiagramFont;
  fmt::format_to(std::back_inserter(out),
                 "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"2\"{}/>\n", x, mid,
                 x + 24, mid, colour, dash_attribute(dash));
}

double draw_legend_item(Figure& f, double x, double baseline, std::string_view colour, std::string_view dash,
                        std::string_view text) {
  draw_legend_line(f.out, x, baseline, colour, dash);
  f.text(x + 30, baseline, 's', Push::Right, "legend-text", text);
  return x + legend_item_width(text);
}

CapOutline draw_cap_outline(Figure& f, const DesignFindings& d, const DrawingScale& scale, double beam_top) {
  auto to = std::back_inserter(f.out);
  CapOutline o;
  o.beam_top = beam_top;
  o.cap_top = beam_top + 14;
  o.cap_bottom = o.cap_top + 12;
  o.column_bottom = o.cap_bottom + 30;
  const double left = scale.x(static_cast<float>(d.cap_from)), right = scale.x(static_cast<float>(d.cap_to));
  fmt::format_to(to, "<rect class=\"cap\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#ddd\" stroke=\"#333\"/>\n",
                 left, o.cap_top, std::max(right - left, 0.5), o.cap_bottom - o.cap_top);
  for (int i = 1; i <= d.beams; ++i) {
    const double bx = scale.x(static_cast<float>(d.beam_x(i)));
    fmt::format_to(to, "<rect class=\"beam\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"6\" height=\"{:.1f}\" fill=\"#555\"/>\n",
                   bx - 3, o.beam_top, o.cap_top - o.beam_top);
    f.layout.take(LabelBox{bx - 3, o.beam_top, bx + 3, o.cap_top});
  }
  for (int k = 1; k <= d.columns; ++k) {
    const double a = scale.x(static_cast<float>(d.faces(2 * k - 1))), e = scale.x(static_cast<float>(d.faces(2 * k)));
    fmt::format_to(to, "<rect class=\"column\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#bbb\" stroke=\"#333\"/>\n",
                   a, o.cap_bottom, std::max(e - a, 0.5), o.column_bottom - o.cap_bottom);
    f.text((a + e) / 2, o.column_bottom + kDiagramFont + 2, 'm', Push::Down, "column-label", fmt::format("C{}", k));
  }
  return o;
}

}  // namespace pierlive
