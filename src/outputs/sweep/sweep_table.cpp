// Tables of the sweep and of the wheel-line check, for standard output.
// P-loads and fractions are shown as the report shows them (three and four
// decimals); wheel-line positions in feet to 3 decimals at most.
#include "outputs/sweep/sweep_table.hpp"

#include "model/pier_geometry.hpp"

#include <cmath>
#include <fmt/core.h>

#include "outputs/text/real_text.hpp"
#include "model/single_precision.hpp"

namespace pierlive {
namespace {


std::string wheel_text(const SweepDeck& sd, const SweepPlacement& at) {
  WheelList w;
  const int lines = deck_wheels(sd, at, w);
  std::string text;
  for (int k = 1; k <= lines; ++k) {
    if (k > 1) text.push_back(' ');
    append_length(text, w(k), "?");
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

void append_sweep_table(std::string& out, const SweepDeck& sd, const SweepResult& sweep, const SweepCounts& counts,
                        const Envelope& families, const LoadBasis& basis) {
  auto to = std::back_inserter(out);
  if (sweep.largest_trucks > 0) {
    fmt::format_to(to, " POSITION SWEEP: ROWS OF 1 TO {} TRUCKS, {} PLACEMENTS\n", sweep.largest_trucks,
                   sweep.placements);
  } else {
    fmt::format_to(to, " POSITION SWEEP: NO ROW OF TRUCKS FITS, {} PLACEMENTS\n", sweep.placements);
  }
  // The cases hold rows longer than fit: say which were not swept and why.
  if (counts.tried > sweep.largest_trucks) {
    const int first = sweep.largest_trucks + 1;
    fmt::format_to(to, " ROWS OF {} TRUCKS NOT SWEPT: AT MOST {} FIT THE ROADWAY, {} IN USE\n",
                   first == counts.tried ? fmt::format("{}", first) : fmt::format("{} TO {}", first, counts.tried),
                   counts.in_roadway, counts.in_use);
  }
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
  // The family maxima are those of the feasible cases alone.
  append_infeasible_note(out, families);
}


void append_infeasible_note(std::string& out, const Envelope& envelope) {
  auto to = std::back_inserter(out);
  bool any = false;
  for (int i = 1; i <= envelope.beams; ++i) {
    const BeamEnvelope& b = envelope.beam(i);
    for (int k = 1; k <= b.exceeded_count; ++k) {
      if (!any) fmt::format_to(to, " LEFT OUT AS INFEASIBLE, ABOVE THE LARGEST:");
      fmt::format_to(to, "{} BEAM {} CASE {} {:.3f}", any ? "," : "", i, b.exceeded_by(k), b.exceeded_value(k));
      any = true;
    }
  }
  if (any) out.push_back('\n');
}

void append_case_check(std::string& out, const RunResults& results, const Findings& findings,
                       const SweepResult* sweep) {
  auto to = std::back_inserter(out);
  const CaseTable& table = results.table;
  fmt::format_to(to, " CASE CHECK: EACH CASE ON THE DECK, AND ITS FRACTIONS AGAINST ITS WHEEL LINES\n");
  out += lever_rule_line(findings.basis.rule);
  out += '\n';
  int listed = 0;
  auto line = [&](std::string_view label, int trucks, int wheel_lines, float sum, CaseProblems problems) {
    if (!problems.any()) return;
    if (listed++ == 0) {
      fmt::format_to(to, " CASE        TRUCKS  WHEEL LINES  FRACTION SUM  SHORTFALL  PROBLEMS\n");
    }
    fmt::format_to(to, " {:<10s}  {:6d}  {:11d}  {:12.4f}  {:9.4f} ", label, trucks, wheel_lines, sum,
                   wheel_lines - static_cast<double>(sum));
    for (CaseProblem p : kCaseProblems) {
      if (problems.has(p)) fmt::format_to(to, " {}", problem_name(p));
    }
    out.push_back('\n');
  };
  for (int c = 1; c <= findings.side.count; ++c) {
    const CaseRecord& kept = table.cases(c);
    line(fmt::format("{}", c), kept.trucks, kept.wheel_lines, findings.side.cases(c).fraction_sum,
         findings.problems(c));
  }
  if (sweep != nullptr) {
    const SweepDeck& sd = findings.sweep_deck;
    for (int i = 1; i <= sweep->beams; ++i) {
      const BeamSweep& s = sweep->beam(i);
      if (!s.found) continue;
      // The placement as a case of its own, on the basis of the table.
      CaseRecord placed;
      placed.trucks = s.at.trucks;
      placed.wheel_lines = deck_wheels(sd, s.at, placed.wheels);
      sweep_fractions(sd, findings.basis.rule, s.at.layout, s.at.trucks, s.at.wheels, placed.fractions);
      const float sum = fraction_sum(placed.fractions, sd.NBEAM);
      line(fmt::format("SWEEP B{}", i), placed.trucks, placed.wheel_lines, sum,
           case_problems(results.deck, placed, sum));
    }
  }
  if (listed == 0) fmt::format_to(to, " EVERY CASE IS FEASIBLE AND ACCOUNTS FOR ALL ITS WHEEL LINES\n");
}

}  // namespace pierlive
