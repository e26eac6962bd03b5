// The cap table. Actions are shown with three decimals, as the report shows
// P-loads; wheel lines and the frame's lengths in feet to 3 decimals at
// most; the list of cases is cut to its column, as the sweep table cuts it.
#include "outputs/cap/cap_table.hpp"

#include <cctype>
#include <cmath>
#include <fmt/core.h>
#include <iterator>

#include "outputs/bearing_lines.hpp"
#include "outputs/text/real_text.hpp"
#include "outputs/sweep/sweep_table.hpp"

namespace pierlive {
namespace {

constexpr std::size_t kCasesWidth = 20;

std::string cases_text(const ActionExtreme& e) {
  if (!e.found) return "-";
  std::string text;
  for (int k = 1; k <= e.count; ++k) {
    std::string next = fmt::format("{}{}", k > 1 ? " " : "", e.cases(k));
    if (text.size() + next.size() > kCasesWidth - 4 && k < e.count) {
      text += " ...";
      break;
    }
    text += next;
  }
  return text;
}

std::string wheel_text(const CapPlacement& at) {
  std::string text;
  for (int k = 1; k <= 2 * at.trucks; ++k) {
    if (k > 1) text.push_back(' ');
    append_length(text, at.wheels(k), "?");
  }
  return text;
}

std::string number_text(bool found, double v) { return found ? fmt::format("{:.3f}", v) : std::string("-"); }

// The frame's parameters in two lines.
void append_frame_line(std::string& out, const CapModel& model) {
  auto to = std::back_inserter(out);
  const FrameParameters& f = model.support;
  std::string heights;
  for (int k = 1; k <= model.columns; ++k) {
    if (k > 1) heights.push_back(' ');
    append_length(heights, static_cast<float>(f.height_of(k)), "?");
  }
  std::string column = f.column.diameter > 0 ? "ROUND, DIAMETER " : "RECTANGULAR ";
  append_length(column, static_cast<float>(f.column.diameter > 0 ? f.column.diameter : f.column.width), "?");
  if (!(f.column.diameter > 0)) {
    column += " x ";
    append_length(column, static_cast<float>(f.column.depth), "?");
  }
  std::string cap;
  append_length(cap, static_cast<float>(f.cap.width), "?");
  cap += " x ";
  append_length(cap, static_cast<float>(f.cap.depth), "?");
  fmt::format_to(to, " CAP AND COLUMNS AS ONE FRAME: {} BASES, HEIGHTS {}, COLUMNS {}, CAP {}, RIGID BETWEEN THE FACES\n",
                 f.base == ColumnBase::Pinned ? "PINNED" : "FIXED", heights, column, cap);
  out += " COLUMN MOMENTS: LEFT FACE IN TENSION POSITIVE; MT AT THE CAP CENTRELINE, MS AT THE SOFFIT, MB AT THE BASE\n";
}

// Each column's extremes of the exact search with the concurrent forces
// under the same placement.
void append_column_forces(std::string& out, const CapAnalysis& analysis) {
  auto to = std::back_inserter(out);
  const ColumnForces& cf = analysis.columns;
  static constexpr std::string_view kRow[kColumnForceRows] = {"N MAX", "N MIN", "MT MAX", "MT MIN", "MB MAX", "MB MIN"};
  out += " COLUMN FORCES: EACH EXTREME OF THE EXACT SEARCH WITH THE FORCES CONCURRENT WITH IT\n";
  fmt::format_to(to, " {:<6s}  {:<8s}  {:>10s}  {:>10s}  {:>10s}  {:>6s}\n", "COLUMN", "GOVERNS", "N", "MT", "MB", "TRUCKS");
  for (int k = 1; k <= cf.columns; ++k) {
    for (int r = 1; r <= kColumnForceRows; ++r) {
      const ColumnForceRow& row = cf.row(r, k);
      const CapActionSearch& s = analysis.search.action(row.action);
      fmt::format_to(to, " {:<6s}  {:<8s}  {:>10s}  {:>10s}  {:>10s}  {:>6s}\n", r == 1 ? fmt::format("{}", k) : "",
                     kRow[r - 1], number_text(row.found, row.N), number_text(row.found, row.MT),
                     number_text(row.found, row.MB),
                     row.found ? fmt::format("{}", (row.smallest ? s.smallest : s.largest).at.trucks) : std::string("-"));
    }
  }
}

}  // namespace

void append_cap_table(std::string& out, const CapAnalysis& analysis) {
  auto to = std::back_inserter(out);
  const CapModel& model = analysis.model;
  const CapSearchResult& search = analysis.search;
  if (!model.ready()) {
    std::string why(cap_status_text(model.status));
    for (char& ch : why) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    fmt::format_to(to, " PIER CAP ACTIONS: NONE ({})\n", why);
    return;
  }
  fmt::format_to(to, " PIER CAP ACTIONS: FAMILY CASES AGAINST ANY PLACEMENT OF 1 TO {} TRUCKS, {} CANDIDATE POSITIONS\n",
                 search.largest_trucks, search.candidates);
  // A pier with two lines: each wheel line loads both, each with its FORCE.
  if (model.two_lines()) {
    const CapSearchDeck& sd = analysis.search_deck;
    const BearingLineShown back{.beams = sd.beams, .x = sd.BEAMX, .has_force = true, .force = sd.force};
    const BearingLineShown ahead{
        .beams = sd.ahead.beams, .x = sd.ahead.beam_x, .has_force = true, .force = sd.ahead.force};
    out += bearing_lines_line(back, ahead);
    out += kBearingLinesLegend;
  }
  // Families and search on the run's one basis.
  out += " FAMILIES AND EXACT:" + basis_line(analysis.basis) + '\n';
  out += " MOMENTS ON THE SQUARE CROSS-SECTION, SAGGING POSITIVE; SHEAR: REACTIONS LEFT OF THE SECTION MINUS LOADS LEFT OF IT\n";
  if (model.on_frame()) append_frame_line(out, model);
  const bool skewed = model.skew_factor != 1.0f;
  if (skewed) {
    fmt::format_to(to,
                   " ALONG THE SKEWED CAP A MOMENT IS THE SQUARE VALUE DIVIDED BY THE SKEW FACTOR {:.4f}: ROWS SKEWED\n",
                   model.skew_factor);
  }
  fmt::format_to(to, " {:<7s}  {:<8s}  {:>10s}  {:<20s}  {:>10s}  {:>6s}  {:>6s}     {}\n", "ACTION", "EXTREME", "FAMILIES",
                 "IN CASES", "EXACT", "TRUCKS", "RATIO", "WHEEL LINES");
  for (int a = 1; a <= search.actions; ++a) {
    const CapActionSearch& s = search.action(a);
    for (int side = 0; side < 2; ++side) {
      const CapExtreme& e = side == 0 ? s.largest : s.smallest;
      const std::string name(side == 0 ? model.action(a).name() : std::string_view{});
      fmt::format_to(to, " {:<7s}  {:<8s}  {:>10s}  {:<20s}  {:>10s}  {:>6s}  {:>6s}  {:1s}  {}\n", name,
                     side == 0 ? "LARGEST" : "SMALLEST", number_text(e.families.found, e.families.value),
                     cases_text(e.families), number_text(e.found, e.value),
                     e.found ? fmt::format("{}", e.at.trucks) : std::string("-"),
                     std::isnan(e.ratio) || !e.found ? std::string("-") : fmt::format("{:.3f}", e.ratio),
                     e.beyond ? "*" : "", e.found ? wheel_text(e.at) : std::string());
      // A moment of a skewed cap again, along the cap.
      if (skewed && is_moment(model.action(a).kind)) {
        fmt::format_to(to, " {:<7s}  {:<8s}  {:>10s}  {:<20s}  {:>10s}\n", "", "SKEWED",
                       number_text(e.families.found, along_skewed_cap(model, a, e.families.value)), "",
                       number_text(e.found, along_skewed_cap(model, a, e.value)));
      }
    }
  }
  if (search.beyond > 0) {
    fmt::format_to(to, " * {} EXTREME{} BEYOND THE FAMILIES BY MORE THAN 1%\n", search.beyond,
                   search.beyond == 1 ? "" : "S");
  } else {
    fmt::format_to(to, " NO EXTREME BEYOND THE FAMILIES BY MORE THAN 1%\n");
  }
  if (analysis.columns.columns > 0) append_column_forces(out, analysis);
}

}  // namespace pierlive
