// The cards go through the same record layer and layouts as the report's,
// into a print file held in memory: the first record of a print file carries
// no line feed before it, so the bytes are those of the report's card lines.
#include "outputs/card_file.hpp"

#include <memory>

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

}  // namespace pierlive
