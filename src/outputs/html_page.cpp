// The page is written straight into the output text with {fmt}, section by
// section in the report's order. Every number on it is one the run already
// holds (positions, fractions, P-loads, faces, the envelope); the drawing
// only places them, through the one scale of drawing_scale.hpp. Reals are
// written as the report prints them (P-loads to 3 decimals, fractions to 4)
// or, for lengths, as their shortest round-trip decimal.
//
// The figures are most of the page: every case repeats its snippets of
// markup for each beam and wheel line. Those snippets use compiled format
// strings (FMT_COMPILE), parsed once when the program is built rather than
// at every call, and take their numbers from page_numbers.hpp, each case's
// texts made once and written wherever the case shows them.
#include "outputs/html_page.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "model/single_precision.hpp"
#include "outputs/cap/cap_page.hpp"
#include "outputs/design/design_page.hpp"
#include "outputs/resistance/resistance_page.hpp"
#include "outputs/card_file.hpp"
#include "outputs/drawing_scale.hpp"
#include "outputs/label_layout.hpp"
#include "outputs/text/markup_text.hpp"
#include "outputs/lrfd/lrfd_page.hpp"
#include "outputs/text/page_numbers.hpp"
#include "pierlive_version.hpp"

namespace pierlive {
namespace page {

// A length in drawing units, written to a tenth (tenths_text): the figures
// hold thousands of them.
struct Units {
  double v;
};

}  // namespace page
}  // namespace pierlive

template <>
struct fmt::formatter<pierlive::page::Units> {
  constexpr auto parse(format_parse_context& ctx) { return ctx.begin(); }
  // Straight into a snippet's room (see put_snippet), by way of a text
  // elsewhere.
  template <class Context>
  auto format(pierlive::page::Units u, Context& ctx) const {
    if constexpr (std::is_same_v<decltype(ctx.out()), char*>) {
      return pierlive::write_tenths(ctx.out(), u.v);
    } else {
      return fmt::format_to(ctx.out(), FMT_COMPILE("{}"), pierlive::tenths_text(u.v).view());
    }
  }
};

