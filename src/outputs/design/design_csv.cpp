// The design CSV. Rows end in CR LF, as RFC 4180 has them; no field needs
// quotes (combination names hold no comma or quote). The position x is in
// feet to 3 decimals at most, as the tables give positions; the other
// numbers are the shortest decimals that read back to the double.
#include "outputs/design/design_csv.hpp"

#include <fmt/core.h>

#include <iterator>

#include "outputs/lrfd/lrfd_table.hpp"
#include "outputs/resistance/resistance_csv.hpp"

namespace pierlive {

namespace {

void row(std::string& out, const DesignFindings& d, const DesignAction& a, double x, std::string_view where,
         const ResistanceFindings* verdict, std::size_t index) {
  auto to = std::back_inserter(out);
  fmt::format_to(to, "{},{},{},{},{},{},{},{}", lrfd_number(x), where, a.name(), design_kind_name(a.effects.kind), a.effects.dc(),
                 a.effects.dw, a.ll_largest.found ? a.ll_largest.value : 0.0,
                 a.ll_smallest.found ? a.ll_smallest.value : 0.0);
  for (int c = 0; c < d.request.combinations; ++c) {
    const auto k = static_cast<std::size_t>(c);
    fmt::format_to(to, ",{},{}", a.largest[k].value, a.smallest[k].value);
  }
  if (verdict != nullptr) out += resistance_csv_fields(*verdict, index);
  out.append("\r\n");
}

}  // namespace

void append_design_csv(std::string& out, const DesignFindings& d, const ResistanceFindings* verdict) {
  if (verdict != nullptr && !verdict->ready) verdict = nullptr;
  out += "x,where,action,kind,DC,DW,LL largest,LL smallest";
  for (int c = 0; c < d.request.combinations; ++c) {
    const std::string_view name = d.request.combination[static_cast<std::size_t>(c)].name();
    fmt::format_to(std::back_inserter(out), ",{} largest,{} smallest", name, name);
  }
  if (verdict != nullptr) out += resistance_csv_header(*verdict);
  out.append("\r\n");
  if (d.cap != CapStatus::Ready) return;
  std::size_t index = 0;  // the verdict's row: the sections, then the station actions
  for (const DesignAction& a : d.sections) {
    // A reaction and a column's moment or forces stand at its column's centre.
    const double x = a.effects.kind == DesignKind::Reaction || a.effects.kind == DesignKind::ColumnMoment ||
                             a.effects.kind == DesignKind::ColumnForce
                         ? d.column_x(a.effects.column)
                         : a.effects.x;
    row(out, d, a, x, "section", verdict, index++);
  }
  for (const DesignAction& a : d.station_actions) {
    row(out, d, a, d.station_x[static_cast<std::size_t>(a.station - 1)], "station", verdict, index++);
  }
}

}  // namespace pierlive
