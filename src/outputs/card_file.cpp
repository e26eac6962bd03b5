// The cards go through the same record layer and layouts as the report's,
// into a print file held in memory: the first record of a print file carries
// no line feed before it, so the bytes are those of the report's card lines.
#include "outputs/card_file.hpp"

#include <algorithm>
#include <memory>

#include "outputs/text/real_text.hpp"

#include "records/connection.hpp"
#include "report/pier_cards.hpp"

namespace pierlive {

int append_card_file(std::string& out, const CaseTable& table, std::span<const CaseRecord> further) {
  // Default-initialised: the buffers need no clearing before use.
  std::unique_ptr<records::Connections> c(new records::Connections);
  c->output_name = "cards";
  c->output.bytes().attach_memory(&out);
  c->output_open = true;
  write_card_lines(*c, table);
  int number = table.NCASE;
  int left_out = 0;
  for (const CaseRecord& extra : further) {
    // A case number beyond the card's two columns would print as **.
    if (++number > kMaxCardCaseNumber) {
      ++left_out;
      continue;
    }
    write_case_cards(*c, number, extra.trucks, extra.entries, extra.card);
  }
  c->close();
  return left_out;
}

namespace {

// The loads of one further case, in words.
std::string loading_words(const CaseRecord& kept, const CaseLoading& how) {
  std::string words(loading_name(kept.family));
  words += how.rule == LeverRule::Statics ? ", statics rule" : ", rule of the cases";
  if (how.factored) {
    words += ", presence factor ";
    append_real(words, how.factor, "-");
  } else {
    words += ", unfactored";
  }
  if (how.im != 0) {
    words += ", IM ";
    append_real(words, static_cast<float>(how.im), "-");
  }
  if (how.lane_load) words += ", lane load";
  return words;
}

std::string number_range(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

std::string card_basis_line(int NCASE, const FurtherCases& further) {
  if (further.count == 0) return {};
  std::string line = "pierlive: cards: " + number_range(1, NCASE) +
                     " families, the report's loads (rule of the cases, unfactored)";
  const int last = std::min(NCASE + further.count, kMaxCardCaseNumber);
  int k = 1;
  while (NCASE + k <= last) {
    const std::string words = loading_words(further.cases(k), further.loading(k));
    int j = k;
    while (NCASE + j + 1 <= last && loading_words(further.cases(j + 1), further.loading(j + 1)) == words) ++j;
    line += "; " + number_range(NCASE + k, NCASE + j) + " " + words;
    k = j + 1;
  }
  return line + "\n";
}

}  // namespace pierlive
