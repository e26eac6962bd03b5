// The verdict's section of the page. The horizontal scale is the case
// figures' (fit_cross_section), with room at the left for the diagrams'
// scales; text is sized to print at 7 pt or more and placed by
// label_layout.hpp, so that none covers another. Values are drawn per
// station: the moment at it, the shear just left and just right of it, a
// resistance as a step line that changes where the bars do.
#include "outputs/resistance/resistance_page.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "outputs/drawing_scale.hpp"
#include "outputs/figure_parts.hpp"
#include "outputs/label_layout.hpp"
#include "outputs/resistance/resistance_table.hpp"
#include "outputs/text/markup_text.hpp"

namespace pierlive {
namespace {

// Every diagram maps its value range onto this height. A range from -500 to 1000 kip-ft puts 1500
// units in 200 units of drawing, 7.5 per unit.
constexpr double kPlotHeight = 200;  // from the largest value drawn to the smallest
constexpr double kGapBetween = 70;   // between the cap and a diagram, and between diagrams
// Caps the drawn rating factors, so a factor of 4.2 is drawn at 3 and the rating scale stays
// readable.
constexpr double kHighestRating = 3.0;  // rating factors drawn up to this; above it at it

// One line of a diagram: its points (x in ft, a value or none), drawn
// straight or as steps.
struct Series {
  // cls becomes the path's class and colour its stroke. dash goes through dash_attribute, and
  // label is read only by the legend, so an empty label is fine for series not listed there.
  std::string_view cls, colour, dash, label;
  // A step series holds its previous value level up to the next x and then rises or falls
  // vertically there, so a resistance changes only at a point.
  bool step = false;
  // An empty value breaks the line: the next value starts a new subpath.
  std::vector<std::pair<double, std::optional<double>>> points;
};

// A diagram from `top` down: its series, its scale, and a ring at every
// point of `marks` (x, value): a ratio above 1 or a rating factor below 1.
void diagram(Figure& f, const DrawingScale& scale, double top, std::string_view unit, std::string_view what,
             const std::vector<Series>& series, const std::vector<std::pair<double, double>>& marks, double x_from,
             double x_to, double floor_at = NAN) {
  auto to = std::back_inserter(f.out);
  // lo starts at 0, or at floor_at when given, and hi starts at 0, so zero is always inside the
  // range. Values from 20 to 80 give lo 0 and hi 80.
  double lo = std::isfinite(floor_at) ? floor_at : 0.0, hi = 0;
  for (const Series& s : series) {
    for (const auto& [x, v] : s.points) {
      if (v) lo = std::min(lo, *v), hi = std::max(hi, *v);
    }
  }
  // A flat range, such as every value 0, would divide by zero, so a span of 1 is used instead.
  const double span = hi > lo ? hi - lo : 1.0;
  // Maps hi to top and lo to top + kPlotHeight. With lo 0 and hi 80, a value of 20 lands at top +
  // 60/80 × 200 = top + 150.
  const auto y = [&](double v) { return top + (hi - v) / span * kPlotHeight; };
  const auto xs = [&](double x) { return scale.x(static_cast<float>(x)); };
  draw_zero_line(f.out, kDiagramAxisX, xs(x_to), y(0));
  const double step = scale_step(hi - lo);
  draw_value_scale(f, lo, hi, step, y, unit, [step](double v) {
    // A step below 1 prints one decimal. Otherwise whole numbers print, and a value within step ×
    // 1e-9 of zero prints as 0 so no "-0" label appears.
    return step < 1 ? fmt::format("{:.1f}", v) : fmt::format("{:.0f}", std::fabs(v) < step * 1e-9 ? 0.0 : v);
  });
  f.text(xs(x_from), y(hi) - 8, 's', Push::Up, "diagram-title", what);
  for (const Series& s : series) {
    fmt::format_to(to, "<path class=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"1.8\"{} d=\"", s.cls, s.colour,
                   dash_attribute(s.dash));
    bool open = false;
    double last = 0;
    for (const auto& [x, v] : s.points) {
      if (!v) {
        open = false;
        continue;
      }
      if (!open) {
        fmt::format_to(to, " M{:.1f},{:.1f}", xs(x), y(*v));
      } else {
        // For a step series, 100 at x = 2 followed by 150 at x = 5 draws L(5, 100) and then L(5,
        // 150): level first, then vertical.
        if (s.step) fmt::format_to(to, " L{:.1f},{:.1f}", xs(x), y(last));
        fmt::format_to(to, " L{:.1f},{:.1f}", xs(x), y(*v));
      }
      open = true;
      last = *v;
    }
    f.out += "\"/>\n";
  }
  for (const auto& [x, v] : marks) {
    fmt::format_to(to, "<circle class=\"fails\" cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4\" fill=\"none\" stroke=\"#c00\" "
                       "stroke-width=\"1.6\"/>\n", xs(x), y(v));
  }
}

// low starts as NaN, and `!(v >= low)` is true while low is NaN, so the first defined factor is
// taken and after that only smaller ones. The result stays NaN when no rating is defined.
double lowest_rating(const ResistanceRow& w, bool inventory) {
  double low = NAN;
  for (int j = 0; j < w.ratings; ++j) {
    const Rating& g = w.rating[static_cast<std::size_t>(j)];
    if (!g.defined) continue;
    const double v = inventory ? g.inventory : g.operating;
    if (!(v >= low)) low = v;
  }
  return low;
}

}  // namespace

// The verdict and rating text always print. The figure needs the station rows described below.
void append_resistance_section(std::string& out, const RunResults& r, const Findings& findings) {
  const ResistanceFindings& v = findings.resistance;
  const DesignFindings& d = findings.design;
  auto to = std::back_inserter(out);
  out += "<section id=\"resistance\">\n<h2>Cap resistance and load rating</h2>\n";
  std::string lines = verdict_lines(v, d) + (v.rating ? rating_lines(v, d) : std::string());
  out += "<pre class=\"verdict\">";
  append_markup_text(out, lines);
  out += "</pre>\n";

  // The stations' rows in order: per station the moment, the shear just
  // left and just right.
  const std::size_t first = d.sections.size();
  const std::size_t stations = d.station_x.size();
  // After the design's sections, the rows come in threes per station: the moment, the shear just
  // left and the shear just right. With fewer rows than that, or no stations, the section ends
  // after the text.
  if (v.rows.size() < first + 3 * stations || stations == 0) {
    out += "</section>\n";
    return;
  }
  // k = 0 is the moment row and k = 1 and 2 are the shear rows. With 4 sections, station j = 2 and
  // k = 1, the index is 4 + 6 + 1 = 11.
  const auto& row = [&](std::size_t j, int k) -> const ResistanceRow& { return v.rows[first + 3 * j + static_cast<std::size_t>(k)]; };
  const double skew = v.skew_factor;
  // A negative strength index is clamped to 0 before it indexes the extremes.
  const auto strength = static_cast<std::size_t>(std::max(v.strength, 0));
  Series mu_hi{"envelope strength-largest", "#b0302d", "", "Strength I", false, {}};
  Series mu_lo{"envelope strength-smallest", "#b0302d", "6 3", "", false, {}};
  Series mr_pos{"resistance mr-positive", "#1b7a3a", "", "Mr+, -Mr-", true, {}};
  Series mr_neg{"resistance mr-negative", "#1b7a3a", "", "", true, {}};
  Series vu_hi{"envelope strength-largest", "#b0302d", "", "Strength I", false, {}};
  Series vu_lo{"envelope strength-smallest", "#b0302d", "6 3", "", false, {}};
  Series vr_pos{"resistance vr-positive", "#1b7a3a", "", "phi Vn", true, {}};
  Series vr_neg{"resistance vr-negative", "#1b7a3a", "", "", true, {}};
  Series rf_inv{"rating inventory", "#5a2d91", "", "inventory", false, {}};
  Series rf_op{"rating operating", "#5a2d91", "6 3", "operating", false, {}};
  Series rf_one{"rating-one", "#666", "2 3", "", false, {}};
  std::vector<std::pair<double, double>> moment_marks, shear_marks, rating_marks;
  for (std::size_t j = 0; j < stations; ++j) {
    const double x = d.station_x[j];
    const ResistanceRow& m = row(j, 0);
    const DesignAction& a = design_action_of(d, m);
    // Moments are divided by the skew factor, as the LRFD table's note describes. Shears below are
    // plotted unchanged.
    mu_hi.points.push_back({x, a.largest[strength].value / skew});
    mu_lo.points.push_back({x, a.smallest[strength].value / skew});
    mr_pos.points.push_back({x, m.bottom.Mr});
    // Mr- is negated so the hogging resistance plots below zero, next to the smallest moments.
    mr_neg.points.push_back({x, -m.top.Mr});
    // The ring is placed on the extreme that failed: the largest moment for positive flexure, the
    // smallest for negative.
    if (m.of(Check::FlexurePositive).fails()) moment_marks.push_back({x, a.largest[strength].value / skew});
    if (m.of(Check::FlexureNegative).fails()) moment_marks.push_back({x, a.smallest[strength].value / skew});
    std::optional<double> inv, op;
    // A finite lowest factor is kept, capped at kHighestRating. A NaN leaves the station without a
    // value, which breaks the rating line there.
    const auto keep = [](double low, std::optional<double>& at) {
      if (std::isfinite(low)) at = std::min(low, kHighestRating);
    };
    keep(lowest_rating(m, true), inv);
    keep(lowest_rating(m, false), op);
    // Both shear rows lie at the station's x, so each shear series gets two points there. The line
    // therefore jumps vertically from the shear just left to the shear just right.
    for (int k = 1; k <= 2; ++k) {
      const ResistanceRow& s = row(j, k);
      const DesignAction& b = design_action_of(d, s);
      const double vr = std::min(s.shear[0].r.Vr, s.shear[1].r.Vr);
      vu_hi.points.push_back({x, b.largest[strength].value});
      vu_lo.points.push_back({x, b.smallest[strength].value});
      vr_pos.points.push_back({x, vr});
      vr_neg.points.push_back({x, -vr});
      if (s.of(Check::Shear).fails()) {
        // The ring goes on the extreme whose side has the larger ratio; a tie goes to the largest.
        shear_marks.push_back({x, s.shear[0].ratio >= s.shear[1].ratio ? b.largest[strength].value : b.smallest[strength].value});
      }
      // A D-region's shear is rated apart, by the strut-and-tie model.
      if (!s.d_region) {
        const double si = lowest_rating(s, true), so = lowest_rating(s, false);
        // Each station plots the lowest of its moment rating and its shear ratings outside
        // D-regions, all capped at 3. A moment factor of 2.4 with a shear factor of 0.9 plots 0.9
        // and gets a ring.
        if (std::isfinite(si)) inv = std::min(inv.value_or(kHighestRating), std::min(si, kHighestRating));
        if (std::isfinite(so)) op = std::min(op.value_or(kHighestRating), std::min(so, kHighestRating));
      }
    }
    rf_inv.points.push_back({x, inv});
    rf_op.points.push_back({x, op});
    // A dotted reference line at 1, the level below which a rating is ringed.
    rf_one.points.push_back({x, 1.0});
    // Only an inventory factor below 1 is ringed; operating factors are never marked.
    if (inv && *inv < 1.0) rating_marks.push_back({x, *inv});
  }

  const DrawingScale scale = fit_cross_section(r);
  std::string body;
  Figure f(body);
  // The legend.
  double lx = kDiagramLegendX;
  const double legend_y = 0;
  // Five legend items are drawn. The other series share colours and dashes with these, so they
  // need no entries.
  for (const Series* s : {&mu_hi, &mr_pos, &vr_pos, &rf_inv, &rf_op}) {
    lx = draw_legend_item(f, lx, legend_y, s->colour, s->dash, s->label);
  }
  // The cap: beams above it, columns below.
  const CapOutline cap = draw_cap_outline(f, d, scale, legend_y + 2 * kDiagramFont);
  // The diagrams stack downward from below the columns, each kPlotHeight tall with kGapBetween
  // between them.
  const double moment_top = cap.column_bottom + kGapBetween + kDiagramFont;
  const double shear_top = moment_top + kPlotHeight + kGapBetween;
  const double rating_top = shear_top + kPlotHeight + kGapBetween;
  diagram(f, scale, moment_top, "kip-ft", "Strength I moment and Mr+, -Mr- along the cap",
          {mu_hi, mu_lo, mr_pos, mr_neg}, moment_marks, d.cap_from, d.cap_to);
  diagram(f, scale, shear_top, "kips", "Strength I shear and phi Vn", {vu_hi, vu_lo, vr_pos, vr_neg}, shear_marks,
          d.cap_from, d.cap_to);
  const bool rated = v.rating;
  if (rated) {
    // A floor of 0 makes the rating scale start at zero even when every factor is positive.
    diagram(f, scale, rating_top, "RF", "Rating factor (shown to 3)", {rf_one, rf_inv, rf_op}, rating_marks, d.cap_from,
            d.cap_to, 0.0);
  }
  // The view box spans whichever is further out, the placed labels or the last diagram's bottom,
  // plus a margin. Its x starts at -kDiagramAxisRoom so the scales at the left fit.
  const double bottom = std::max(f.layout.extent().y1, (rated ? rating_top : shear_top) + kPlotHeight) + 8;
  const double top = std::min(f.layout.extent().y0, legend_y - kDiagramFont) - 6;
  // This opening tag needs the extent of everything drawn. That is why the figure is built into
  // body first and appended only after this tag and the shading.
  fmt::format_to(to,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"resistance-diagram\" id=\"resistance-figure\" "
                 "viewBox=\"{:.1f} {:.1f} {:.1f} {:.1f}\" font-size=\"{}\" role=\"img\"><title>Resistance and rating "
                 "of the cap</title>\n",
                 -kDiagramAxisRoom, top, kDiagramWidth, bottom - top, kDiagramFont);
  // The D-regions shaded through the diagrams, under everything drawn.
  for (const auto& region : v.d_regions) {
    const double a = scale.x(static_cast<float>(region[0])), e = scale.x(static_cast<float>(region[1]));
    // The shading runs from just above the moment diagram to the figure's bottom. A region of zero
    // width still shows as one unit wide.
    fmt::format_to(to, "<rect class=\"d-region\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                       "fill=\"#f2e3b3\" fill-opacity=\"0.6\"/>\n",
                   a, moment_top - 4, std::max(e - a, 1.0), bottom - moment_top);
  }
  out += body;
  out += "</svg>\n";
  out += "<p>Moments along the cap in kip-ft, sagging positive; shears in kips. Shaded: D-regions, where the shear "
         "is for a strut-and-tie model. Rings: a ratio above 1 or a rating factor below 1. A section within a "
         "column is not checked; the rating of a D-region's shear is listed apart.</p>\n";

  // The table of the sections.
  out += "<table class=\"resistance\">\n<thead><tr><th>Section</th><th>x</th><th>Mr+</th><th>Mr-</th><th>Vr</th>"
         "<th>Largest ratio</th><th>Check</th><th>RF inventory</th><th>RF operating</th></tr></thead>\n<tbody>\n";
  // The table lists sections only. Station rows and rows that are not cap sections are skipped.
  for (const ResistanceRow& w : v.rows) {
    if (w.station || w.status == RowStatus::NotCapSection) continue;
    std::string name;
    append_markup_text(name, resistance_row_name(d, w));
    // A section within a support gets one cell spanning the other seven columns.
    if (w.status == RowStatus::InSupport) {
      fmt::format_to(to, "<tr><td>{}</td><td>{:.2f}</td><td colspan=\"7\">within the support: not checked</td></tr>\n",
                     name, w.x);
      continue;
    }
    int worst = -1;
    for (int k = 0; k < kChecks; ++k) {
      const CheckValue& c = w.check[static_cast<std::size_t>(k)];
      if (c.judged() && (worst < 0 || c.ratio > w.check[static_cast<std::size_t>(worst)].ratio)) worst = k;
    }
    const bool moment = w.kind == DesignKind::Moment;
    const CheckValue* c = worst >= 0 ? &w.check[static_cast<std::size_t>(worst)] : nullptr;
    const double inv = lowest_rating(w, true), op = lowest_rating(w, false);
    // The row is marked failing when its worst judged check fails or its lowest inventory factor
    // is below 1. A NaN factor compares false and prints as an en dash.
    fmt::format_to(to, "<tr{}><td>{}</td><td>{:.2f}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n",
                   (c && c->fails()) || inv < 1.0 ? " class=\"fails\"" : "", name, w.x,
                   moment ? fmt::format("{:.3f}", w.bottom.Mr) : "", moment ? fmt::format("{:.3f}", w.top.Mr) : "",
                   moment ? "" : fmt::format("{:.3f}", std::min(w.shear[0].r.Vr, w.shear[1].r.Vr)),
                   c ? fmt::format("{:.3f}", c->ratio) : "", c ? check_name(static_cast<Check>(worst)) : "",
                   std::isfinite(inv) ? fmt::format("{:.3f}", inv) : "–", std::isfinite(op) ? fmt::format("{:.3f}", op) : "–");
  }
  out += "</tbody>\n</table>\n</section>\n";
}

}  // namespace pierlive
