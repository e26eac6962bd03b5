// The cap table. Actions are shown with three decimals, as the report shows
// P-loads; wheel lines as their shortest exact decimal; the list of cases is
// cut to its column, as the sweep table cuts it.
#include "outputs/cap/cap_table.hpp"

#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <iterator>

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
    append_real(text, at.wheels(k), "?");
  }
  return text;
}

std::string number_text(bool found, double v) { return found ? fmt::format("{:.3f}", v) : std::string("-"); }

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
  // Families and search on the run's one basis.
  out += " FAMILIES AND EXACT:" + basis_line(analysis.basis) + '\n';
  out += " MOMENTS ON THE SQUARE CROSS-SECTION, SAGGING POSITIVE; SHEAR: REACTIONS LEFT OF THE SECTION MINUS LOADS LEFT OF IT\n";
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
      const CapActionKind kind = model.action(a).kind;
      if (skewed && (kind == CapActionKind::FaceMoment || kind == CapActionKind::BeamMoment ||
                     kind == CapActionKind::ColumnMoment)) {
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
}

}  // namespace pierlive
