// Tables of the sweep and of the wheel-line check, for standard output.
// P-loads and fractions are shown as the report shows them (three and four
// decimals); wheel-line positions as their shortest exact decimal.
#include "outputs/sweep_table.hpp"

#include "model/pier_geometry.hpp"

#include <cmath>
#include <fmt/format.h>

#include "outputs/real_text.hpp"
#include "model/single_precision.hpp"

namespace pierlive {
namespace {


std::string wheel_text(const SweepDeck& sd, const SweepPlacement& at) {
  WheelList w;
  const int lines = deck_wheels(sd, at, w);
  std::string text;
  for (int k = 1; k <= lines; ++k) {
    if (k > 1) text.push_back(' ');
    append_real(text, w(k), "?");
  }
  if (at.approach == Approach::FromLeft) text += " (LIMIT FROM THE LEFT)";
  if (at.approach == Approach::FromRight) text += " (LIMIT FROM THE RIGHT)";
  return text;
}

// Governing cases in a field of fixed width; the JSON has them all.
std::string cases_text(const BeamEnvelope& b, std::size_t width) {
  std::string text;
  for (int k = 1; k <= b.governing_count; ++k) {
    std::string next = fmt::format("{}{}", k > 1 ? " " : "", b.governing(k));
    if (text.size() + next.size() > width - 4 && k < b.governing_count) {
      text += " ...";
      break;
    }
    text += next;
  }
  return text;
}


}  // namespace



std::string lever_rule_line(LeverRule rule) {
  return rule == LeverRule::Statics ? " LEVER RULE: STATICALLY EXACT OVERHANGS" : " LEVER RULE: AS THE CASES APPLY IT";
}

std::string basis_line(const LoadBasis& basis) {
  std::string text = lever_rule_line(basis.rule);
  if (basis.presence.any()) {
    text += basis.presence.aashto ? "; P-LOADS TIMES THE AASHTO MULTIPLE PRESENCE FACTORS"
                                  : "; P-LOADS TIMES MULTIPLE PRESENCE FACTORS";
    for (int k = 1; k <= basis.presence.count; ++k) {
      text += k == 1 ? " " : ", ";
      append_real(text, basis.presence.factor(k), "?");
    }
    text += " FOR 1, 2, ... TRUCKS (THE LAST FOR MORE)";
  } else {
    text += "; P-LOADS UNFACTORED";
  }
  return text;
}

void append_sweep_table(std::string& out, const SweepDeck& sd, const SweepResult& sweep, const Envelope& families,
                        const LoadBasis& basis) {
  auto to = std::back_inserter(out);
  fmt::format_to(to, " POSITION SWEEP: ROWS OF 1 TO {} TRUCKS, {} PLACEMENTS\n", sweep.largest_trucks,
                 sweep.placements);
  out += basis_line(basis);
  out += '\n';
  fmt::format_to(to, " BEAM  FAMILY MAX  IN CASES              SWEEP MAX  TRUCKS   RATIO     WHEEL LINES\n");
  int marked = 0;
  for (int i = 1; i <= sweep.beams; ++i) {
    const BeamSweep& s = sweep.beam(i);
    const BeamEnvelope& f = families.beam(i);
    if (!s.found) {
      fmt::format_to(to, " {:4d}  {:10.3f}  {:<20s}  {:>9s}\n", i, f.largest, cases_text(f, 20), "-");
      continue;
    }
    const double ratio = sweep_ratio(f.largest, s.largest);
    const bool mark = sweep_marked(f.largest, s.largest);
    marked += mark;
    fmt::format_to(to, " {:4d}  {:10.3f}  {:<20s}  {:9.3f}  {:6d}  {:>6s}  {:1s}  {}\n", i, f.largest,
                   cases_text(f, 20), s.largest, s.at.trucks,
                   std::isnan(ratio) ? std::string("-") : fmt::format("{:.3f}", ratio), mark ? "*" : "",
                   wheel_text(sd, s.at));
  }
  if (marked > 0) {
    fmt::format_to(to, " * {} BEAM{} ABOVE THE FAMILIES BY MORE THAN 1%\n", marked, marked == 1 ? "" : "S");
  } else {
    fmt::format_to(to, " NO BEAM ABOVE THE FAMILIES BY MORE THAN 1%\n");
  }
}


void append_wheel_line_check(std::string& out, const CaseTable& table, const SideCases& side,
                             const SweepDeck* sd, const SweepResult* sweep, const LoadBasis& basis) {
  auto to = std::back_inserter(out);
  fmt::format_to(to, " WHEEL-LINE CHECK: FRACTIONS OF EACH CASE AGAINST ITS WHEEL LINES\n");
  out += lever_rule_line(basis.rule);
  out += '\n';
  int listed = 0;
  auto line = [&](std::string_view label, int trucks, int wheel_lines, float sum) {
    if (!wheel_lines_unaccounted(wheel_lines, sum)) return;
    if (listed++ == 0) fmt::format_to(to, " CASE        TRUCKS  WHEEL LINES  FRACTION SUM  SHORTFALL\n");
    fmt::format_to(to, " {:<10s}  {:6d}  {:11d}  {:12.4f}  {:9.4f}\n", label, trucks, wheel_lines, sum,
                   wheel_lines - static_cast<double>(sum));
  };
  for (int c = 1; c <= side.count; ++c) {
    const CaseRecord& kept = table.cases(c);
    line(fmt::format("{}", c), kept.trucks, kept.wheel_lines, side.cases(c).fraction_sum);
  }
  if (sd != nullptr && sweep != nullptr) {
    for (int i = 1; i <= sweep->beams; ++i) {
      const BeamSweep& s = sweep->beam(i);
      if (!s.found) continue;
      BeamList f;
      sweep_fractions(*sd, basis.rule, s.at.layout, s.at.trucks, s.at.wheels, f);
      line(fmt::format("SWEEP B{}", i), s.at.trucks, 2 * s.at.trucks, fraction_sum(f, sd->NBEAM));
    }
  }
  if (listed == 0) fmt::format_to(to, " EVERY CASE ACCOUNTS FOR ALL ITS WHEEL LINES\n");
}

}  // namespace pierlive
