// The LRFD section of the page. Its figures use the page's one horizontal
// scale (fit_cross_section) and draw with presentation attributes of their
// own; each spans the page's width and its text is sized to print at 7 pt
// or more (legible_font), its labels placed clear of each other
// (label_layout.hpp).
#include "outputs/lrfd/lrfd_page.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "outputs/drawing_scale.hpp"
#include "outputs/figure_parts.hpp"
#include "outputs/label_layout.hpp"
#include "outputs/lrfd/lrfd_table.hpp"
#include "outputs/text/markup_text.hpp"
#include "model/single_precision.hpp"

namespace pierlive {

namespace {

// Text sized to print at 7 pt or more with the figure at the page's width.
constexpr double kFont = legible_font(kFigureWidth);
constexpr double kLaneTop = 10, kLaneBottom = 40;    // the design lanes
constexpr double kStripTop = 48, kStripBottom = 68;  // the lane load over the loaded width

std::string at(double v) { return fmt::format("{:.1f}", v); }

void escaped(std::string& out, std::string_view text) { append_markup_text(out, text); }

// A label in its placed box, horizontal or turned to read upward.
void put_label(std::string& out, const LabelBox& box, bool upward, std::string_view text, bool bold = false) {
  std::string body;
  escaped(body, text);
  const std::string_view weight = bold ? " font-weight=\"700\"" : "";
  if (upward) {
    const double x = upward_baseline_x((box.x0 + box.x1) / 2, kFont), y = box.y1;
    fmt::format_to(std::back_inserter(out), "<text x=\"{0}\" y=\"{1}\" transform=\"rotate(-90 {0} {1})\"{2}>{3}</text>\n",
                   at(x), at(y), weight, body);
  } else {
    fmt::format_to(std::back_inserter(out), "<text x=\"{}\" y=\"{}\"{}>{}</text>\n", at(box.x0),
                   at(box.y1 - kTextDescent * kFont), weight, body);
  }
}

// A horizontal label centred on x with its baseline at y, pushed down
// past the labels placed before it.
LabelBox centred_label(std::string& out, LabelLayout& layout, double x, double y, std::string_view text,
                       bool bold = false) {
  LabelBox box = horizontal_box(text, kFont, x, y, 'm');
  layout.place(box, Push::Down);
  put_label(out, box, false, text, bold);
  return box;
}

// One figure: the lanes, the loaded widths with their lane load, the wheel
// lines, the deck with its curbs, the beams on the cap and its columns, and
// the case's P-loads (with the ahead line's beams under the cap and their
// A-loads on a pier with two bearing lines); every label placed clear of
// the others.
void figure(std::string& out, const RunResults& r, const LrfdFindings& f, const LrfdSide& s, const CaseRecord& kept,
            int number) {
  std::string body;
  auto to = std::back_inserter(body);
  LabelLayout layout;
  const DrawingScale x = fit_cross_section(r);
  const Deck& d = r.deck;
  const LrfdSetup& setup = f.setup[static_cast<std::size_t>(s.loading)];
  const LanePlacement& p = s.placement;
  for (int j = 1; j <= p.lanes; ++j) {
    const double a = x.x(single(p.lane_left(j))), b = x.x(single(p.lane_left(j) + setup.lanes.width));
    fmt::format_to(to,
                   "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#e3ebf6\" stroke=\"#4a6285\" "
                   "stroke-dasharray=\"6 3\"/>\n",
                   at(a), at(kLaneTop), at(b - a), at(kLaneBottom - kLaneTop));
    centred_label(body, layout, (a + b) / 2, kLaneBottom - 8, fmt::format("Lane {}", j));
  }
  for (int j = 1; j <= p.lanes; ++j) {
    const double u = x.x(single(p.loaded_left(j))), v = x.x(single(p.loaded_left(j) + kLoadedWidth));
    fmt::format_to(to,
                   "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#9cc3e6\" fill-opacity=\"0.7\" "
                   "stroke=\"#16406e\"/>\n",
                   at(u), at(kStripTop), at(v - u), at(kStripBottom - kStripTop));
    centred_label(body, layout, (u + v) / 2, kStripBottom + 4 + kTextAscent * kFont,
                  lrfd_number(p.loaded_left(j)) + " to " + lrfd_number(p.loaded_left(j) + kLoadedWidth));
  }
  // The wheel lines' positions read upward from just above the tyres.
  double longest = 0;
  for (int k = 1; k <= 2 * p.lanes; ++k) longest = std::max(longest, text_width(lrfd_number(p.wheels(k)), kFont));
  const double tyre_top = std::max(layout.extent().y1, kStripBottom) + 8 + longest + 6;
  const double deck_top = tyre_top + 12, deck_bottom = deck_top + 10;
  for (int k = 1; k <= 2 * p.lanes; ++k) {
    const double w = x.x(single(p.wheels(k)));
    fmt::format_to(to,
                   "<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"#5a4200\" stroke-width=\"1.6\"/>\n"
                   "<rect x=\"{3}\" y=\"{4}\" width=\"6\" height=\"12\" fill=\"#222\"/>\n",
                   at(w), at(kStripTop), at(deck_top), at(w - 3), at(tyre_top));
    const std::string text = lrfd_number(p.wheels(k));
    // Beside its wheel line, right of it.
    LabelBox box = upward_box(text, kFont, w + 2 + (kTextAscent + kTextDescent) * kFont / 2, tyre_top - 4);
    layout.place(box, Push::Up);
    put_label(body, box, true, text);
  }
  const double left = x.x(0), right = x.x(d.WIDTH);
  fmt::format_to(to, "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#d4d4d4\" stroke=\"#222\"/>\n",
                 at(std::min(left, right)), at(deck_top), at(std::fabs(right - left)), at(deck_bottom - deck_top));
  for (double c : {x.x(d.X1), x.x(d.WIDTH - d.X2)}) {
    fmt::format_to(to, "<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"#222\" stroke-dasharray=\"5 3\"/>\n",
                   at(c), at(kLaneTop - 6), at(deck_top));
  }
  // The beams stand on the cap, the cap on its columns.
  const double beam_bottom = deck_bottom + 18, cap_bottom = beam_bottom + 12, column_bottom = cap_bottom + 30;
  const int beams = std::clamp(d.NBEAM, 0, kMaxBeams);
  const int columns = std::clamp(d.NCOL, 0, kMaxColumns);
  if (columns > 0) {
    double cap_left = x.x(r.pier.faces(1)), cap_right = x.x(r.pier.faces(2 * columns));
    if (beams > 0) {
      cap_left = std::min(cap_left, x.x(r.table.BEAMX(1)) - 6);
      cap_right = std::max(cap_right, x.x(r.table.BEAMX(beams)) + 6);
    }
    fmt::format_to(to, "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#ebe4d3\" stroke=\"#222\"/>\n",
                   at(cap_left), at(beam_bottom), at(cap_right - cap_left), at(cap_bottom - beam_bottom));
    for (int k = 1; k <= columns; ++k) {
      const double a = x.x(r.pier.faces(2 * k - 1)), b = x.x(r.pier.faces(2 * k));
      fmt::format_to(to, "<rect class=\"column\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#ebe4d3\" "
                         "stroke=\"#222\"/>\n",
                     at(std::min(a, b)), at(cap_bottom), at(std::max(std::fabs(b - a), 0.5)), at(column_bottom - cap_bottom));
      centred_label(body, layout, (a + b) / 2, cap_bottom + 20, fmt::format("C{}", k));
    }
  }
  // On a pier with two bearing lines, the ahead line's beams hang below the
  // cap (the back line's stand on it).
  const int ahead = std::clamp(kept.ahead_beams, 0, kMaxBeams);
  const bool two_lines = ahead > 0 && r.has_ahead;
  if (two_lines) {
    for (int i = 1; i <= ahead; ++i) {
      const double b = x.x(r.ahead_beams(i));
      fmt::format_to(to, "<rect class=\"ahead-beam\" x=\"{}\" y=\"{}\" width=\"6\" height=\"{}\" fill=\"#52606d\" "
                         "stroke=\"#111\"/>\n",
                     at(b - 3), at(cap_bottom), at(kAheadBeamDepth));
    }
  }
  // Each beam's number and P-load under the pier, a dotted line up to its
  // beam; the ahead line's A1, A2, ... and their A-loads in the rows below
  // (no line up: it would cross the back line's rows).
  const double label_top = (columns > 0 ? column_bottom : beam_bottom) + 6;
  for (int i = 1; i <= beams; ++i) {
    const double b = x.x(r.table.BEAMX(i));
    fmt::format_to(to, "<rect x=\"{}\" y=\"{}\" width=\"6\" height=\"{}\" fill=\"#52606d\"/>\n", at(b - 3), at(deck_bottom),
                   at(beam_bottom - deck_bottom));
    const LabelBox name = centred_label(body, layout, b, label_top + kTextAscent * kFont, fmt::format("B{}", i), true);
    fmt::format_to(to, "<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"#777\" stroke-dasharray=\"1 2\"/>\n",
                   at(b), at(beam_bottom), at(name.y0 - 1));
  }
  for (int i = 1; i <= beams; ++i) {
    const double b = x.x(r.table.BEAMX(i));
    centred_label(body, layout, b, label_top + (1.3 + kTextAscent) * kFont, fmt::format("{:.3f}", kept.p_loads(i)));
  }
  if (two_lines) {
    const double ahead_top = label_top + 2.8 * kFont;
    for (int i = 1; i <= ahead; ++i) {
      const double b = x.x(r.ahead_beams(i));
      centred_label(body, layout, b, ahead_top + kTextAscent * kFont, fmt::format("A{}", i), true);
    }
    for (int i = 1; i <= ahead; ++i) {
      centred_label(body, layout, x.x(r.ahead_beams(i)), ahead_top + (1.3 + kTextAscent) * kFont,
                    fmt::format("{:.3f}", kept.ahead_p_loads(i)));
    }
  }
  const double height = std::max(layout.extent().y1, column_bottom) + 8;
  fmt::format_to(std::back_inserter(out),
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"lrfd-figure\" viewBox=\"0 0 {} {}\" font-size=\"{}\" "
                 "role=\"img\"><title>Case {}: {} loaded lane{} of the LRFD loading</title>\n",
                 at(kFigureWidth), at(height), kFont, number, p.lanes, p.lanes == 1 ? "" : "s");
  out += body;
  out += "</svg>\n";
}

// The actions this placement governs, each against the families' value.
void governed(std::string& out, const LrfdFindings& f, int index) {
  auto to = std::back_inserter(out);
  out += "<table class=\"lrfd\">\n<tr><th scope=\"col\">Action</th><th scope=\"col\">Extreme</th>"
         "<th scope=\"col\">LRFD</th><th scope=\"col\">Families</th></tr>\n";
  for (int a = 1; a <= f.actions; ++a) {
    const LrfdAction& act = f.action(a);
    for (int side = 0; side < 2; ++side) {
      const LrfdSide& s = side == 0 ? act.largest : act.smallest;
      if (s.further != index) continue;
      out += "<tr><th scope=\"row\">";
      escaped(out, act.name());
      fmt::format_to(to, "</th><td>{}</td><td>{:.3f}</td><td>{}</td></tr>\n", side == 0 ? "largest" : "smallest",
                     s.value, s.families_found ? fmt::format("{:.3f}", s.families) : std::string("-"));
    }
  }
  out += "</table>\n";
}

}  // namespace

void append_lrfd_page(std::string& out, const RunResults& results, const Findings& findings) {
  const LrfdFindings& f = findings.lrfd;
  if (!f.on) return;
  auto to = std::back_inserter(out);
  out += "<section id=\"lrfd\">\n<h2>AASHTO LRFD loading</h2>\n<p class=\"legend\">";
  std::string loads = lrfd_loads_text(f);
  escaped(out, loads);
  out += "</p>\n<p class=\"legend\">Each governing placement of the LRFD loading is drawn to the page's scale: the "
         "design lanes as dashed bands, each loaded width of 10 ft with its lane load as a shaded strip, the "
         "vehicle's two wheel lines 2 ft and 8 ft from its left edge, the deck with its beams on the pier cap and "
         "columns, and under the pier each beam's number and P-load (dynamic "
         "allowance on the truck and multiple presence factor included). The table under it gives every action "
         "the placement governs, against the families' value on the run's basis.</p>\n";
  if (f.ahead_beams > 0) {
    out += "<p class=\"legend\">The pier carries two bearing lines: the back line's beams B1, B2, ... stand on the "
           "cap, the ahead line's A1, A2, ... hang below it, their A-loads under the back line's P-loads.</p>\n";
  }
  if (f.status != LrfdStatus::Searched) {
    out += "<p>No search: the roadway has no design lane, or the beams or loads are not fit for one.</p>\n</section>\n";
    return;
  }
  const int NCASE = results.table.NCASE;
  const std::span<const CaseRecord> further = findings.further();
  for (int k = 1; k <= static_cast<int>(further.size()); ++k) {
    const CaseRecord& kept = further[static_cast<std::size_t>(k - 1)];
    if (kept.family != Family::Lrfd) continue;
    const LrfdSide* s = nullptr;
    for (int a = 1; a <= f.actions && s == nullptr; ++a) {
      for (const LrfdSide* side : {&f.action(a).largest, &f.action(a).smallest}) {
        if (side->found && side->further == k) s = side;
      }
    }
    if (s == nullptr) continue;
    const int number = NCASE + k;
    fmt::format_to(to,
                   "<figure class=\"case\" id=\"case-{0}\">\n<figcaption>Case {0}: AASHTO LRFD, {1} loaded lane{2}, "
                   "loading {3}, presence factor {4}</figcaption>\n",
                   number, s->placement.lanes, s->placement.lanes == 1 ? "" : "s",
                   lrfd_loading_name(f.kind[static_cast<std::size_t>(s->loading)]), lrfd_number(s->placement.presence));
    // The drawing at the page's full width, so that its text prints legibly;
    // the actions it governs under it.
    figure(out, results, f, *s, kept, number);
    governed(out, f, k);
    out += "</figure>\n";
  }
  out += "</section>\n";
}

}  // namespace pierlive
