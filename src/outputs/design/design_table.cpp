// The design table. Values with three decimals, as the other tables; a
// section's largest and smallest on two lines.
#include "outputs/design/design_table.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

#include "outputs/bearing_lines.hpp"
#include "outputs/lrfd/lrfd_table.hpp"

namespace pierlive {

namespace {

// Three forms: "NONE" for no loads, one value stated for every beam, or the values in beam order
// separated by spaces; with three loads the text ends "KIPS AT BEAMS 1 TO 3".
std::string loads_list(const DeadLoads& loads) {
  if (loads.count == 0) return "NONE";
  if (loads.count == 1) return lrfd_number(loads.value(1)) + " KIPS AT EVERY BEAM";
  std::string text;
  for (int i = 1; i <= loads.count; ++i) text += (i > 1 ? " " : "") + lrfd_number(loads.value(i));
  return text + " KIPS AT BEAMS 1 TO " + std::to_string(loads.count);
}

std::string upper(std::string_view text) {
  std::string out(text);
  // Only the ASCII letters a to z change; every other byte, including any of a multibyte
  // character, is kept as it is.
  for (char& ch : out) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  return out;
}

std::string case_text(const LrfdSide& s, int NCASE) {
  return s.further > 0 ? std::to_string(NCASE + s.further) : std::string("-");
}

}  // namespace

std::string design_loads_text(const DesignFindings& d) {
  const DesignRequest& q = d.request;
  std::string text;
  auto to = std::back_inserter(text);
  // A pier with two lines: each line's beams with their own dead loads.
  const bool two_lines = d.ahead_beams > 0;
  // Two bearing lines are recognised by `ahead_beams` alone; the back line then uses `beams` and
  // `beam_x`, the ahead line `ahead_beams` and `ahead_x`.
  if (two_lines) {
    // Both beam counts are clamped to 0 through kMaxBeams before any position is copied, so the
    // loops below stay inside the fixed arrays of the shown lines.
    BearingLineShown back{.beams = std::clamp(d.beams, 0, kMaxBeams)};
    BearingLineShown ahead{.beams = std::clamp(d.ahead_beams, 0, kMaxBeams)};
    for (int i = 1; i <= back.beams; ++i) back.x(i) = static_cast<float>(d.beam_x(i));
    for (int i = 1; i <= ahead.beams; ++i) ahead.x(i) = static_cast<float>(d.ahead_x(i));
    text += bearing_lines_line(back, ahead);
    fmt::format_to(to, " DC OF THE BACK LINE'S BEAMS: {}\n", loads_list(q.dc));
    fmt::format_to(to, " DC OF THE AHEAD LINE'S BEAMS: {}\n", loads_list(q.dc_ahead));
  } else {
    fmt::format_to(to, " DC OF THE BEAMS: {}\n", loads_list(q.dc));
  }
  if (q.section.given()) {
    fmt::format_to(to, " DC OF THE CAP: {} BY {} FT, 0.150 KCF: {:.4f} KIPS PER FT ALONG THE CAP", lrfd_number(q.section.width),
                   lrfd_number(q.section.depth), d.cap_weight);
    // The exact comparison with 1.0 means the load per foot of the square cross-section is added
    // only when the skew factor differs from one.
    if (d.skew_factor != 1.0) fmt::format_to(to, ", {:.4f} PER FT OF THE SQUARE CROSS-SECTION", d.cap_load);
    fmt::format_to(to, ", FROM {} TO {}\n", lrfd_number(d.cap_from), lrfd_number(d.cap_to));
  } else {
    text += " DC OF THE CAP: NONE (NO --cap-section)\n";
  }
  if (two_lines) {
    fmt::format_to(to, " DW OF THE BACK LINE'S BEAMS: {}\n", loads_list(q.dw));
    fmt::format_to(to, " DW OF THE AHEAD LINE'S BEAMS: {}\n", loads_list(q.dw_ahead));
  } else {
    fmt::format_to(to, " DW OF THE BEAMS: {}\n", loads_list(q.dw));
  }
  // The no-dead-load line needs `any_dead_load` to be false and, on two lines, neither a DC nor a
  // DW given for the ahead line.
  const bool ahead_loaded = two_lines && (q.dc_ahead.count > 0 || q.dw_ahead.count > 0);
  if (!q.any_dead_load() && !ahead_loaded) text += " NO DEAD LOAD GIVEN: THE COMBINATIONS HOLD THE LIVE LOAD ALONE\n";
  fmt::format_to(to, " LL: THE AASHTO LRFD LOADING AS ABOVE, DYNAMIC ALLOWANCE AND MULTIPLE PRESENCE INCLUDED; EXACT TO WITHIN {:.1e}\n",
                 d.bound);
  for (int c = 0; c < q.combinations; ++c) {
    const Combination& k = q.combination[static_cast<std::size_t>(c)];
    // The load modifier follows the same rule as the JSON: eta for a strength combination, 1.00
    // for any other.
    fmt::format_to(to, " {}: DC {:.2f} / {:.2f}, DW {:.2f} / {:.2f}, LL {:.2f}, LOAD MODIFIER {:.2f}\n", upper(k.name()),
                   k.dc_max, k.dc_min, k.dw_max, k.dw_min, k.ll, k.strength ? q.eta : 1.0);
  }
  text += " EACH PERMANENT LOAD TAKES THE FACTOR THAT MAKES ITS EFFECT LARGER (SMALLER), BY THE SIGN OF ITS TOTAL;"
          " THE LIVE LOAD ADDS ITS EXTREME OR NOTHING\n";
  return text;
}

void append_design_table(std::string& out, const DesignFindings& d, int NCASE) {
  auto to = std::back_inserter(out);
  out += " DESIGN FORCES OF THE PIER CAP (KIPS, KIP-FT): AASHTO LRFD TABLES 3.4.1-1 AND 3.4.1-2\n";
  // With the cap not ready, only the title and the status line are written, uppercased: no loads,
  // no columns, no footer.
  if (d.cap != CapStatus::Ready) {
    fmt::format_to(to, " {}\n", upper(cap_status_text(d.cap)));
    return;
  }
  out += design_loads_text(d);
  out += " MOMENTS ON THE SQUARE CROSS-SECTION, SAGGING POSITIVE; SHEAR: REACTIONS LEFT OF THE SECTION MINUS LOADS LEFT OF IT\n";
  const DesignRequest& q = d.request;
  std::string head = fmt::format(" {:<7s}  {:<8s}  {:>10s}  {:>10s}  {:>10s}  {:>4s}", "SECTION", "EXTREME", "DC", "DW",
                                 "LL", "CASE");
  // Each combination's column is at least 10 characters wide and widens to its uppercased name, so
  // header and values line up; a name of 14 characters gives a column of 14.
  std::array<std::size_t, kMaxCombinations> width{};
  for (int c = 0; c < q.combinations; ++c) {
    const std::string name = upper(q.combination[static_cast<std::size_t>(c)].name());
    width[static_cast<std::size_t>(c)] = std::max<std::size_t>(10, name.size());
    head += fmt::format("  {:>{}s}", name, width[static_cast<std::size_t>(c)]);
  }
  // The concurrent actions are listed only for the first combination, so its header names that
  // combination alone.
  if (q.combinations > 0) head += "  CONCURRENT WITH " + upper(q.combination[0].name());
  out += head + "\n";
  for (const DesignAction& a : d.sections) {
    // Two rows per section, largest then smallest. The name, DC and DW are printed on the first
    // row only, as they are the same for both extremes.
    for (int side = 0; side < 2; ++side) {
      const bool high = side == 0;
      const LrfdSide& s = high ? a.ll_largest : a.ll_smallest;
      // An unfound live-load side prints 0.000, with "-" in the case column when it has no further
      // case.
      fmt::format_to(to, " {:<7s}  {:<8s}  {:>10s}  {:>10s}  {:>10.3f}  {:>4s}", high ? a.name() : std::string_view{},
                     high ? "LARGEST" : "SMALLEST", high ? fmt::format("{:.3f}", a.effects.dc()) : std::string(),
                     high ? fmt::format("{:.3f}", a.effects.dw) : std::string(), s.found ? s.value : 0.0,
                     case_text(s, NCASE));
      for (int c = 0; c < q.combinations; ++c) {
        const CombinedValue& v = high ? a.largest[static_cast<std::size_t>(c)] : a.smallest[static_cast<std::size_t>(c)];
        fmt::format_to(to, "  {:>{}.3f}", v.value, width[static_cast<std::size_t>(c)]);
      }
      // The concurrent values come from the first combination's extreme of this row: its largest
      // on the first row, its smallest on the second.
      if (q.combinations > 0) {
        const CombinedValue& v = high ? a.largest[0] : a.smallest[0];
        for (int j = 0; j < a.companions; ++j) {
          // The first companion is set off by two spaces and each later one by a comma, so a row
          // with no companions ends after its last combination.
          fmt::format_to(to, "{}{} {:.3f}", j == 0 ? "  " : ", ", a.companion_name(j),
                         v.concurrent[static_cast<std::size_t>(j)]);
        }
      }
      out += '\n';
    }
  }
  // The footer points to where the stations themselves are written, since this table lists only
  // the sections.
  fmt::format_to(to, " {} STATIONS FROM {} TO {} AT {} FT IN THE JSON AND THE DESIGN CSV\n", d.stations,
                 lrfd_number(d.cap_from), lrfd_number(d.cap_to), lrfd_number(q.station));
}

}  // namespace pierlive
