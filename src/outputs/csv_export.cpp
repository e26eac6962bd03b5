// CSV rows end in CR LF, as RFC 4180 has them; no field needs quotes (the
// family is its short name, `feasible` true or false, every other field a
// number).
#include "outputs/csv_export.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "outputs/real_text.hpp"

namespace pierlive {

void append_case_csv(std::string& out, const RunResults& results, const Findings& findings) {
  const SideCases& side = findings.side;
  out.append(kCsvHeader);
  out.append("\r\n");
  const CaseTable& table = results.table;
  const int beams = std::clamp(results.deck.NBEAM, 0, kMaxBeams);
  // Each row is made in a buffer of its own and appended whole.
  char row[3 * 12 + 16 + 3 * kRealTextRoom + 16];
  auto put_int = [](char* at, int n) { return std::to_chars(at, at + 12, n).ptr; };
  // A real that is not finite leaves its field empty.
  auto put_real = [](char* at, float x) { return std::isfinite(x) ? write_real(at, x) : at; };
  for (int c = 1; c <= table.NCASE; ++c) {
    const CaseRecord& kept = table.cases(c);
    const std::string_view family = family_name(kept.family);
    const std::string_view feasible = findings.problems(c).feasible() ? "true" : "false";
    for (int i = 1; i <= beams; ++i) {
      char* at = put_int(row, c);
      *at++ = ',';
      at = std::copy(family.begin(), family.end(), at);
      *at++ = ',';
      at = put_int(at, kept.trucks);
      *at++ = ',';
      at = put_int(at, i);
      *at++ = ',';
      at = put_real(at, table.BEAMX(i));
      *at++ = ',';
      at = put_real(at, side.cases(c).fractions(i));
      *at++ = ',';
      at = put_real(at, side.cases(c).p_loads(i));
      *at++ = ',';
      at = std::copy(feasible.begin(), feasible.end(), at);
      *at++ = '\r';
      *at++ = '\n';
      out.append(row, static_cast<std::size_t>(at - row));
    }
  }
}

}  // namespace pierlive
