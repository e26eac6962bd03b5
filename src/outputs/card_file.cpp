// The cards go through the same record layer and layouts as the report's,
// into a print file held in memory: the first record of a print file carries
// no line feed before it, so the bytes are those of the report's card lines.
#include "outputs/card_file.hpp"

#include <memory>

#include "records/connection.hpp"
#include "summary/pier_cards.hpp"

namespace pierlive {

void append_card_file(std::string& out, const CaseTable& table) {
  // Default-initialised: the buffers need no clearing before use.
  std::unique_ptr<records::Connections> c(new records::Connections);
  c->output_name = "cards";
  c->output.bytes().attach_memory(&out);
  c->output_open = true;
  write_card_lines(*c, table);
  c->close();
}

void append_card_file(std::string& out, const CaseTable& table, const Deck& deck, std::span<const FurtherCase> further) {
  auto c = std::make_unique<records::Connections>();
  c->output_name = "cards";
  c->output.bytes().attach_memory(&out);
  c->output_open = true;
  write_card_lines(*c, table);
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(deck, FACE);
  int number = table.NCASE;
  for (const FurtherCase& extra : further) {
    Row<std::int32_t, kMaxEntries> ICARD;
    const int NENT = card_entries(deck, FACE, extra.p_loads, ICARD);
    write_case_cards(*c, ++number, extra.trucks, NENT, ICARD);
  }
  c->close();
}

}  // namespace pierlive
