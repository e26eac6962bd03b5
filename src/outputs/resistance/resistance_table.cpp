// The tables of the verdict. Values with three decimals, as the other
// tables; a ratio above 1 and a rating factor below 1 marked with `*`.
#include "outputs/resistance/resistance_table.hpp"

#include <fmt/format.h>

#include <iterator>

#include "outputs/lrfd/lrfd_table.hpp"

namespace pierlive {

namespace {

std::string case_text(std::int32_t further, int NCASE) {
  return further > 0 ? std::to_string(NCASE + further) : std::string("-");
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  return out;
}

// A check's ratio in its column: blank where none, `*` above 1, `S&T` where
// the sectional method does not apply.
std::string ratio_text(const CheckValue& c) {
  if (!c.has) return "";
  return fmt::format("{:.3f}{}", c.ratio, c.strut_and_tie ? "S" : (c.ratio > 1.0 ? "*" : " "));
}

std::string rf_text(const Rating& g, bool inventory) {
  if (!g.defined) return "–";
  const double v = inventory ? g.inventory : g.operating;
  return fmt::format("{:.3f}{}", v, v < 1.0 ? "*" : " ");
}

// Each line with the tables' lead blank.
std::string indented(std::string_view lines) {
  std::string out;
  bool start = true;
  for (char ch : lines) {
    if (start) out += ' ';
    out += ch;
    start = ch == '\n';
  }
  return out;
}

}  // namespace

std::string bars_text(const BarLayer& bars) {
  return std::to_string(bars.count) + "#" + std::to_string(bars.bar.number);
}

std::string stirrups_text(const Stirrups& s) {
  return std::to_string(s.legs) + "#" + std::to_string(s.bar.number) + "@" + lrfd_number(s.spacing);
}

std::string verdict_lines(const ResistanceFindings& r, const DesignFindings& design) {
  std::string text;
  if (r.adequate()) {
    text = "VERDICT: ADEQUATE\n";
  } else {
    const ResistanceRow& w = r.rows[static_cast<std::size_t>(r.worst.row)];
    text = fmt::format("VERDICT: NOT ADEQUATE: {} sections fail, worst {} ({} {:.3f})\n", r.failing_rows,
                       resistance_row_name(design, w), check_ratio_name(r.worst_check), r.worst.ratio);
  }
  if (!r.d_region_beams.empty() || !r.d_region_ahead_beams.empty()) {
    // On a pier with two lines each line's beams by name: B<i> and A<i>.
    std::string beams;
    const bool two = design.ahead_beams > 0;
    for (const auto& [list, prefix] : {std::pair{&r.d_region_beams, two ? "B" : ""},
                                       std::pair{&r.d_region_ahead_beams, "A"}}) {
      for (const std::int32_t b : *list) beams += (beams.empty() ? "" : ", ") + std::string(prefix) + std::to_string(b);
    }
    text += two ? "D-REGIONS: beams (B back line, A ahead line) " : "D-REGIONS: beams ";
    text += beams + " — shear by a strut-and-tie model\n";
  }
  return text;
}

std::string rating_lines(const ResistanceFindings& r, const DesignFindings& design) {
  std::string text;
  auto line = [&](std::string_view head, const LowestRating& low) {
    if (!low.has) {
      text += fmt::format("{}: none (no live load on a rated section)\n", head);
      return;
    }
    const ResistanceRow& w = r.rows[static_cast<std::size_t>(low.row)];
    text += fmt::format("{}: inventory {:.3f}, operating {:.3f} at {} ({})\n", head, low.inventory, low.operating,
                        resistance_row_name(design, w),
                        rated_action_name(w.rating[static_cast<std::size_t>(low.item)].action));
  };
  line("LOWEST RATING FACTOR", r.lowest);
  if (r.lowest_d_region.has) line("LOWEST RATING FACTOR OF D-REGION SHEAR (STRUT-AND-TIE MODEL)", r.lowest_d_region);
  return text;
}

namespace {

void append_tables(std::string& out, const ResistanceFindings& r, const DesignFindings& design, int NCASE) {
  auto to = std::back_inserter(out);
  const ConcreteSection& s = r.section;
  const ResistanceRequest& q = r.request;
  out += " CAP RESISTANCE AND CHECKS (KIPS, KIP-FT, IN, KSI): AASHTO LRFD 5.6, 5.7 AND 5.6.7\n";
  out += indented(verdict_lines(r, design));
  fmt::format_to(to,
                 " CONCRETE F'C {}, EC {:.3f}, N {:.6f}, BETA1 {:.3f}, FR {:.4f}; STEEL FY {}, ES 29000; CAP {} BY {}; "
                 "COVER {}; MCR {:.3f}\n",
                 lrfd_number(s.fc), s.Ec, s.n, s.beta1, s.fr, lrfd_number(s.fy), lrfd_number(s.b), lrfd_number(s.h),
                 lrfd_number(s.cover), s.Mcr);
  fmt::format_to(to, " BARS: TOP {}, BOTTOM {}, STIRRUPS {}", bars_text(q.layout.top), bars_text(q.layout.bottom),
                 stirrups_text(q.layout.stirrups));
  for (const ReinforcementZone& z : q.zones) {
    fmt::format_to(to, "; FROM {} TO {}:", lrfd_number(z.from), lrfd_number(z.to));
    if (z.top.given()) fmt::format_to(to, " TOP {}", bars_text(z.top));
    if (z.bottom.given()) fmt::format_to(to, " BOTTOM {}", bars_text(z.bottom));
    if (z.stirrups.given()) fmt::format_to(to, " STIRRUPS {}", stirrups_text(z.stirrups));
  }
  out += q.zones.size() > 1 ? " (THE WEAKER WHERE ZONES OVERLAP)\n" : "\n";
  out += " MOMENTS ALONG THE CAP; * A RATIO ABOVE 1; S: A D-REGION'S SHEAR, SECTIONAL METHOD NOT APPLICABLE:"
         " STRUT-AND-TIE MODEL\n";
  fmt::format_to(to, " {:<7s}  {:>7s}  {:>9s}  {:>9s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}\n",
                 "SECTION", "X", "MR+", "MR-", "MU/MR+", "MU/MR-", "MIN STL", "CRACK", "VR", "VU/VR", "LONG STL",
                 "AV MIN", "S/SMAX");
  for (const ResistanceRow& w : r.rows) {
    if (w.station || w.status == RowStatus::NotCapSection) continue;
    const std::string name = resistance_row_name(design, w);
    if (w.status == RowStatus::InSupport) {
      fmt::format_to(to, " {:<7s}  {:>7s}  WITHIN THE SUPPORT: REPORTED, NOT CHECKED OR RATED\n", name,
                     lrfd_number(w.x));
      continue;
    }
    const bool moment = w.kind == DesignKind::Moment;
    const ShearSide& sh = w.shear[0].r.Vr <= w.shear[1].r.Vr ? w.shear[0] : w.shear[1];
    fmt::format_to(to, " {:<7s}  {:>7s}  {:>9s}  {:>9s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}  {:>8s}{}\n",
                   name, lrfd_number(w.x), moment ? fmt::format("{:.3f}", w.bottom.Mr) : "",
                   moment ? fmt::format("{:.3f}", w.top.Mr) : "", ratio_text(w.of(Check::FlexurePositive)),
                   ratio_text(w.of(Check::FlexureNegative)), ratio_text(w.of(Check::MinimumSteel)),
                   ratio_text(w.of(Check::CrackControl)), moment ? "" : fmt::format("{:.3f}", sh.r.Vr),
                   ratio_text(w.of(Check::Shear)), ratio_text(w.of(Check::LongitudinalSteel)),
                   ratio_text(w.of(Check::StirrupMinimum)), ratio_text(w.of(Check::StirrupSpacing)),
                   w.d_region ? "  D-REGION" : "");
  }
  out += " GOVERNING OVER THE SECTIONS AND STATIONS (CASE OF THE LIVE LOAD):\n";
  for (int k = 0; k < kChecks; ++k) {
    const Governing& g = r.governing[static_cast<std::size_t>(k)];
    const auto check = static_cast<Check>(k);
    if (!g.has) {
      fmt::format_to(to, "  {:<18s}  NOT REQUIRED ANYWHERE\n", upper(check_name(check)));
      continue;
    }
    const ResistanceRow& w = r.rows[static_cast<std::size_t>(g.row)];
    fmt::format_to(to, "  {:<18s}  {:<8s} {:.3f}{} AT {} (X {}), CASE {}; {} FAIL\n", upper(check_name(check)),
                   check_ratio_name(check), g.ratio, g.ratio > 1.0 ? "*" : "", resistance_row_name(design, w),
                   lrfd_number(w.x), case_text(g.further, NCASE), r.failing[static_cast<std::size_t>(k)]);
  }
  if (r.beyond_yield > 0) {
    fmt::format_to(to, " WARNING: AT {} SECTIONS THE CALCULATED SERVICE STRESS FSS PASSES FY: THE ELASTIC CRACKED"
                       " SECTION NO LONGER HOLDS THERE\n", r.beyond_yield);
  }
  if (!r.rating) return;
  out += "\n LOAD RATING (LRFR): MANUAL FOR BRIDGE EVALUATION 6A.4.2.1, HL-93 (LL + IM), INVENTORY 1.75, OPERATING 1.35\n";
  out += indented(rating_lines(r, design));
  fmt::format_to(to,
                 " RF = (PHI_C PHI_S PHI RN - GDC DC - GDW DW) / (GLL (LL + IM)); PHI_C {:.2f}, PHI_S {:.2f}; GDC 1.25,"
                 " GDW 1.50 WHERE THE PERMANENT LOAD ADDS TO THE RATED EFFECT, 0.90, 0.65 WHERE IT COUNTERACTS\n",
                 q.condition, q.system);
  out += " * A RATING FACTOR BELOW 1; –: NO LIVE LOAD OF THAT SIGN\n";
  fmt::format_to(to, " {:<7s}  {:<15s}  {:>10s}  {:>9s}  {:>9s}  {:>9s}  {:>4s}  {:>9s}  {:>9s}\n", "SECTION", "ACTION",
                 "PHI RN", "DC", "DW", "LL+IM", "CASE", "INVENTORY", "OPERATING");
  for (const ResistanceRow& w : r.rows) {
    if (w.station || w.status != RowStatus::Checked) continue;
    const std::string name = resistance_row_name(design, w);
    for (int j = 0; j < w.ratings; ++j) {
      const Rating& g = w.rating[static_cast<std::size_t>(j)];
      fmt::format_to(to, " {:<7s}  {:<15s}  {:>10.3f}  {:>9.3f}  {:>9.3f}  {:>9.3f}  {:>4s}  {:>9s}  {:>9s}{}\n",
                     j == 0 ? name : "", upper(rated_action_name(g.action)), g.capacity, g.dc, g.dw, g.ll,
                     case_text(g.defined ? g.further : 0, NCASE), rf_text(g, true), rf_text(g, false),
                     w.d_region && g.action == RatedAction::Shear ? "  D-REGION: STRUT-AND-TIE MODEL" : "");
    }
  }
}

}  // namespace

void append_resistance_tables(std::string& out, const ResistanceFindings& r, const DesignFindings& design,
                              int NCASE) {
  if (!r.ready) {
    out += " CAP RESISTANCE AND CHECKS: " + upper(cap_status_text(design.cap)) + "; NOTHING TO CHECK\n";
    return;
  }
  // The columns are padded; a line ends at its last mark, not in blanks.
  std::string text;
  append_tables(text, r, design, NCASE);
  for (std::size_t at = text.find(" \n"); at != std::string::npos; at = text.find(" \n", at)) {
    const std::size_t from = text.find_last_not_of(' ', at);
    text.erase(from + 1, at + 1 - (from + 1));
    at = from + 1;
  }
  out += text;
}

}  // namespace pierlive
