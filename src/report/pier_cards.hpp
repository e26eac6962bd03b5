// Load cards for the pier-analysis program, as the report ends with them and
// the card file repeats them: per case the case number, the truck count and
// the case's card entries on cards 61, 62 and 63.
#pragma once

#include <cstdint>

#include "model/case_model.hpp"
#include "records/connection.hpp"

namespace pierlive {

// The heading, then the card lines.
void write_pier_cards(records::Connections& out, const CaseTable& table);

// Cards 61, 62 and 63 of every case from its kept entries: the lines that
// the pier-analysis program reads.
void write_card_lines(records::Connections& out, const CaseTable& table);

// Cards 61, 62 and 63 of one case numbered `c` with `trucks` trucks.
void write_case_cards(records::Connections& out, int c, int trucks, int NENT,
                      const Row<std::int32_t, kMaxEntries>& ICARD);

}  // namespace pierlive
