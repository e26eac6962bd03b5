// The design CSV. Rows end in CR LF, as RFC 4180 has them; no field needs
// quotes (combination names hold no comma or quote). Numbers are the
// shortest decimals that read back to the double.
#include "outputs/design/design_csv.hpp"

#include <fmt/core.h>

#include <iterator>

namespace pierlive {

namespace {

void row(std::string& out, const DesignFindings& d, const DesignAction& a, double x, std::string_view where) {
  auto to = std::back_inserter(out);
  fmt::format_to(to, "{},{},{},{},{},{},{},{}", x, where, a.name(), design_kind_name(a.effects.kind), a.effects.dc(),
                 a.effects.dw, a.ll_largest.found ? a.ll_largest.value : 0.0,
                 a.ll_smallest.found ? a.ll_smallest.value : 0.0);
  for (int c = 0; c < d.request.combinations; ++c) {
    const auto k = static_cast<std::size_t>(c);
    fmt::format_to(to, ",{},{}", a.largest[k].value, a.smallest[k].value);
  }
  out.append("\r\n");
}

}  // namespace

void append_design_csv(std::string& out, const DesignFindings& d) {
  out += "x,where,action,kind,DC,DW,LL largest,LL smallest";
  for (int c = 0; c < d.request.combinations; ++c) {
    const std::string_view name = d.request.combination[static_cast<std::size_t>(c)].name();
    fmt::format_to(std::back_inserter(out), ",{} largest,{} smallest", name, name);
  }
  out.append("\r\n");
  if (d.cap != CapStatus::Ready) return;
  for (const DesignAction& a : d.sections) {
    // A reaction stands at its column's centre.
    const double x = a.effects.kind == DesignKind::Reaction || a.effects.kind == DesignKind::ColumnMoment
                         ? d.column_x(a.effects.column)
                         : a.effects.x;
    row(out, d, a, x, "section");
  }
  for (const DesignAction& a : d.station_actions) {
    row(out, d, a, d.station_x[static_cast<std::size_t>(a.station - 1)], "station");
  }
}

}  // namespace pierlive
