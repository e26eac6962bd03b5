// The verdict's columns of the design CSV. Numbers are the shortest
// decimals that read back to the double, as the rest of the file.
#include "outputs/resistance/resistance_csv.hpp"

#include <fmt/format.h>

#include <iterator>

namespace pierlive {

// The three rating columns are added only for a rating run, and resistance_csv_fields then emits
// three more fields. This keeps the header and every row the same width: eight fields, or eleven
// with a rating.
std::string resistance_csv_header(const ResistanceFindings& r) {
  std::string text = ",status,D-region,Mr+,Mr-,Vr,largest ratio,check,verdict";
  if (r.rating) text += ",RF inventory,RF operating,rated action";
  return text;
}

std::string resistance_csv_fields(const ResistanceFindings& r, std::size_t row) {
  std::string out;
  auto to = std::back_inserter(out);
  const ResistanceRow& w = r.rows[row];
  // A row that is not a cap section still gets one empty field per header column: eight commas, or
  // eleven with a rating.
  if (w.status == RowStatus::NotCapSection) return r.rating ? ",,,,,,,,,,," : ",,,,,,,,";
  fmt::format_to(to, ",{},{}", w.status == RowStatus::Checked ? "checked" : "within the support",
                 w.d_region ? "yes" : "no");
  if (w.kind == DesignKind::Moment) {
    // A moment row fills Mr+ and Mr- and leaves Vr empty. Any other row leaves both moments empty
    // and gives the smaller Vr of its two shear sides.
    fmt::format_to(to, ",{},{},", w.bottom.Mr, w.top.Mr);
  } else {
    fmt::format_to(to, ",,,{}", std::min(w.shear[0].r.Vr, w.shear[1].r.Vr));
  }
  // The largest ratio judged here, and what it says.
  int worst = -1;
  for (int k = 0; k < kChecks; ++k) {
    const CheckValue& c = w.check[static_cast<std::size_t>(k)];
    // Only judged checks compete, and a tie keeps the earlier check. If nothing is judged, the
    // three fields stay empty.
    if (c.judged() && (worst < 0 || c.ratio > w.check[static_cast<std::size_t>(worst)].ratio)) worst = k;
  }
  if (worst < 0) {
    out += ",,,";
  } else {
    const CheckValue& c = w.check[static_cast<std::size_t>(worst)];
    fmt::format_to(to, ",{},{},{}", c.ratio, check_name(static_cast<Check>(worst)), c.fails() ? "fails" : "passes");
  }
  if (!r.rating) return out;
  int low = -1;
  for (int j = 0; j < w.ratings; ++j) {
    const Rating& g = w.rating[static_cast<std::size_t>(j)];
    // The defined rating with the lowest inventory factor is chosen. Its operating factor and
    // action are printed with it, even if another rating has a lower operating factor.
    if (g.defined && (low < 0 || g.inventory < w.rating[static_cast<std::size_t>(low)].inventory)) low = j;
  }
  if (low < 0) {
    out += ",,,";
  } else {
    const Rating& g = w.rating[static_cast<std::size_t>(low)];
    fmt::format_to(to, ",{},{},{}", g.inventory, g.operating, rated_action_name(g.action));
  }
  return out;
}

}  // namespace pierlive
