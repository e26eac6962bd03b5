// The case blocks of the report: for every live-load case its heading, the
// character diagram of the deck (wheel lines over the deck line over the
// beams) and the list of wheel fractions and P-loads; two blocks to a page.
#pragma once

#include "model/case_model.hpp"
#include "records/connection.hpp"

namespace pierlive {

inline constexpr int kDiagramColumns = 127;

// The diagram column of a position: INT(x + 2.5), position 0 in column 2.
int diagram_column(float x);

// Where the next case block stands on its page: `kpage` runs 1, 0, 1, ...
// from the first block; a page eject begins every odd block.
struct CasePages {
  int kpage = 1;
};

// The block of case `number` (its heading, diagram and list) for a deck
// whose deck line is NDECK columns long, on beams BEAMX(1..NBEAM).
void write_case_block(records::Connections& c, CasePages& pages, int number, const CaseRecord& kase,
                      const BeamList& BEAMX, int NBEAM, int NDECK);

// The blocks of cases 1..table.NCASE, in order.
void write_case_blocks(records::Connections& c, const CaseTable& table, const Deck& deck);

}  // namespace pierlive
