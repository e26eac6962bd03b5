// The LRFD section of the page. Its figures use the page's one horizontal
// scale (fit_cross_section) and draw with presentation attributes of their
// own, so that the section needs nothing from the page's style sheet.
#include "outputs/lrfd/lrfd_page.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "outputs/drawing_scale.hpp"
#include "outputs/lrfd/lrfd_table.hpp"
#include "outputs/text/markup_text.hpp"
#include "model/single_precision.hpp"

namespace pierlive {

namespace {

// Heights down an LRFD figure (y grows downward), in drawing units.
constexpr double kLaneTop = 18, kLaneBottom = 52;      // the design lanes
constexpr double kStripTop = 70, kStripBottom = 96;    // the lane load over the loaded width
constexpr double kWheelTop = 60;                       // wheel lines run down to the deck
constexpr double kDeckTop = 130, kDeckBottom = 140;
constexpr double kBeamBottom = 158, kBeamLabel = 172, kLoadLabel = 188;
constexpr double kHeight = 198;

std::string at(double v) { return fmt::format("{:.1f}", v); }

void escaped(std::string& out, std::string_view text) { append_markup_text(out, text); }

// One figure: the lanes, the loaded widths with their lane load, the wheel
// lines, the deck with its curbs and beams, and the case's P-loads.
void figure(std::string& out, const RunResults& r, const LrfdFindings& f, const LrfdSide& s, const CaseRecord& kept,
            int number) {
  auto to = std::back_inserter(out);
  const DrawingScale x = fit_cross_section(r);
  const Deck& d = r.deck;
  const LrfdSetup& setup = f.setup[static_cast<std::size_t>(s.loading)];
  const LanePlacement& p = s.placement;
  fmt::format_to(to,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"section\" viewBox=\"0 0 {} {}\" role=\"img\" "
                 "aria-label=\"Case {}: {} loaded lane{} of the LRFD loading\">\n",
                 at(kFigureWidth), at(kHeight), number, p.lanes, p.lanes == 1 ? "" : "s");
  for (int j = 1; j <= p.lanes; ++j) {
    const double a = x.x(single(p.lane_left(j))), b = x.x(single(p.lane_left(j) + setup.lanes.width));
    fmt::format_to(to,
                   "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#e3ebf6\" stroke=\"#4a6285\" "
                   "stroke-dasharray=\"6 3\"/>\n<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">Lane {}</text>\n",
                   at(a), at(kLaneTop), at(b - a), at(kLaneBottom - kLaneTop), at((a + b) / 2), at(kLaneTop + 14), j);
    const double u = x.x(single(p.loaded_left(j))), v = x.x(single(p.loaded_left(j) + kLoadedWidth));
    fmt::format_to(to,
                   "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#9cc3e6\" fill-opacity=\"0.7\" "
                   "stroke=\"#16406e\"/>\n<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" font-size=\"9\">"
                   "loaded width {} to {}</text>\n",
                   at(u), at(kStripTop), at(v - u), at(kStripBottom - kStripTop), at((u + v) / 2), at(kStripTop + 16),
                   lrfd_number(p.loaded_left(j)), lrfd_number(p.loaded_left(j) + kLoadedWidth));
  }
  for (int k = 1; k <= 2 * p.lanes; ++k) {
    const double w = x.x(single(p.wheels(k)));
    fmt::format_to(to,
                   "<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"#5a4200\" stroke-width=\"1.6\"/>\n"
                   "<rect x=\"{3}\" y=\"{4}\" width=\"6\" height=\"12\" fill=\"#222\"/>\n"
                   "<text x=\"{5}\" y=\"{6}\" font-size=\"9\">{7}</text>\n",
                   at(w), at(kWheelTop), at(kDeckTop), at(w - 3), at(kDeckTop - 12), at(w + 4), at(kDeckTop - 16),
                   lrfd_number(p.wheels(k)));
  }
  const double left = x.x(0), right = x.x(d.WIDTH);
  fmt::format_to(to, "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#d4d4d4\" stroke=\"#222\"/>\n",
                 at(std::min(left, right)), at(kDeckTop), at(std::fabs(right - left)), at(kDeckBottom - kDeckTop));
  for (double c : {x.x(d.X1), x.x(d.WIDTH - d.X2)}) {
    fmt::format_to(to, "<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"#222\" stroke-dasharray=\"5 3\"/>\n",
                   at(c), at(kLaneTop - 6), at(kDeckTop));
  }
  const int beams = std::clamp(d.NBEAM, 0, kMaxBeams);
  for (int i = 1; i <= beams; ++i) {
    const double b = x.x(r.table.BEAMX(i));
    fmt::format_to(to,
                   "<rect x=\"{}\" y=\"{}\" width=\"6\" height=\"{}\" fill=\"#52606d\"/>\n"
                   "<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" font-weight=\"700\">B{}</text>\n"
                   "<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" font-size=\"9\">{:.3f}</text>\n",
                   at(b - 3), at(kDeckBottom), at(kBeamBottom - kDeckBottom), at(b), at(kBeamLabel), i, at(b),
                   at(kLoadLabel), kept.p_loads(i));
  }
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
         "vehicle's two wheel lines 2 ft and 8 ft from its left edge, and under each beam its P-load (dynamic "
         "allowance on the truck and multiple presence factor included). The table beside it gives every action "
         "the placement governs, against the families' value on the run's basis.</p>\n";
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
    // The drawing and, beside it, the actions it governs.
    out += "<div style=\"display:flex;gap:1em;align-items:flex-start\">\n<div style=\"flex:3\">\n";
    figure(out, results, f, *s, kept, number);
    out += "</div>\n<div style=\"flex:1\">\n";
    governed(out, f, k);
    out += "</div>\n</div>\n";
    out += "</figure>\n";
  }
  out += "</section>\n";
}

}  // namespace pierlive
