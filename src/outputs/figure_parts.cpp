// The parts that the page's diagrams along the cap draw alike: the text
// placer, the scale of values with its ticks, a legend's line swatches and
// the cap with its beams and columns, the ahead line's beams below it on a
// pier with two bearing lines (see figure_parts.hpp).
#include "outputs/figure_parts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "outputs/text/markup_text.hpp"

namespace pierlive {

// The text is escaped as markup and drawn at the box's left edge, on a baseline `kTextDescent`
// font heights above the box's bottom; a fill attribute is added only when a colour is given.
void Figure::text_at(const LabelBox& box, std::string_view cls, std::string_view text, std::string_view colour) {
  std::string escaped;
  append_markup_text(escaped, text);
  fmt::format_to(std::back_inserter(out), "<text class=\"{}\" x=\"{:.1f}\" y=\"{:.1f}\"{}{}{}>{}</text>\n", cls, box.x0,
                 box.y1 - kTextDescent * kDiagramFont, colour.empty() ? "" : " fill=\"", colour,
                 colour.empty() ? "" : "\"", escaped);
}

// The layout may move the box in the `push` direction to clear what it already holds, so the text
// can land away from (x, y); the box returned is where it was drawn.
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

// An empty dash gives an empty attribute, which leaves the line solid.
std::string dash_attribute(std::string_view dash) {
  return dash.empty() ? std::string() : fmt::format(" stroke-dasharray=\"{}\"", dash);
}

// The power of ten at or below a fifth of the range, times the least of 1,
// 2, 5 and 10 that reaches that fifth.
double scale_step(double range) {
  // A range of zero, below zero, NaN (which fails `range > 0`) or infinity gives a step of 1.
  if (!(range > 0) || !std::isfinite(range)) return 1;
  // A range of 23 gives raw 4.6 and power 1, and 5 is the first multiple to reach 4.6. A range of
  // 37 gives raw 7.4, which 1, 2 and 5 all miss, so the step is 10.
  const double raw = range / 5, power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

// The scale's line runs at kDiagramAxisX from y(hi) down to y(lo); the caller's `y` maps values to
// heights and `tick_text` formats each tick.
void draw_value_scale(Figure& f, double lo, double hi, double step, const std::function<double(double)>& y,
                      std::string_view unit, const std::function<std::string(double)>& tick_text,
                      std::string_view colour) {
  auto to = std::back_inserter(f.out);
  fmt::format_to(to, "<line class=\"scale\" x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#333\"/>\n",
                 kDiagramAxisX, y(hi), y(lo));
  // The multiples of the step from lo to hi, a billionth of a step allowed
  // either side for the rounding of lo / step.
  int ticks = 0;
  // From lo −130 to hi 250 with a step of 100, k runs from −1 to 2, giving ticks at −100, 0, 100
  // and 200. The cap of 40 ticks bounds the loop for a step that is tiny beside the range.
  for (double k = std::ceil(lo / step - 1e-9); k * step <= hi + step * 1e-9 && ticks < 40; k += 1, ++ticks) {
    const double v = k * step, at = y(v);
    fmt::format_to(to, "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#333\"/>\n",
                   kDiagramAxisX - 4, at, kDiagramAxisX, at);
    // Each tick's value is end-anchored 6 units left of the axis, about a third of a font height
    // below the tick, and pushed down if it would cover another text.
    f.text(kDiagramAxisX - 6, at + 0.35 * kDiagramFont, 'e', Push::Down, "tick", tick_text(v), colour);
  }
  // The unit stands centred 8 units above the top of the scale and is pushed up to clear other
  // text.
  f.text(kDiagramAxisX, y(hi) - 8, 'm', Push::Up, "unit", unit, colour);
}

// 30 units for the 24-unit swatch and its 6-unit gap, then the text, then 24 units before the next
// item.
double legend_item_width(std::string_view text) { return 30 + text_width(text, kDiagramFont) + 24; }

void draw_legend_line(std::string& out, double x, double baseline, std::string_view colour, std::string_view dash) {
  // The swatch at the middle of the text's small letters.
  const double mid = baseline - 0.35 * kDiagramFont;
  fmt::format_to(std::back_inserter(out),
                 "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"2\"{}/>\n", x, mid,
                 x + 24, mid, colour, dash_attribute(dash));
}

// Returns the x at which the next legend item starts, so a row of items can be chained.
double draw_legend_item(Figure& f, double x, double baseline, std::string_view colour, std::string_view dash,
                        std::string_view text) {
  draw_legend_line(f.out, x, baseline, colour, dash);
  f.text(x + 30, baseline, 's', Push::Right, "legend-text", text);
  return x + legend_item_width(text);
}

// The ahead line's beams hang kAheadBeamDepth below the cap's bottom. Each rectangle is taken in
// the layout before any label is placed, so the labels A1, A2, … below their feet and the two line
// names are kept clear of every beam.
void draw_ahead_line(Figure& f, std::span<const double> ahead_x, double left, double beam_top, double cap_top,
                     double cap_bottom) {
  auto to = std::back_inserter(f.out);
  const double foot = cap_bottom + kAheadBeamDepth;
  for (const double bx : ahead_x) {
    fmt::format_to(to,
                   "<rect class=\"beam ahead\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"6\" height=\"{:.1f}\" fill=\"#555\" "
                   "stroke=\"#111\"/>\n",
                   bx - 3, cap_bottom, kAheadBeamDepth);
    f.layout.take(LabelBox{bx - 3, cap_bottom, bx + 3, foot});
  }
  for (std::size_t i = 0; i < ahead_x.size(); ++i) {
    f.text(ahead_x[i], foot + 2 + kTextAscent * kDiagramFont, 'm', Push::Down, "cap-beam-label",
           fmt::format("A{}", i + 1), "#111");
  }
  // The names of the lines, end-anchored clear of the cap's left end, each
  // at the middle of its beams' height.
  const double middle = 0.35 * kDiagramFont;
  f.text(left - 6, (beam_top + cap_top) / 2 + middle, 'e', Push::Left, "line-label", "back", "#111");
  f.text(left - 6, (cap_bottom + foot) / 2 + middle, 'e', Push::Left, "line-label", "ahead", "#111");
}

// The figure is stacked downward from `beam_top`: the beams, lowered by kLineLabelRow on two
// lines, stand 14 units down to the cap's top; the cap is 12 units deep; the columns reach 30
// units below it, plus kAheadRoom on two lines. Widths are kept at least 0.5 so that a zero-length
// cap or column still shows.
CapOutline draw_cap_outline(Figure& f, const DesignFindings& d, const DrawingScale& scale, double beam_top) {
  auto to = std::back_inserter(f.out);
  const bool two_lines = d.ahead_beams > 0;
  CapOutline o;
  o.beam_top = beam_top + (two_lines ? kLineLabelRow : 0);
  o.cap_top = o.beam_top + 14;
  o.cap_bottom = o.cap_top + 12;
  o.column_bottom = o.cap_bottom + 30 + (two_lines ? kAheadRoom : 0);
  const double left = scale.x(static_cast<float>(d.cap_from)), right = scale.x(static_cast<float>(d.cap_to));
  fmt::format_to(to, "<rect class=\"cap\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#ddd\" stroke=\"#333\"/>\n",
                 left, o.cap_top, std::max(right - left, 0.5), o.cap_bottom - o.cap_top);
  for (int i = 1; i <= d.beams; ++i) {
    const double bx = scale.x(static_cast<float>(d.beam_x(i)));
    fmt::format_to(to, "<rect class=\"beam\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"6\" height=\"{:.1f}\" fill=\"#555\"/>\n",
                   bx - 3, o.beam_top, o.cap_top - o.beam_top);
    f.layout.take(LabelBox{bx - 3, o.beam_top, bx + 3, o.cap_top});
  }
  // Only a pier with two lines labels its back beams B1, B2, … above the cap. The ahead positions
  // are turned into drawing units in a fixed array and passed as a span of just `count` entries.
  if (two_lines) {
    for (int i = 1; i <= d.beams; ++i) {
      f.text(scale.x(static_cast<float>(d.beam_x(i))), o.beam_top - 4, 'm', Push::Up, "cap-beam-label",
             fmt::format("B{}", i), "#111");
    }
    std::array<double, kMaxBeams> ahead{};
    const int count = std::clamp(d.ahead_beams, 0, kMaxBeams);
    for (int i = 1; i <= count; ++i) ahead[static_cast<std::size_t>(i - 1)] = scale.x(static_cast<float>(d.ahead_x(i)));
    draw_ahead_line(f, std::span<const double>(ahead.data(), static_cast<std::size_t>(count)), left, o.beam_top,
                    o.cap_top, o.cap_bottom);
  }
  for (int k = 1; k <= d.columns; ++k) {
    // Column k is drawn from face 2k−1 to face 2k, and its label C1, C2, … stands centred below
    // its foot.
    const double a = scale.x(static_cast<float>(d.faces(2 * k - 1))), e = scale.x(static_cast<float>(d.faces(2 * k)));
    fmt::format_to(to, "<rect class=\"column\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#bbb\" stroke=\"#333\"/>\n",
                   a, o.cap_bottom, std::max(e - a, 0.5), o.column_bottom - o.cap_bottom);
    f.text((a + e) / 2, o.column_bottom + kDiagramFont + 2, 'm', Push::Down, "column-label", fmt::format("C{}", k));
  }
  return o;
}

}  // namespace pierlive
