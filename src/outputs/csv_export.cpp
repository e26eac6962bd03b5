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

// The rows of one case, one per beam, each made in a buffer of its own and
// appended whole. `stated` holds the fractions and P-loads as the row gives
// them; `how` and the factor say on which loading; a family case gives the
// report's own P-load beside them, a further case leaves that field empty.
void case_rows(std::string& out, int c, const CaseRecord& kept, const SideCase& stated, bool feasible,
               const CaseLoading& how, const BeamList& beam_x, int beams) {
  char row[4 * 12 + 16 + 6 * kRealTextRoom + 64];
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
  for (int i = 1; i <= beams; ++i) {
    char* at = put_int(row, c);
    *at++ = ',';
    at = put_text(at, family);
    *at++ = ',';
    at = put_int(at, kept.trucks);
    *at++ = ',';
    at = put_int(at, i);
    *at++ = ',';
    at = put_length(at, beam_x(i));
    *at++ = ',';
    at = put_real(at, stated.fractions(i));
    *at++ = ',';
    at = put_real(at, stated.p_loads(i));
    *at++ = ',';
    at = put_text(at, feasible ? "true" : "false");
    *at++ = ',';
    at = put_real(at, stated.factor);
    *at++ = ',';
    at = put_text(at, lever_rule_name(how.rule));
    *at++ = ',';
    at = put_text(at, loading_name(kept.family));
    *at++ = ',';
    at = put_text(at, how.factored ? "true" : "false");
    *at++ = ',';
    at = put_real(at, static_cast<float>(how.im));
    *at++ = ',';
    if (kept.family <= Family::CurbPair) at = put_real(at, kept.p_loads(i));
    *at++ = '\r';
    *at++ = '\n';
    out.append(row, static_cast<std::size_t>(at - row));
  }
}

}  // namespace

void append_case_csv(std::string& out, const RunResults& results, const Findings& findings) {
  out.append(kCsvHeader);
  out.append("\r\n");
  const CaseTable& table = results.table;
  const int beams = std::clamp(results.deck.NBEAM, 0, kMaxBeams);
  CaseLoading family_loading;  // on the basis, the factor beside the P-loads
  family_loading.rule = findings.basis.rule;
  for (int c = 1; c <= table.NCASE; ++c) {
    case_rows(out, c, table.cases(c), findings.side.cases(c), findings.problems(c).feasible(), family_loading,
              table.BEAMX, beams);
  }
  // Further cases state the P-loads of their cards, the loads their analysis
  // found them with.
  const FurtherCases& further = findings.further_cases;
  for (int k = 1; k <= further.count; ++k) {
    const CaseRecord& kept = further.cases(k);
    const CaseLoading& how = further.loading(k);
    const SideCase stated{kept.fractions, kept.p_loads, kept.fraction_sum, how.factor};
    const bool feasible = case_problems(results.deck, kept, kept.fraction_sum).feasible();
    case_rows(out, table.NCASE + k, kept, stated, feasible, how, table.BEAMX, beams);
  }
}

}  // namespace pierlive