namespace pierlive {
namespace {

using page::Units;
using Bands = FigureBands;

// Colours help, but never carry a meaning alone: a wheel line beyond an
// outer beam is also dashed and named in the note under its figure; the
// largest value of a beam is also bold; a failed check also has its sign.
constexpr std::string_view kStyle = R"css(
body{font:14px/1.4 "DejaVu Sans",Arial,sans-serif;color:#111;max-width:1100px;margin:1.5em auto;padding:0 1em}
h1{font-size:1.5em;margin:0 0 .2em}h2{font-size:1.25em;border-bottom:2px solid #333;margin:1.6em 0 .6em}
h3{font-size:1.05em;margin:1em 0 .3em}
.run-title{font-size:1.15em;font-weight:600;margin:.2em 0}
nav a{margin-right:1.2em}
.warnings{border:2px solid #a33;padding:0 .8em;margin:.6em 0}.warnings h2{border:0;font-size:1.1em;margin:.4em 0 .2em}
table{border-collapse:collapse;margin:.3em 0 .8em}
th,td{border:1px solid #999;padding:1px 6px;text-align:right;font-variant-numeric:tabular-nums}
th{background:#eee;font-weight:600}
th[scope=row]{text-align:left}
.legend{font-size:.9em;max-width:60em}
figure.case{margin:0 0 1.2em;padding:.4em .6em;border:1px solid #aaa;break-inside:avoid;page-break-inside:avoid}
figcaption{font-weight:700;font-size:1.05em}
svg{display:block}
svg.section{width:100%;height:auto;margin:.2em 0}
svg text{font-family:"DejaVu Sans",Arial,sans-serif;fill:#111}
svg.cap-diagram,svg.lrfd-figure{width:100%;height:auto;margin:.2em 0}
svg.cap-diagram text,svg.lrfd-figure text{paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}
svg text.lrfd-value{fill:#1b7a3a;font-weight:700}
.face-line{stroke:#222;stroke-dasharray:5 3}
.slab{fill:#d4d4d4;stroke:#222}
.curb{fill:#9a9a9a;stroke:#222}
.curb-line{stroke:#222;stroke-dasharray:5 3}
.centre-line{stroke:#222;stroke-dasharray:14 3 3 3}
.beam{fill:#52606d;stroke:#111}
.cap,.column{fill:#ebe4d3;stroke:#222}
.truck{fill:#fbe3a4;stroke:#5a4200}
.tyre{fill:#222}
.wheel-line{stroke:#5a4200;stroke-width:1.2}
.wheel-line.beyond{stroke:#b00020;stroke-width:1.6;stroke-dasharray:4 2}
.bar-base{stroke:#666}
.bar{fill:#2d6cb0;stroke:#16406e}
text.vertical{dominant-baseline:central}
text.beam-label,text.truck-label{font-weight:700;text-anchor:middle}
text.p-value,text.column-label{text-anchor:middle}
text.face{text-anchor:end}
text.beyond{fill:#b00020;font-weight:700}
.note{margin:.1em 0;font-size:.9em}
.flag{margin:.2em 0;padding:.1em .5em;border:2px solid #b00020;font-weight:700}
figure.infeasible{outline:3px dashed #b00020;outline-offset:2px}
figure.infeasible svg.section{opacity:.6}
tr.infeasible{text-decoration:line-through;color:#6b0012}
table.loads{width:100%;table-layout:fixed;font-size:.85em}
table.loads th[scope=row]{width:7.5em;text-align:left}
table.cap-actions col.kind{width:11em}
table.cap-actions th[scope=rowgroup]{text-align:left}
table.cap-actions caption{text-align:left;font-weight:600}
td.largest{font-weight:700;background:#ffe27a;outline:2px solid #8a6d00}
table.envelope td.bar-cell{width:45%;text-align:left}
table.envelope svg{width:100%;height:14px}
table.envelope rect{fill:#2d6cb0}
table.envelope rect.swept{fill:#0b2f5a}
td.governing{text-align:left}
pre.cards{font:12px/1.3 "DejaVu Sans Mono",monospace;border:1px solid #aaa;padding:.5em;overflow-x:auto}
.bar,.tyre,td.largest,table.envelope rect{-webkit-print-color-adjust:exact;print-color-adjust:exact}
@page{margin:12mm}
@media print{
body{max-width:none;margin:0;padding:0;font-size:9pt}
nav{display:none}
h2{break-after:avoid;page-break-after:avoid}
#cases,#summary,#envelope,#cards{break-before:page;page-break-before:always}
figure.case{margin:0 0 4mm}
svg.section{max-height:105mm}
table.loads{font-size:7pt}
table.summary{font-size:7pt}
pre.cards{font-size:7.5pt;overflow:visible}
}
)css";

using Out = fmt::appender;
using Buffer = fmt::memory_buffer;

void put(Buffer& out, std::string_view text) { out.append(text.data(), text.data() + text.size()); }

// The room one replacement field may take: a number text at its longest. A
// string passed to a snippet is taken at most this long, or the snippet goes
// the ordinary way.
constexpr std::size_t kFieldRoom = sizeof(NumberText::chars);

// The most that a compiled format can write: its own text, and the field
// room for every brace in it.
template <class Format>
consteval std::size_t snippet_room() {
  const fmt::string_view text = static_cast<fmt::string_view>(Format{});
  return text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '{')) * kFieldRoom;
}

template <class T>
bool fits_field(const T&) { return true; }
bool fits_field(std::string_view text) { return text.size() <= kFieldRoom; }

// One snippet of markup (a bar, a wheel line, a table cell), formatted with
// a compiled format straight into the page's buffer. Room for the longest it
// can be is made first, so that fmt writes through a plain pointer instead of
// asking the buffer for room for every piece: the figures are thousands of
// snippets, and that asking was most of their cost.
template <class Format, class... Args>
void put_snippet(Buffer& out, Format format, const Args&... args) {
  if (!(fits_field(args) && ...)) {
    fmt::format_to(fmt::appender(out), format, args...);
    return;
  }
  const std::size_t at = out.size();
  out.resize(at + snippet_room<Format>());
  char* const end = fmt::format_to(out.data() + at, format, args...);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

// Text from the deck, escaped and made valid for markup.
void put_text(Buffer& out, std::string_view bytes) {
  std::string text;
  append_markup_text(text, bytes);
  put(out, text);
}

int beams_of(const RunResults& r) { return std::clamp(r.deck.NBEAM, 0, kMaxBeams); }
// The ahead line's beams a case loads: none but on a pier with two bearing
// lines, and there in its further cases alone.
int ahead_beams_of(const RunResults& r, const CaseRecord& kept) {
  return r.has_ahead ? std::clamp(kept.ahead_beams, 0, kMaxBeams) : 0;
}
int columns_of(const RunResults& r) { return std::clamp(r.deck.NCOL, 0, kMaxColumns); }

// The long name of a family, for captions.
std::string_view family_title(Family family) {
  switch (family) {
    case Family::LeftCurb: return "trucks from the left curb";
    case Family::RightCurb: return "trucks from the right curb";
    case Family::MiddleBeam: return "trucks about the middle beam";
    case Family::CentreLine: return "trucks about the centre line";
    case Family::CurbPair: return "trucks from both curbs";
    case Family::Sweep: return "governing placement of the position sweep";
    case Family::Cap: return "governing placement of a cap action";
    case Family::Lrfd: return "governing placement of the AASHTO LRFD loading";
  }
  return "";
}

// ---------------------------------------------------------------- header

// A position or length as the page writes it: 3 decimals at most.
std::string length_of(float x) { return std::string(length_text(x).view()); }

// A line's beams as "B1 to B5" (`prefix` B or A), "B1" for one, "none".
std::string beam_range(char prefix, int beams) {
  if (beams <= 0) return "none";
  return beams == 1 ? fmt::format("{}1", prefix) : fmt::format("{0}1 to {0}{1}", prefix, beams);
}

// A pier with two bearing lines: the deck as read carries the back line,
// the ahead deck the ahead line; each named with its beams and FORCE, and
// the ahead line's beams A1, A2, ... with their positions.
void ahead_line_tables(Buffer& out, const RunResults& r) {
  Out to(out);
  const int ahead = std::clamp(r.ahead.NBEAM, 0, kMaxBeams);
  put(out, "<h3>Bearing lines</h3>\n<table class=\"lines\">\n<tr><th scope=\"col\">Line</th><th scope=\"col\">Deck"
           "</th><th scope=\"col\">Beams</th><th scope=\"col\">NBEAM</th><th scope=\"col\">FORCE</th></tr>\n"
           "<tr><th scope=\"row\">back</th><td>");
  put_text(out, card_text(r.deck.TITLE));
  fmt::format_to(to, "</td><td>{}</td><td>{}</td><td>{}</td></tr>\n<tr><th scope=\"row\">ahead</th><td>",
                 beam_range('B', r.deck.NBEAM), r.deck.NBEAM, r.deck.FORCE);
  put_text(out, card_text(r.ahead.TITLE));
  fmt::format_to(to, "</td><td>{}</td><td>{}</td><td>{}</td></tr>\n</table>\n", beam_range('A', r.ahead.NBEAM),
                 r.ahead.NBEAM, r.ahead.FORCE);
  put(out, "<table class=\"positions\">\n<tr><th scope=\"row\">Ahead beam</th>");
  for (int i = 1; i <= ahead; ++i) fmt::format_to(to, "<th scope=\"col\">A{}</th>", i);
  put(out, "</tr>\n<tr><th scope=\"row\">Position</th>");
  for (int i = 1; i <= ahead; ++i) fmt::format_to(to, "<td>{}</td>", length_of(r.ahead_beams(i)));
  put(out, "</tr>\n</table>\n");
}

// `sweep_section`: the page has the governing placements of the sweep.
void header(Buffer& out, const RunResults& r, bool sweep_section, const LoadBasis& basis, bool cap_section,
            bool lrfd_section) {
  Out to(out);
  const Deck& d = r.deck;
  put(out, "<header id=\"top\">\n<h1>Live-load cases of the pier, problem ");
  put_text(out, card_text(d.NPROB));
  put(out, "</h1>\n<p class=\"run-title\">");
  put_text(out, card_text(d.TITLE));
  fmt::format_to(to, "</p>\n<p>Run of {} at {}, pierlive {}</p>\n", std::string_view(r.date.data(), r.date.size()),
                 std::string_view(r.time.data(), r.time.size()), kProgramVersion);
  // The basis every envelope, sweep and colouring of the page stands on.
  put(out, "<p class=\"basis\">Load basis: ");
  const std::string line = basis_line(basis);
  put_text(out, std::string_view(line).substr(std::min<std::size_t>(1, line.size())));
  put(out, "</p>\n");
  // What the run accepted but doubts, as standard error says it.
  if (!r.warnings.empty()) {
    put(out, "<div class=\"warnings\" role=\"note\">\n<h2>Warnings</h2>\n<ul>\n");
    for (const std::string& warning : r.warnings.all()) {
      put(out, "<li>");
      put_text(out, warning);
      put(out, "</li>\n");
    }
    put(out, "</ul>\n</div>\n");
  }
  put(out, 
      "<nav><a href=\"#deck\">Deck</a><a href=\"#cases\">Cases</a><a href=\"#summary\">Summary</a>"
      "<a href=\"#envelope\">Envelope</a>");
  if (sweep_section) put(out, "<a href=\"#sweep\">Sweep placements</a>");
  if (cap_section) put(out, "<a href=\"#cap\">Pier cap</a>");
  if (lrfd_section) put(out, "<a href=\"#lrfd\">AASHTO LRFD</a>");
  put(out, "<a href=\"#cards\">Pier-program cards</a></nav>\n</header>\n");

  put(out, "<section id=\"deck\">\n<h2>The deck as read</h2>\n<table class=\"deck\">\n<tr>");
  for (std::string_view name : {"WIDTH", "X1", "X2", "DISTANCE", "NBEAM", "FORCE", "MAXTRK", "NCOL", "COLWID", "SKEW"}) {
    fmt::format_to(to, "<th scope=\"col\">{}</th>", name);
  }
  fmt::format_to(to, "</tr>\n<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td>"
                     "<td>{}</td><td>{}</td><td>{}</td></tr>\n</table>\n",
                 length_of(d.WIDTH), length_of(d.X1), length_of(d.X2), length_of(d.DISTANCE), d.NBEAM, d.FORCE,
                 d.MAXTRK, d.NCOL, length_of(d.COLWID), d.SKEW);
  const int beams = beams_of(r);
  put(out, "<table class=\"spacings\">\n<tr><th scope=\"row\">Beam spacing</th>");
  for (int i = 1; i <= beams; ++i) fmt::format_to(to, "<th scope=\"col\">D{}</th>", i);
  put(out, "</tr>\n<tr><th scope=\"row\">Length</th>");
  for (int i = 1; i <= beams; ++i) fmt::format_to(to, "<td>{}</td>", length_of(d.D(i)));
  put(out, "</tr>\n</table>\n");
  const int columns = columns_of(r);
  if (columns > 0) {
    put(out, "<table class=\"spacings\">\n<tr><th scope=\"row\">Column spacing</th>");
    for (int k = 1; k <= columns; ++k) fmt::format_to(to, "<th scope=\"col\">XCOL{}</th>", k);
    put(out, "</tr>\n<tr><th scope=\"row\">Along the pier</th>");
    for (int k = 1; k <= columns; ++k) fmt::format_to(to, "<td>{}</td>", length_of(d.XCOL(k)));
    put(out, "</tr>\n</table>\n");
  }

  put(out, "<h3>Derived quantities</h3>\n<table class=\"derived\">\n");
  fmt::format_to(to,
                 "<tr><th scope=\"row\">Roadway, curb line to curb line</th><td>{}</td></tr>\n"
                 "<tr><th scope=\"row\">Lanes of 12</th><td>{}</td></tr>\n"
                 "<tr><th scope=\"row\">Trucks possible side by side</th><td>{}</td></tr>\n"
                 "<tr><th scope=\"row\">Trucks in use</th><td>{}</td></tr>\n"
                 "<tr><th scope=\"row\">Skew factor (cosine of the skew)</th><td class=\"ratio\">{}</td></tr>\n</table>\n",
                 length_of(d.ROADW), d.NLANE, d.NPOSS, d.NTMAX, r.pier.skew_factor);
  put(out, "<table class=\"positions\">\n<tr><th scope=\"row\">Beam</th>");
  for (int i = 1; i <= beams; ++i) fmt::format_to(to, "<th scope=\"col\">B{}</th>", i);
  put(out, "</tr>\n<tr><th scope=\"row\">Position</th>");
  for (int i = 1; i <= beams; ++i) fmt::format_to(to, "<td>{}</td>", length_of(r.table.BEAMX(i)));
  put(out, "</tr>\n</table>\n");
  if (columns > 0) {
    put(out, 
        "<table class=\"positions\">\n<tr><th scope=\"col\">Column, on the square section</th>"
        "<th scope=\"col\">Centre</th><th scope=\"col\">Left face</th><th scope=\"col\">Right face</th></tr>\n");
    for (int k = 1; k <= columns; ++k) {
      fmt::format_to(to, "<tr><th scope=\"row\">C{}</th><td>{}</td><td>{}</td><td>{}</td></tr>\n", k,
                     length_of(r.pier.centres(k)), length_of(r.pier.faces(2 * k - 1)), length_of(r.pier.faces(2 * k)));
    }
    put(out, "</table>\n");
  }
  if (r.has_ahead) ahead_line_tables(out, r);
  put(out, "<p class=\"legend\">Positions are measured from the left deck edge in feet; "
             "P-loads are in the deck's force unit (kips in practice).</p>\n</section>\n");
}

// ---------------------------------------------------------------- case figures

// Every text of a case figure: 7 pt or more when the figure is printed
// across the page.
constexpr double kCaseFont = legible_font(kFigureWidth);
constexpr double kLabelGap = 3;  // the least room between two labels
// A row of labels: a line of text and the room below it.
constexpr double kLabelRow = kCaseFont * (kTextAscent + kTextDescent) + kLabelGap;

// Labels centred at x(i), each on the first row and pushed down past any
// label placed before it that it meets, as the figures' label layout
// places them: every label lands on a row, and no two of a row meet. The
// row of each; returns how many rows that took.
int label_rows(int count, const double* x, const std::string_view* text, int* row) {
  LabelLayout layout(kLabelGap);
  int rows = 0;
  for (int i = 0; i < count; ++i) {
    LabelBox box = horizontal_box(text[i], kCaseFont, x[i], 0.0, 'm');
    row[i] = static_cast<int>(std::lround(layout.place(box, Push::Down) / kLabelRow));
    rows = std::max(rows, row[i] + 1);
  }
  return rows;
}

// What every figure of the run shares: the scale, the sizes that follow from
// the closest beams, and the rows of labels: the P-load values in rows over
// the drawing, as many as the most crowded case needs, and the beam labels
// in rows under the beams, the cap and columns lowered by any row beyond
// the first.
struct FigureStyle {
  DrawingScale scale;
  double flange = 7;      // half the flange width of a beam
  double web = 1.3;       // half the web thickness
  double bar = 7;         // half the width of a P-load bar
  double largest = 0;     // the P-load drawn at full bar height
  int value_rows = 1;     // rows of P-load values
  std::array<int, kMaxBeams> beam_row{};  // the row of each beam's label

  int beam_rows() const { return 1 + *std::max_element(beam_row.begin(), beam_row.end()); }
  // The drawing below the values, and the cap and columns below the beam labels.
  double top() const { return 4 + value_rows * kLabelRow; }
  double lowered() const { return (beam_rows() - 1) * kLabelRow; }
  double height() const { return top() + Bands::height + lowered(); }
};

// The P-load values of a case in their rows (value_row), as label_rows puts them.
int value_label_rows(const RunResults& r, const FigureStyle& s, const CaseRecord& kept, int* value_row) {
  std::array<double, kMaxBeams> x{};
  std::array<NumberText, kMaxBeams> values;
  std::array<std::string_view, kMaxBeams> text{};
  const int beams = beams_of(r);
  for (int i = 0; i < beams; ++i) {
    const auto k = static_cast<std::size_t>(i);
    x[k] = s.scale.x(r.table.BEAMX(i + 1));
    values[k] = fixed_text(kept.p_loads(i + 1), 3);
    text[k] = values[k].view();
  }
  return label_rows(beams, x.data(), text.data(), value_row);
}

FigureStyle figure_style(const RunResults& r, const Findings& findings) {
  FigureStyle s;
  s.scale = fit_cross_section(r);
  double gap = 60;
  for (int i = 2; i <= beams_of(r); ++i) {
    gap = std::min(gap, std::fabs(s.scale.length(r.table.BEAMX(i) - r.table.BEAMX(i - 1))));
  }
  s.flange = std::clamp(gap * 0.3, 1.5, 8.0);
  s.web = std::max(0.6, s.flange * 0.18);
  s.bar = std::clamp(gap * 0.16, 1.0, 7.0);
  // The beam labels' rows (bold: label_layout's widths cover the bold face).
  std::array<double, kMaxBeams> x{};
  std::array<std::string, kMaxBeams> names;
  std::array<std::string_view, kMaxBeams> text{};
  for (int i = 0; i < beams_of(r); ++i) {
    const auto k = static_cast<std::size_t>(i);
    x[k] = s.scale.x(r.table.BEAMX(i + 1));
    names[k] = "B" + std::to_string(i + 1);
    text[k] = names[k];
  }
  label_rows(beams_of(r), x.data(), text.data(), s.beam_row.data());
  for (const Envelope* envelope : {&findings.report_envelope, &findings.envelope}) {
    for (int i = 1; i <= envelope->beams; ++i) {
      const BeamEnvelope& b = envelope->beam(i);
      s.largest = std::max({s.largest, double(std::fabs(b.largest)), double(std::fabs(b.smallest))});
    // An infeasible case above the envelope is still drawn to the one scale.
      for (int k = 1; k <= b.exceeded_count; ++k) {
        s.largest = std::max(s.largest, double(std::fabs(b.exceeded_value(k))));
      }
    }
  }
  // The further cases (the governing placements of the sweep and of the
  // other searches) carry loads beyond the families'.
  for (const CaseRecord& kept : findings.further()) {
    for (int i = 1; i <= beams_of(r); ++i) s.largest = std::max(s.largest, double(std::fabs(kept.p_loads(i))));
    for (int i = 1; i <= ahead_beams_of(r, kept); ++i) {
      s.largest = std::max(s.largest, double(std::fabs(kept.ahead_p_loads(i))));
    }
  }
  // The rows of values the most crowded case takes, for every figure.
  std::array<int, kMaxBeams> rows{};
  for (int c = 1; c <= std::min(r.table.NCASE, kMaxCases); ++c) {
    s.value_rows = std::max(s.value_rows, value_label_rows(r, s, r.table.cases(c), rows.data()));
  }
  for (const CaseRecord& kept : findings.further()) {
    s.value_rows = std::max(s.value_rows, value_label_rows(r, s, kept, rows.data()));
  }
  return s;
}

bool beyond_outer_beam(const RunResults& r, float wheel) {
  const int beams = beams_of(r);
  return beams > 0 && (wheel < r.table.BEAMX(1) || wheel > r.table.BEAMX(beams));
}

// The texts of one case that its figure shows more than once (title, bars,
// wheel labels, note, table), each made once.
struct CaseTexts {
  std::array<NumberText, kMaxWheelLines> wheels;
  std::array<NumberText, kMaxBeams> fractions;
  std::array<NumberText, kMaxBeams> p_loads;
  std::array<bool, kMaxWheelLines> beyond{};
};

void make_case_texts(CaseTexts& t, const RunResults& r, const CaseRecord& kept) {
  for (int k = 1; k <= kept.wheel_lines; ++k) {
    t.wheels[k - 1] = length_text(kept.wheels(k));
    t.beyond[k - 1] = beyond_outer_beam(r, kept.wheels(k));
  }
  for (int i = 1; i <= beams_of(r); ++i) {
    t.fractions[i - 1] = fixed_text(kept.fractions(i), 4);
    t.p_loads[i - 1] = fixed_text(kept.p_loads(i), 3);
  }
}

// The cross-section that every case stands on: deck slab with its curbs,
// curb lines, centre line, the beams, the pier cap and the columns.
void draw_section(Out to, const RunResults& r, const FigureStyle& s) {
  const Deck& d = r.deck;
  const DrawingScale& x = s.scale;
  const double left = x.x(0), right = x.x(d.WIDTH);
  const auto rect = [&](std::string_view cls, double x0, double y0, double width, double height) {
    fmt::format_to(to, "<rect class=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>\n", cls, Units{x0}, Units{y0},
                   Units{width}, Units{height});
  };
  rect("slab", std::min(left, right), Bands::deck_top, std::fabs(right - left), Bands::deck_bottom - Bands::deck_top);
  const double curb_top = Bands::deck_top - Bands::curb_height;
  const double left_curb = x.x(d.X1), right_curb = x.x(d.WIDTH - d.X2);
  if (left_curb > left) rect("curb", left, curb_top, left_curb - left, Bands::curb_height);
  if (right > right_curb) rect("curb", right_curb, curb_top, right - right_curb, Bands::curb_height);
  for (double c : {left_curb, right_curb}) {
    fmt::format_to(to, "<line class=\"curb-line\" x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\"/>\n", Units{c},
                   Units{Bands::truck_top - 6}, Units{Bands::deck_top});
  }
  const double cl = x.x(d.DISTANCE);
  fmt::format_to(to,
                 "<line class=\"centre-line\" x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\"/>\n"
                 "<text x=\"{3}\" y=\"{4}\">CL</text>\n",
                 Units{cl}, Units{Bands::centre_label + 3}, Units{Bands::height - 4 + s.lowered()}, Units{cl + 3},
                 Units{Bands::centre_label});

  const int beams = beams_of(r);
  const double depth = Bands::beam_bottom - Bands::deck_bottom, flange_t = 3;
  const double step = s.flange - s.web, web_depth = depth - 2 * flange_t;
  for (int i = 1; i <= beams; ++i) {
    const double b = x.x(r.table.BEAMX(i));
    fmt::format_to(to,
                   "<path class=\"beam\" d=\"M{} {}h{}v{}h{}v{}h{}v{}h{}v{}h{}v{}h{}z\"/>\n"
                   "<text class=\"beam-label\" x=\"{}\" y=\"{}\">B{}</text>\n",
                   Units{b - s.flange}, Units{Bands::deck_bottom}, Units{2 * s.flange}, Units{flange_t}, Units{-step},
                   Units{web_depth}, Units{step}, Units{flange_t}, Units{-2 * s.flange}, Units{-flange_t}, Units{step},
                   Units{-web_depth}, Units{-step}, Units{b},
                   Units{Bands::beam_label + s.beam_row[static_cast<std::size_t>(i - 1)] * kLabelRow}, i);
  }

  const int columns = columns_of(r);
  if (columns == 0) return;
  // The cap and columns below the last row of beam labels.
  const bool lowered = s.lowered() > 0;
  if (lowered) fmt::format_to(to, "<g transform=\"translate(0 {})\">\n", Units{s.lowered()});
  double cap_left = x.x(r.pier.faces(1)), cap_right = x.x(r.pier.faces(2 * columns));
  if (beams > 0) {
    cap_left = std::min(cap_left, x.x(r.table.BEAMX(1)) - s.flange);
    cap_right = std::max(cap_right, x.x(r.table.BEAMX(beams)) + s.flange);
  }
  rect("cap", cap_left - 4, Bands::cap_top, cap_right - cap_left + 8, Bands::cap_bottom - Bands::cap_top);
  for (int k = 1; k <= columns; ++k) {
    const float lf = r.pier.faces(2 * k - 1), rf = r.pier.faces(2 * k);
    const double a = x.x(lf), b = x.x(rf);
    rect("column", std::min(a, b), Bands::cap_bottom, std::fabs(b - a), Bands::column_bottom - Bands::cap_bottom);
    fmt::format_to(to, "<text class=\"column-label\" x=\"{}\" y=\"{}\">C{}</text>\n", Units{(a + b) / 2},
                   Units{(Bands::cap_bottom + Bands::column_bottom) / 2 + 4}, k);
    for (auto [face, at] : {std::pair{lf, a}, std::pair{rf, b}}) {
      fmt::format_to(to,
                     "<text class=\"face vertical\" x=\"{0}\" y=\"{1}\" transform=\"rotate(-90 {0} {1})\">"
                     "{2:.3f}</text>\n",
                     Units{at}, Units{Bands::face_label}, face);
    }
  }
  if (lowered) fmt::format_to(to, "</g>\n");
}

void draw_trucks(Buffer& out, const CaseRecord& kept, const CaseTexts& texts, const DrawingScale& x) {
  for (int k = 1; k + 1 <= kept.wheel_lines; k += 2) {
    const double a = x.x(kept.wheels(k) - kTruckOverhang), b = x.x(kept.wheels(k + 1) + kTruckOverhang);
    put_snippet(out,
                FMT_COMPILE("<rect class=\"truck\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"3\"/>\n"
                            "<text class=\"truck-label\" x=\"{}\" y=\"{}\">T{}</text>\n"),
                Units{a}, Units{Bands::truck_top}, Units{b - a}, Units{Bands::tyre_top - Bands::truck_top},
                Units{(a + b) / 2}, Units{Bands::tyre_top - 8}, (k + 1) / 2);
  }
  // The heights are the same for every wheel line of the run.
  static const NumberText tyre_top = tenths_text(Bands::tyre_top), tyre_height = tenths_text(Bands::deck_top - Bands::tyre_top),
                          line_top = tenths_text(Bands::wheel_label + 2), line_bottom = tenths_text(Bands::deck_top),
                          label = tenths_text(Bands::wheel_label);
  for (int k = 1; k <= kept.wheel_lines; ++k) {
    const double at = x.x(kept.wheels(k));
    const NumberText at_text = tenths_text(at);
    const bool beyond = texts.beyond[k - 1];
    put_snippet(out,
                FMT_COMPILE("<rect class=\"tyre\" x=\"{0}\" y=\"{1}\" width=\"6\" height=\"{2}\"/>\n"
                            "<line class=\"wheel-line{3}\" x1=\"{4}\" y1=\"{5}\" x2=\"{4}\" y2=\"{6}\"/>\n"
                            "<text class=\"wheel vertical{3}\" x=\"{4}\" y=\"{7}\" "
                            "transform=\"rotate(-90 {4} {7})\">{8}{9}</text>\n"),
                tenths_text(at - 3).view(), tyre_top.view(), tyre_height.view(),
                std::string_view(beyond ? " beyond" : ""), at_text.view(), line_top.view(), line_bottom.view(),
                label.view(), texts.wheels[k - 1].view(), std::string_view(beyond ? " !" : ""));
  }
}

void draw_p_loads(Buffer& out, const RunResults& r, const CaseRecord& kept, const FigureStyle& s) {
  put_snippet(out, FMT_COMPILE("<line class=\"bar-base\" x1=\"{0}\" y1=\"{2}\" x2=\"{1}\" y2=\"{2}\"/>\n"),
              Units{kFigureMargin / 2}, Units{kFigureWidth - kFigureMargin / 2}, Units{Bands::bar_base});
  const NumberText width = tenths_text(2 * s.bar);
  for (int i = 1; i <= beams_of(r); ++i) {
    const float p = kept.p_loads(i);
    const double b = s.scale.x(r.table.BEAMX(i));
    const double h = s.largest > 0 && std::isfinite(p) ? std::fabs(p) / s.largest * Bands::bar_height : 0;
    put_snippet(out, FMT_COMPILE("<rect class=\"bar\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>\n"),
                Units{b - s.bar}, Units{Bands::bar_base - h}, width.view(), Units{h});
  }
}

// The P-load values over the drawing, each over its beam, in the rows
// value_label_rows gives them.
void draw_p_values(Buffer& out, const RunResults& r, const std::array<int, kMaxBeams>& row, const CaseTexts& texts,
                   const FigureStyle& s) {
  for (int i = 1; i <= beams_of(r); ++i) {
    const double baseline = 2 + kCaseFont * kTextAscent + row[static_cast<std::size_t>(i - 1)] * kLabelRow;
    put_snippet(out, FMT_COMPILE("<text class=\"p-value\" x=\"{}\" y=\"{}\">{}</text>\n"),
                Units{s.scale.x(r.table.BEAMX(i))}, Units{baseline}, texts.p_loads[i - 1].view());
  }
}

// The ahead line of a pier with two bearing lines under a further case's
// figure, from `top` down: its beams' labels A1, A2, ... in rows, a base
// line, each beam's A-load as a bar hanging from it to the height scale of
// the P-loads over the figure, and the A-loads' values in rows under the
// bars. Returns the band's height (0 without an ahead line).
double draw_ahead_band(Buffer& out, const RunResults& r, const CaseRecord& kept, const FigureStyle& s, double top,
                       bool draw) {
  const int ahead = ahead_beams_of(r, kept);
  if (ahead == 0) return 0;
  std::array<double, kMaxBeams> x{};
  std::array<std::string, kMaxBeams> names;
  std::array<NumberText, kMaxBeams> values;
  std::array<std::string_view, kMaxBeams> text{};
  std::array<int, kMaxBeams> name_row{}, value_row{};
  for (int i = 0; i < ahead; ++i) {
    const auto k = static_cast<std::size_t>(i);
    x[k] = s.scale.x(r.ahead_beams(i + 1));
    names[k] = "A" + std::to_string(i + 1);
    text[k] = names[k];
  }
  const int name_rows = label_rows(ahead, x.data(), text.data(), name_row.data());
  for (int i = 0; i < ahead; ++i) {
    const auto k = static_cast<std::size_t>(i);
    values[k] = fixed_text(kept.ahead_p_loads(i + 1), 3);
    text[k] = values[k].view();
  }
  const int value_rows = label_rows(ahead, x.data(), text.data(), value_row.data());
  const double base = top + name_rows * kLabelRow + 4, values_top = base + Bands::bar_height + 4;
  const double height = values_top + value_rows * kLabelRow + 4 - top;
  if (!draw) return height;
  put_snippet(out, FMT_COMPILE("<line class=\"bar-base\" x1=\"{0}\" y1=\"{2}\" x2=\"{1}\" y2=\"{2}\"/>\n"),
              Units{kFigureMargin / 2}, Units{kFigureWidth - kFigureMargin / 2}, Units{base});
  const NumberText width = tenths_text(2 * s.bar);
  for (int i = 0; i < ahead; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float p = kept.ahead_p_loads(i + 1);
    const double h = s.largest > 0 && std::isfinite(p) ? std::fabs(p) / s.largest * Bands::bar_height : 0;
    put_snippet(out,
                FMT_COMPILE("<text class=\"beam-label\" x=\"{0}\" y=\"{1}\">{2}</text>\n"
                            "<rect class=\"bar ahead\" x=\"{3}\" y=\"{4}\" width=\"{5}\" height=\"{6}\"/>\n"
                            "<text class=\"p-value ahead\" x=\"{0}\" y=\"{7}\">{8}</text>\n"),
                Units{x[k]}, Units{top + kCaseFont * kTextAscent + name_row[k] * kLabelRow}, std::string_view(names[k]),
                Units{x[k] - s.bar}, Units{base}, width.view(), Units{h},
                Units{values_top + kCaseFont * kTextAscent + value_row[k] * kLabelRow}, values[k].view());
  }
  return height;
}

// The problems of a case that cannot stand on the deck, as "a, b".
void problem_list(Out to, CaseProblems problems) {
  bool first = true;
  for (CaseProblem p : kCaseProblems) {
    if (p == CaseProblem::LosesWheelLines || !problems.has(p)) continue;
    fmt::format_to(to, "{}{}", first ? "" : ", ", problem_name(p));
    first = false;
  }
}

// `section` is the drawing of draw_section, the same in every figure.
void case_figure(Buffer& out, const RunResults& r, const FigureStyle& style, std::string_view section,
                 const CaseRecord& kept, int c, CaseProblems problems, const SideCase* on_basis = nullptr) {
  Out to(out);
  // The run's rows of values, or more should a case the style did not see
  // need them.
  std::array<int, kMaxBeams> value_row{};
  FigureStyle s = style;
  s.value_rows = std::max(style.value_rows, value_label_rows(r, style, kept, value_row.data()));
  const int beams = beams_of(r);
  CaseTexts texts;
  make_case_texts(texts, r, kept);
  const std::string_view trucks = kept.trucks == 1 ? "truck" : "trucks";
  const bool infeasible = !problems.feasible();
  fmt::format_to(to, "<figure class=\"case{1}\" id=\"case-{0}\">\n<figcaption>", c, infeasible ? " infeasible" : "");
  if (infeasible) put(out, "<strong>Infeasible</strong> ");
  if (kept.family >= Family::Sweep) {
    fmt::format_to(to, "Case {0}: {1}, {2} {3}</figcaption>\n", c, family_title(kept.family), kept.trucks, trucks);
  } else {
    fmt::format_to(to, "Case {0}: family {1}, {2} ({3}), {4} {5}</figcaption>\n", c, static_cast<int>(kept.family),
                   family_title(kept.family), family_name(kept.family), kept.trucks, trucks);
  }
  // A further case of a pier with two bearing lines: the ahead line's band
  // under the drawing.
  const double band_top = Bands::height + s.lowered();
  const double band = draw_ahead_band(out, r, kept, s, band_top, false);
  fmt::format_to(to,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"section{}\" viewBox=\"0 0 {} {}\" role=\"img\" "
                 "aria-labelledby=\"case-{}-title\">\n<title id=\"case-{}-title\">Case {}, {} {}: wheel lines at ",
                 band > 0 ? " two-lines" : "", Units{kFigureWidth}, Units{s.height() + band}, c, c, c, kept.trucks,
                 trucks);
  for (int k = 1; k <= kept.wheel_lines; ++k) {
    if (k > 1) put(out, ", ");
    put(out, texts.wheels[k - 1].view());
  }
  put(out, "; P-loads of beams 1 to ");
  put_snippet(out, FMT_COMPILE("{}: "), beams);
  for (int i = 1; i <= beams; ++i) {
    if (i > 1) put(out, ", ");
    put(out, texts.p_loads[i - 1].view());
  }
  const int ahead = ahead_beams_of(r, kept);
  if (ahead > 0) {
    put_snippet(out, FMT_COMPILE("; A-loads of the ahead line's beams 1 to {}: "), ahead);
    for (int i = 1; i <= ahead; ++i) {
      if (i > 1) put(out, ", ");
      put(out, fixed_text(kept.ahead_p_loads(i), 3).view());
    }
  }
  put(out, "</title>\n");
  draw_p_values(out, r, value_row, texts, s);
  put_snippet(out, FMT_COMPILE("<g transform=\"translate(0 {})\">\n"), Units{s.top()});
  draw_p_loads(out, r, kept, s);
  put(out, section);
  draw_trucks(out, kept, texts, s.scale);
  draw_ahead_band(out, r, kept, s, band_top, true);
  put(out, "</g>\n</svg>\n");

  // A case that cannot happen is kept, as the report has it, but never
  // governs: the reader is told so beside the drawing.
  if (infeasible) {
    put(out, "<p class=\"flag\">&#10060; Infeasible (");
    problem_list(to, problems);
    put(out, "): this placement cannot stand on the deck; it is left out of the envelope.</p>\n");
  }

  // Wheel lines beyond an outer beam go wholly to that beam; the reader
  // should know which ones without telling dashes from colours.
  bool any_beyond = false;
  for (int k = 1; k <= kept.wheel_lines; ++k) {
    if (!texts.beyond[k - 1]) continue;
    put(out, any_beyond ? ", " : "<p class=\"note\">Beyond an outer beam (dashed, marked !): wheel lines at ");
    put(out, texts.wheels[k - 1].view());
    any_beyond = true;
  }
  if (any_beyond) put(out, "; of these only the outer beam takes a share.</p>\n");

  // The lever rule shares every wheel line out whole, so the fractions of a
  // case add up to its wheel-line count; anything else is worth a look.
  if (wheel_lines_unaccounted(kept.wheel_lines, kept.fraction_sum)) {
    fmt::format_to(to,
                   "<p class=\"flag\">&#9888; Check: the wheel fractions add up to {:.4f}, not to the {} wheel lines "
                   "of the case.</p>\n",
                   kept.fraction_sum, kept.wheel_lines);
  }

  put(out, "<table class=\"loads\">\n<tr><th scope=\"row\">Beam</th>");
  for (int i = 1; i <= beams; ++i) put_snippet(out, FMT_COMPILE("<th scope=\"col\">B{}</th>"), i);
  put(out, "</tr>\n<tr class=\"fractions\"><th scope=\"row\">Wheel fraction</th>");
  for (int i = 1; i <= beams; ++i) put_snippet(out, FMT_COMPILE("<td>{}</td>"), texts.fractions[i - 1].view());
  // Beside the loads on another basis, the report's own are named as such.
  put(out, on_basis != nullptr ? "</tr>\n<tr><th scope=\"row\">P-load in the report</th>"
                               : "</tr>\n<tr><th scope=\"row\">P-load</th>");
  for (int i = 1; i <= beams; ++i) put_snippet(out, FMT_COMPILE("<td>{}</td>"), texts.p_loads[i - 1].view());
  // Another load basis than the report's: the case's P-loads on it, as the
  // envelope and the summary's colouring take them.
  if (on_basis != nullptr) {
    put(out, "</tr>\n<tr class=\"on-basis\"><th scope=\"row\">P-load on the basis</th>");
    for (int i = 1; i <= beams; ++i) {
      const float p = single(static_cast<double>(on_basis->p_loads(i)) * on_basis->factor);
      put_snippet(out, FMT_COMPILE("<td>{}</td>"), fixed_text(p, 3).view());
    }
  }
  put(out, "</tr>\n</table>\n");
  // The ahead line's share of the same wheel lines.
  if (ahead > 0) {
    put(out, "<table class=\"loads ahead\">\n<tr><th scope=\"row\">Ahead beam</th>");
    for (int i = 1; i <= ahead; ++i) put_snippet(out, FMT_COMPILE("<th scope=\"col\">A{}</th>"), i);
    put(out, "</tr>\n<tr class=\"fractions\"><th scope=\"row\">Wheel fraction</th>");
    for (int i = 1; i <= ahead; ++i) {
      put_snippet(out, FMT_COMPILE("<td>{}</td>"), fixed_text(kept.ahead_fractions(i), 4).view());
    }
    put(out, "</tr>\n<tr><th scope=\"row\">A-load</th>");
    for (int i = 1; i <= ahead; ++i) {
      put_snippet(out, FMT_COMPILE("<td>{}</td>"), fixed_text(kept.ahead_p_loads(i), 3).view());
    }
    put(out, "</tr>\n</table>\n");
  }
  put(out, "</figure>\n");
}

void cases_section(Buffer& out, const RunResults& r, const FigureStyle& style, const Findings& findings) {
  put(out, 
      "<section id=\"cases\">\n<h2>Load cases</h2>\n<p class=\"legend\">Each case is drawn to one scale across the "
      "whole deck: the deck slab with its curbs, the curb lines (dashed) and the centre line (CL, dash-dot); the "
      "beams B1, B2, ... as I-shapes on the pier cap, the pier columns C1, C2, ... below them with the positions of "
      "their faces on the square section; each truck T1, T2, ... over its two wheel lines, with each wheel line's "
      "position written above it. The bar over each beam is its P-load, to one height scale for all cases; the "
      "values stand over the drawing, each above its beam.</p>\n");
  Buffer section;
  draw_section(Out(section), r, style);
  for (int c = 1; c <= std::min(r.table.NCASE, kMaxCases); ++c) {
    const SideCase* on_basis = findings.basis.is_report_basis() ? nullptr : &findings.side.cases(c);
    case_figure(out, r, style, std::string_view(section.data(), section.size()), r.table.cases(c), c,
                findings.problems(c), on_basis);
    if (findings.capped) {
      // The case's cap actions, on the findings' basis, under its figure.
      std::string actions;
      append_case_cap_actions(actions, findings, c);
      put(out, actions);
    }
  }
  put(out, "</section>\n");
}

// What a further case's figure adds on a pier with two bearing lines.
constexpr std::string_view kAheadBandLegend =
    "<p class=\"legend\">The pier carries two bearing lines: over each figure the back line's P-loads, under it the "
    "ahead line's beams A1, A2, ... with their A-loads as bars hanging to the same height scale; the case's table "
    "lists both lines.</p>\n";

// The governing placements of the sweep, each drawn like a case and
// numbered on from the run's last case, as the card file numbers them.
void write_sweep_section(Buffer& out, const RunResults& r, const FigureStyle& style, const PageSweep& sweep) {
  put(out,
      "<section id=\"sweep\">\n<h2>Governing placements of the position sweep</h2>\n<p class=\"legend\">A row of "
      "trucks at the standard pitch moved across the roadway gives some beams more than any of the five families; "
      "each placement that does is drawn here like a case, with the report's lever rule, and follows the run's "
      "cases in the card file.</p>\n");
  if (r.has_ahead) put(out, kAheadBandLegend);
  Buffer section;
  draw_section(Out(section), r, style);
  int number = r.table.NCASE;
  for (const CaseRecord& kept : sweep.governing) {
    // A placement of the sweep stands within the curb lines and the trucks in use.
    case_figure(out, r, style, std::string_view(section.data(), section.size()), kept, ++number, CaseProblems{});
  }
  put(out, "</section>\n");
}

// Every further case beyond the sweep's (the governing placements of the
// cap search), drawn like a case, numbered on from `last` as the card file
// numbers them.
void write_further_section(Buffer& out, const RunResults& r, const FigureStyle& style,
                           std::span<const CaseRecord> further, int last) {
  if (further.empty()) return;
  put(out,
      "<section id=\"further\">\n<h2>Further cases</h2>\n<p class=\"legend\">Each placement that a search finds "
      "beyond the cases (for the cap: more than 1% past them for some action) is drawn here like a case, with the "
      "report's lever rule, unfactored, and follows the run's cases in the card file.</p>\n");
  if (r.has_ahead) put(out, kAheadBandLegend);
  Buffer section;
  draw_section(Out(section), r, style);
  for (const CaseRecord& kept : further) {
    // A placement of the search stands within the curb lines and the trucks in use.
    case_figure(out, r, style, std::string_view(section.data(), section.size()), kept, ++last, CaseProblems{});
  }
  put(out, "</section>\n");
}

// ---------------------------------------------------------------- summary, envelope, cards

void summary_section(Buffer& out, const RunResults& r, const Envelope& envelope, const CaseProblemList& problems) {
  // Whether case c governs beam i on the envelope's basis.
  auto governs = [&](int i, int c) {
    if (i > envelope.beams) return false;
    const BeamEnvelope& b = envelope.beam(i);
    for (int k = 1; k <= b.governing_count; ++k) {
      if (b.governing(k) == c) return true;
    }
    return false;
  };
  Out to(out);
  const int beams = beams_of(r);
  put(out, 
      "<section id=\"summary\">\n<h2>Summary of P-loads</h2>\n<p class=\"legend\">Each beam's largest P-load is "
      "written in bold on a shaded ground; an infeasible case is struck through and marked, and never "
      "governs.</p>\n<table class=\"summary\">\n<tr><th scope=\"col\">Case</th>"
      "<th scope=\"col\">Family</th><th scope=\"col\">Trucks</th>");
  for (int i = 1; i <= beams; ++i) fmt::format_to(to, "<th scope=\"col\">B{}</th>", i);
  put(out, "</tr>\n");
  for (int c = 1; c <= std::min(r.table.NCASE, kMaxCases); ++c) {
    const CaseRecord& kept = r.table.cases(c);
    const bool feasible = problems(c).feasible();
    if (feasible) {
      put_snippet(out, FMT_COMPILE("<tr><th scope=\"row\"><a href=\"#case-{0}\">{0}</a></th><td>{1}</td><td>{2}</td>"),
                  c, static_cast<int>(kept.family), kept.trucks);
    } else {
      put_snippet(out,
                  FMT_COMPILE("<tr class=\"infeasible\"><th scope=\"row\"><a href=\"#case-{0}\">{0}</a> "
                              "(infeasible)</th><td>{1}</td><td>{2}</td>"),
                  c, static_cast<int>(kept.family), kept.trucks);
    }
    for (int i = 1; i <= beams; ++i) {
      const float p = kept.p_loads(i);
      const NumberText text = fixed_text(p, 3);
      if (feasible && governs(i, c)) {
        put_snippet(out, FMT_COMPILE("<td class=\"largest\"><strong>{}</strong></td>"), text.view());
      } else {
        put_snippet(out, FMT_COMPILE("<td>{}</td>"), text.view());
      }
    }
    put(out, "</tr>\n");
  }
  put(out, "</table>\n</section>\n");
}

// A beam's governing P-load: the families' largest, or the sweep's where it
// is larger.
double governing_value(int i, const BeamEnvelope& b, const PageSweep* sweep) {
  double value = b.largest;
  if (sweep != nullptr && sweep->sweep->beam(i).found) value = std::max(value, double(sweep->sweep->beam(i).largest));
  return value;
}

// One beam of the envelope: its bar, the values and the governing cases.
void envelope_row(Out to, int i, const BeamEnvelope& b, double largest, int NCASE, const PageSweep* sweep) {
  // The bar shows the governing value: the sweep's where it beats the families.
  const double governing = governing_value(i, b, sweep);
  const double width = largest > 0 && std::isfinite(governing) ? std::fabs(governing) / largest * 100 : 0;
  const bool beaten = governing > b.largest;
  fmt::format_to(to,
                 "<tr id=\"envelope-beam-{0}\"><th scope=\"row\">B{0}</th><td class=\"bar-cell\">"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 10\" preserveAspectRatio=\"none\" "
                 "role=\"img\"><title>Beam {0}: governing P-load {4:.3f}{5}</title>"
                 "<rect{6} width=\"{2:.2f}\" height=\"10\"/></svg></td><td>{1:.3f}</td><td>{3:.3f}</td>"
                 "<td class=\"governing\">",
                 i, b.largest, width, b.smallest, governing, beaten ? ", from the sweep" : "",
                 beaten ? " class=\"swept\"" : "");
  for (int k = 1; k <= b.governing_count; ++k) {
    fmt::format_to(to, "{}<a href=\"#case-{}\">{}</a>", k > 1 ? ", " : "", b.governing(k), b.governing(k));
  }
  fmt::format_to(to, "</td>");
  // The sweep's maximum beside the families', and the case that draws it
  // where it governs.
  if (sweep != nullptr) {
    const BeamSweep& s = sweep->sweep->beam(i);
    fmt::format_to(to, "<td>{:.3f}</td><td>", s.largest);
    const int k = sweep->placements->of_beam(i);
    if (!sweep->links) {
      fmt::format_to(to, "{}", sweep_marked(b.largest, s.largest) ? "<strong>above the families</strong>"
                                                                   : "the families reach it");
    } else if (k > 0) {
      fmt::format_to(to, "<strong>above the families</strong>: <a href=\"#case-{0}\">case {0}</a>", NCASE + k);
    } else {
      fmt::format_to(to, "the families reach it");
    }
    fmt::format_to(to, "</td>");
  }
  fmt::format_to(to, "</tr>\n");
}

void envelope_section(Buffer& out, const Envelope& envelope, int NCASE, const PageSweep* sweep) {
  Out to(out);
  double largest = 0;
  for (int i = 1; i <= envelope.beams; ++i) {
    largest = std::max({largest, std::fabs(governing_value(i, envelope.beam(i), sweep))});
  }
  put(out, 
      "<section id=\"envelope\">\n<h2>Envelope</h2>\n<p class=\"legend\">Every beam's governing P-load as a bar "
      "(in a darker shade where the sweep beats the families), its largest and smallest over all feasible cases, and "
      "the cases that reach the largest.</p>\n<table class=\"envelope\">\n"
      "<tr><th scope=\"col\">Beam</th><th scope=\"col\">Largest P-load</th><th scope=\"col\">Largest</th>"
      "<th scope=\"col\">Smallest</th><th scope=\"col\">Governing cases</th>");
  if (sweep != nullptr) put(out, "<th scope=\"col\">Sweep largest</th><th scope=\"col\">Sweep placement</th>");
  put(out, "</tr>\n");
  for (int i = 1; i <= envelope.beams; ++i) envelope_row(to, i, envelope.beam(i), largest, NCASE, sweep);
  put(out, "</table>\n");
  // The infeasible cases that would have raised a beam, named beside it.
  bool any = false;
  for (int i = 1; i <= envelope.beams; ++i) {
    const BeamEnvelope& b = envelope.beam(i);
    for (int k = 1; k <= b.exceeded_count; ++k) {
      put(out, any ? ", " : "<p class=\"flag\">Left out as infeasible, above the largest: ");
      fmt::format_to(to, "beam {0}, <a href=\"#case-{1}\">case {1}</a> {2:.3f}", i, b.exceeded_by(k),
                     b.exceeded_value(k));
      any = true;
    }
  }
  if (any) put(out, ".</p>\n");
  put(out, "</section>\n");
}

void cards_section(Buffer& out, const CaseTable& table, std::span<const CaseRecord> further) {
  std::string cards;
  append_card_file(cards, table, further);
  // The card lines end as print-file records do; a page shows plain lines.
  std::erase(cards, '\r');
  put(out, "<section id=\"cards\">\n<h2>Pier-program cards</h2>\n<pre class=\"cards\">");
  put_text(out, cards);
  put(out, "</pre>\n</section>\n");
}

}  // namespace

void append_html_page(std::string& page_text, const RunResults& results, const Findings& findings) {
  // The envelope, the colouring and the sweep on the findings' basis; the
  // case figures draw the report's P-loads, to a scale that holds both.
  const Envelope& envelope = findings.envelope;
  const PageSweep page_sweep{&findings.sweep, &findings.governing.placements, findings.sweep_cases(),
                             findings.basis.is_report_basis()};
  const PageSweep* sweep = findings.swept ? &page_sweep : nullptr;
  // The page is made in one buffer, then appended whole; room for a figure
  // of 20 beams and 12 trucks per case spares the buffer most of its growth.
  Buffer out;
  out.reserve(64 * 1024 + static_cast<std::size_t>(std::clamp(results.table.NCASE, 0, kMaxCases)) * 16 * 1024);
  put(out, "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
             "<meta charset=\"utf-8\"/>\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
             "<title>Live-load cases, problem ");
  put_text(out, card_text(results.deck.NPROB));
  put(out, ": ");
  put_text(out, card_text(results.deck.TITLE));
  put(out, "</title>\n<style>");
  put(out, kStyle);
  const FigureStyle style = figure_style(results, findings);
  // Every text of a case figure prints at 7 pt or more.
  fmt::format_to(Out(out), "svg.section text{{font-size:{}px}}\n", Units{kCaseFont});
  // A figure with the ahead line's band is the taller by it: printed, it
  // keeps the page's width, so that its text keeps its size.
  if (results.has_ahead) put(out, "@media print{svg.section.two-lines{max-height:none}}\n");
  put(out, "</style>\n</head>\n<body>\n");
  const bool sweep_section = sweep != nullptr && !sweep->governing.empty();
  header(out, results, sweep_section, findings.basis, findings.capped, findings.lrfd.on);
  if (results.has_cases()) {
    cases_section(out, results, style, findings);
    summary_section(out, results, envelope, findings.problems);
    envelope_section(out, envelope, results.table.NCASE, sweep);
    // The further cases in their numbers' order: the sweep's, the cap's
    // (after the cap's section, which they serve), then the LRFD's in its
    // section.
    if (sweep_section) write_sweep_section(out, results, style, *sweep);
    if (findings.capped) {
      std::string cap;
      append_cap_section(cap, results, findings);
      put(out, cap);
    }
    if (findings.design.on) {
      std::string design;
      append_design_section(design, results, findings);
      put(out, design);
    }
    if (findings.resistance.ready) {
      std::string verdict;
      append_resistance_section(verdict, results, findings);
      put(out, verdict);
    }
    const std::span<const CaseRecord> further = findings.further();
    write_further_section(out, results, style,
                          further.subspan(findings.sweep_cases().size(), static_cast<std::size_t>(findings.cap_cases.added)),
                          results.table.NCASE + static_cast<int>(findings.sweep_cases().size()));
    if (findings.lrfd.on) {
      std::string lrfd;
      append_lrfd_page(lrfd, results, findings);
      put(out, lrfd);
    }
    cards_section(out, results.table, findings.further());
  }
  put(out, "</body>\n</html>\n");
  page_text.append(out.data(), out.size());
}

}  // namespace pierlive
