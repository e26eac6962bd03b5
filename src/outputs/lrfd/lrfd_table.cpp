// The LRFD table. Values with three decimals, as the report shows P-loads;
// positions as feet to the thousandth with trailing zeros dropped; the
// placement last, as it runs as long as the lanes loaded.
#include "outputs/lrfd/lrfd_table.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "outputs/bearing_lines.hpp"
#include "outputs/sweep/sweep_table.hpp"

namespace pierlive {

namespace {

// A side the search did not find prints "-" instead of a number, so the column keeps its width. A
// found value prints with three decimals, so 12.5 becomes "12.500".
std::string value_text(bool found, double v) { return found ? fmt::format("{:.3f}", v) : std::string("-"); }

// Joins entries 1 through n of the 1-based row with single spaces, each passed through
// lrfd_number. For example, entries 2 and 13.5 give "2 13.5", and n = 0 gives an empty string.
std::string list_text(const LaneRow& row, int n) {
  std::string text;
  for (int j = 1; j <= n; ++j) text += (j > 1 ? " " : "") + lrfd_number(row(j));
  return text;
}

// Each loaded lane has two wheel lines, so the list runs over 2 × lanes entries of wheels, which
// are also 1-based.
std::string wheels_text(const LanePlacement& p) {
  std::string text;
  for (int k = 1; k <= 2 * p.lanes; ++k) text += (k > 1 ? " " : "") + lrfd_number(p.wheels(k));
  return text;
}

// Only Continuous prints as continuous spans; any other support kind is worded as two simple
// spans.
std::string support_text(const PierSpans& spans) {
  return fmt::format("{} OF {} AND {} FT", spans.support == PierSupport::Continuous ? "TWO CONTINUOUS SPANS" : "TWO SIMPLE SPANS",
                     lrfd_number(spans.left), lrfd_number(spans.right));
}

// A value outside the three listed kinds falls back to "GIVEN", the same word the Given loading
// prints.
std::string_view loading_title(LrfdLoading loading) {
  switch (loading) {
    case LrfdLoading::Given: return "GIVEN";
    case LrfdLoading::Design: return "DESIGN";
    case LrfdLoading::TwoTrucks: return "TWO-TRUCKS";
  }
  return "GIVEN";
}

}  // namespace

// The first line takes the deck force per wheel line from the LRFD findings and ends with whatever
// basis_line gives for the run's basis. The second line is fixed.
std::string as_designed_lines(const Findings& findings) {
  return fmt::format(
      " AS DESIGNED: THE DECK'S OWN TRUCK ROWS, THE FEASIBLE FAMILY CASES AT FORCE {} PER WHEEL LINE,{}\n"
      " LRFD AGAINST AS DESIGNED: TODAY'S LOADING AGAINST THE LOADING THE DECK WAS DESIGNED FOR\n",
      lrfd_number(findings.lrfd.deck_force), basis_line(findings.basis));
}

// Rounds to three decimals first, then strips trailing zeros and a bare point: 13.500 becomes
// "13.5" and 2.000 becomes "2". A tiny negative such as -0.0004 rounds to "-0.000", strips to
// "-0", and is returned as "0".
std::string lrfd_number(double value) {
  std::string text = fmt::format("{:.3f}", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text == "-0" ? std::string("0") : text;
}

// The four reactions print as given. The last two lines scale the two-truck and lane reactions by
// kTwoTruckShare, which the labels call 90%.
void append_spans_text(std::string& out, const PierSpans& spans, const PierReactions& r) {
  auto to = std::back_inserter(out);
  fmt::format_to(to, " PIER REACTIONS OF ONE LANE, {} (KIPS, BEFORE THE DYNAMIC ALLOWANCE)\n", support_text(spans));
  fmt::format_to(to, " DESIGN TRUCK            {:10.3f}\n", r.truck);
  fmt::format_to(to, " DESIGN TANDEM           {:10.3f}\n", r.tandem);
  fmt::format_to(to, " LANE LOAD               {:10.3f}\n", r.lane);
  fmt::format_to(to, " TWO DESIGN TRUCKS       {:10.3f}\n", r.two_trucks);
  fmt::format_to(to, " TWO TRUCKS AT 90%       {:10.3f}\n", kTwoTruckShare * r.two_trucks);
  fmt::format_to(to, " LANE LOAD AT 90%        {:10.3f}\n", kTwoTruckShare * r.lane);
}

// With from_spans set, a first line names the reactions the loads came from. Then one line prints
// per loading for the first `loadings` entries, where loading[k] and kind[k] describe the same
// loading.
std::string lrfd_loads_text(const LrfdFindings& f) {
  std::string text;
  auto to = std::back_inserter(text);
  const LrfdRequest& q = f.request;
  if (q.from_spans) {
    fmt::format_to(to, " LOADS FROM THE PIER REACTIONS OF ONE LANE, {}: TRUCK {:.3f}, TANDEM {:.3f}, LANE {:.3f}, TWO TRUCKS {:.3f}\n",
                   support_text(q.spans), q.reactions.truck, q.reactions.tandem, q.reactions.lane, q.reactions.two_trucks);
  }
  for (int l = 0; l < f.loadings; ++l) {
    const auto k = static_cast<std::size_t>(l);
    const LrfdLoads& loads = f.loading[k];
    std::string_view source = "AS GIVEN";
    if (f.kind[k] == LrfdLoading::Design) {
      // For the Design loading, the source names the larger of the truck and tandem reactions. A
      // tie goes to the truck.
      source = q.reactions.truck >= q.reactions.tandem ? "THE TRUCK, AND THE LANE LOAD" : "THE TANDEM, AND THE LANE LOAD";
    } else if (f.kind[k] == LrfdLoading::TwoTrucks) {
      source = "90% OF TWO TRUCKS AND 90% OF THE LANE LOAD";
    }
    fmt::format_to(to, " LOADING {}: RT {:.3f}, RL {:.3f} KIPS PER LANE ({}), IM {}: WHEEL LINES OF {:.3f}, LANE LOAD {:.3f} PER FT\n",
                   loading_title(f.kind[k]), loads.truck, loads.lane, source, lrfd_number(loads.impact), loads.wheel_line(),
                   loads.lane_per_foot());
  }
  return text;
}

// Only setup[0] supplies the lanes and roadway of the header. The header, the lines text and the
// loads text always print; the table itself prints only when the search ran.
void append_lrfd_table(std::string& out, const Findings& findings, int NCASE) {
  auto to = std::back_inserter(out);
  const LrfdFindings& f = findings.lrfd;
  const LrfdSetup& setup = f.setup[0];
  // The lane wording needs both a positive lane count and a positive searched count. Otherwise
  // only the curb-to-curb roadway width is given.
  if (setup.lanes.count > 0 && setup.lanes_searched > 0) {
    fmt::format_to(to, " AASHTO LRFD LIVE LOAD: {} DESIGN LANE{} {} FT WIDE ON A ROADWAY OF {} FT, 1 TO {} LOADED{}\n",
                   setup.lanes.count, setup.lanes.count == 1 ? "" : "S", lrfd_number(setup.lanes.width),
                   lrfd_number(setup.right_curb - setup.left_curb), setup.lanes_searched,
                   f.lanes_capped ? " (AT MOST 15)" : "");
  } else {
    fmt::format_to(to, " AASHTO LRFD LIVE LOAD: NO DESIGN LANE ON A ROADWAY OF {} FT\n",
                   lrfd_number(setup.right_curb - setup.left_curb));
  }
  out += lrfd_lines_text(f);
  out += lrfd_loads_text(f);
  // Any status other than Searched ends the section after a one-line reason. NoLane has its own
  // text, and every other status is reported as non-finite or non-ascending input.
  if (f.status != LrfdStatus::Searched) {
    out += f.status == LrfdStatus::NoLane ? " NO DESIGN LANE: THE ROADWAY IS NARROWER THAN 10 FT\n"
                                          : " NO SEARCH: BEAM POSITIONS OR LOADS THAT ARE NOT FINITE OR NOT ASCENDING\n";
    return;
  }
  out += " LRFD: BEAM LOADS WITH THE DYNAMIC ALLOWANCE ON THE TRUCK AND THE MULTIPLE PRESENCE FACTOR, STATICALLY EXACT LEVER RULE\n";
  out += as_designed_lines(findings);
  if (f.ahead_beams > 0) out += kBearingLinesLegend;
  if (f.cap == CapStatus::Ready) {
    out += " CAP MOMENTS ON THE SQUARE CROSS-SECTION, SAGGING POSITIVE; SHEAR: REACTIONS LEFT OF THE SECTION MINUS LOADS LEFT OF IT\n";
    // Lever arms along the skewed cap are the square ones over the skew factor.
    if (f.skew_factor != 1.0 && f.skew_factor > 0) {
      // Printed only for a positive factor other than exactly 1. With 0.8660, a shown 100 kip-ft
      // stands for 100 / 0.866 ≈ 115.5 along the cap.
      fmt::format_to(to, " ALONG THE SKEWED CAP A MOMENT IS THE VALUE SHOWN DIVIDED BY THE SKEW FACTOR {:.4f}\n", f.skew_factor);
    }
  }
  fmt::format_to(to, " {:<7s}  {:<8s}  {:>10s}  {:>5s}  {:<10s}  {:>11s}  {:>4s}  {}\n", "ACTION", "EXTREME", "LRFD",
                 "LANES", "LOADING", "AS DESIGNED", "CASE", "PLACEMENT: LOADED WIDTHS FROM / LANES FROM / WHEEL LINES");
  // Collects the largest bound over every found side for the closing line. With nothing found it
  // stays 0.
  double bound = 0;
  // Actions are 1-based through f.action(a). Each action gets two rows, largest then smallest, and
  // only the first row carries the action's name.
  for (int a = 1; a <= f.actions; ++a) {
    const LrfdAction& act = f.action(a);
    for (int side = 0; side < 2; ++side) {
      const LrfdSide& s = side == 0 ? act.largest : act.smallest;
      const LanePlacement& p = s.placement;
      std::string placement;
      if (s.found) {
        bound = std::max(bound, s.bound);
        // Three lists joined by " / ", in the order the column heading gives: loaded widths from,
        // lanes from, wheel lines.
        placement = list_text(p.loaded_left, p.lanes) + " / " + list_text(p.lane_left, p.lanes) + " / " + wheels_text(p);
      }
      // The AS DESIGNED column follows families_found on its own, so it can show a value where the
      // LRFD side was not found. A positive further is numbered from NCASE: NCASE 20 and further 3
      // print case 23.
      fmt::format_to(to, " {:<7s}  {:<8s}  {:>10s}  {:>5s}  {:<10s}  {:>11s}  {:>4s}  {}\n",
                     side == 0 ? act.name() : std::string_view{}, side == 0 ? "LARGEST" : "SMALLEST",
                     value_text(s.found, s.value), s.found ? fmt::format("{}", p.lanes) : std::string("-"),
                     s.found ? lrfd_loading_name(f.kind[static_cast<std::size_t>(s.loading)]) : std::string_view("-"),
                     value_text(s.families_found, s.families),
                     s.further > 0 ? fmt::format("{}", NCASE + s.further) : std::string("-"), placement);
    }
  }
  fmt::format_to(to, " EVERY LRFD EXTREME IS EXACT TO WITHIN {:.1e} (ROUNDING)\n", bound);
}

}  // namespace pierlive
