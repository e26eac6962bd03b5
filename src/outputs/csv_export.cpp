// CSV rows end in CR LF, as RFC 4180 has them; no field needs quotes (the
// family is its short name, every other field a number).
#include "outputs/csv_export.hpp"

#include <algorithm>

#include "outputs/real_text.hpp"

namespace pierlive {

void append_case_csv(std::string& out, const RunResults& results) {
  SideCases side;
  side_cases(results.table, results.deck, LoadBasis{}, side);
  append_case_csv(out, results, side);
}

void append_case_csv(std::string& out, const RunResults& results, const SideCases& side) {
  out.append(kCsvHeader);
  out.append("\r\n");
  const CaseTable& table = results.table;
  const int beams = std::clamp(results.deck.NBEAM, 0, kMaxBeams);
  for (int c = 1; c <= table.NCASE; ++c) {
    const CaseRecord& kept = table.cases(c);
    for (int i = 1; i <= beams; ++i) {
      append_int(out, c);
      out.push_back(',');
      out.append(family_name(kept.family));
      out.push_back(',');
      append_int(out, kept.trucks);
      out.push_back(',');
      append_int(out, i);
      out.push_back(',');
      append_real(out, table.BEAMX(i), "");
      out.push_back(',');
      append_real(out, side.cases(c).fractions(i), "");
      out.push_back(',');
      append_real(out, side.cases(c).p_loads(i), "");
      out.append("\r\n");
    }
  }
}

}  // namespace pierlive
