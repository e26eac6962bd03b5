// CSV rows end in CR LF, as RFC 4180 has them; no field needs quotes (the
// family is its short name, `feasible` true or false, every other field a
// number). A beam's position has 3 decimals at most, as in the tables; the
// other reals are the shortest decimals of their floats.
#include "outputs/csv_export.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "outputs/text/page_numbers.hpp"
#include "outputs/text/real_text.hpp"

namespace pierlive {

namespace {

// The beams of one line of a case: their positions, fractions and P-loads
// as the rows state them, and the report's own P-loads of a family case's
// back line (null otherwise). `line` names it on a pier with two lines
// ("back", "ahead") and is empty on a pier with one, which has no such
// column.
struct LineRows {
  std::string_view line;
  int beams = 0;
  const BeamList& beam_x;
  const BeamList& fractions;
  const BeamList& p_loads;
  const BeamList* report = nullptr;
};

// The rows of one line of one case, one per beam, each made in a buffer of
// its own and appended whole. `how` and the factor say on which loading.
void case_rows(std::string& out, int c, const CaseRecord& kept, float factor, bool feasible, const CaseLoading& how,
               const LineRows& rows) {
  char row[4 * 12 + 24 + 6 * kRealTextRoom + 64];
  auto put_int = [](char* at, int n) { return std::to_chars(at, at + 12, n).ptr; };
  // A real that is not finite leaves its field empty.
  auto put_real = [](char* at, float x) { return std::isfinite(x) ? write_real(at, x) : at; };
  // A position to 3 decimals at most, as every table gives it.
  auto put_length = [](char* at, float x) {
    const NumberText text = length_text(x);
    return std::isfinite(x) ? std::copy(text.view().begin(), text.view().end(), at) : at;
  };
  auto put_text = [](char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); };
  const std::string_view family = family_name(kept.family);
  for (int i = 1; i <= rows.beams; ++i) {
    char* at = put_int(row, c);
    *at++ = ',';
    at = put_text(at, family);
    *at++ = ',';
    at = put_int(at, kept.trucks);
    *at++ = ',';
    at = put_int(at, i);
    *at++ = ',';
    at = put_length(at, rows.beam_x(i));
    *at++ = ',';
    at = put_real(at, rows.fractions(i));
    *at++ = ',';
    at = put_real(at, rows.p_loads(i));
    *at++ = ',';
    at = put_text(at, feasible ? "true" : "false");
    *at++ = ',';
    at = put_real(at, factor);
    *at++ = ',';
    at = put_text(at, lever_rule_name(how.rule));
    *at++ = ',';
    at = put_text(at, loading_name(kept.family));
    *at++ = ',';
    at = put_text(at, how.factored ? "true" : "false");
    *at++ = ',';
    at = put_real(at, static_cast<float>(how.im));
    *at++ = ',';
    if (rows.report != nullptr) at = put_real(at, (*rows.report)(i));
    if (!rows.line.empty()) {
      *at++ = ',';
      at = put_text(at, rows.line);
    }
    *at++ = '\r';
    *at++ = '\n';
    out.append(row, static_cast<std::size_t>(at - row));
  }
}

}  // namespace

void append_case_csv(std::string& out, const RunResults& results, const Findings& findings) {
  // A pier with two lines names the line of every row; the ahead line's
  // beams follow the back line's in each case.
  const bool two_lines = results.has_ahead;
  out.append(kCsvHeader);
  if (two_lines) out.append(",line");
  out.append("\r\n");
  const CaseTable& table = results.table;
  const int beams = std::clamp(results.deck.NBEAM, 0, kMaxBeams);
  const int ahead_beams = two_lines ? std::clamp(results.ahead.NBEAM, 0, kMaxBeams) : 0;
  const std::string_view back = two_lines ? "back" : "";
  CaseLoading family_loading;  // on the basis, the factor beside the P-loads
  family_loading.rule = findings.basis.rule;
  for (int c = 1; c <= table.NCASE; ++c) {
    const CaseRecord& kept = table.cases(c);
    const SideCase& stated = findings.side.cases(c);
    const bool feasible = findings.problems(c).feasible();
    case_rows(out, c, kept, stated.factor, feasible, family_loading,
              {back, beams, table.BEAMX, stated.fractions, stated.p_loads, &kept.p_loads});
    if (findings.side.ahead_beams > 0) {
      case_rows(out, c, kept, stated.factor, feasible, family_loading,
                {"ahead", ahead_beams, results.ahead_beams, stated.ahead_fractions, stated.ahead_p_loads});
    }
  }
  // Further cases state the P-loads of their cards, the loads their analysis
  // found them with.
  const FurtherCases& further = findings.further_cases;
  for (int k = 1; k <= further.count; ++k) {
    const CaseRecord& kept = further.cases(k);
    const CaseLoading& how = further.loading(k);
    const bool feasible = case_problems(results.deck, kept, kept.fraction_sum).feasible();
    const int c = table.NCASE + k;
    case_rows(out, c, kept, how.factor, feasible, how, {back, beams, table.BEAMX, kept.fractions, kept.p_loads});
    if (kept.ahead_beams > 0) {
      case_rows(out, c, kept, how.factor, feasible, how,
                {"ahead", kept.ahead_beams, results.ahead_beams, kept.ahead_fractions, kept.ahead_p_loads});
    }
  }
}

}  // namespace pierlive
