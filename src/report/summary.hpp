// The end of the report. The summary page (header, title, deck echo,
// spacings, columns and one line of P-loads per case), then the cards for
// the pier-analysis program. The card entries are kept in the table first
// (keep_card_entries).
#pragma once

#include "model/case_model.hpp"
#include "records/clock.hpp"
#include "records/connection.hpp"
#include "model/deck.hpp"

namespace pierlive {

void write_summary_and_cards(records::Connections& c, const CaseTable& table, const Deck& deck, const records::DateString& date,
          const records::TimeString& time);

// The summary page alone.
void write_summary(records::Connections& c, const CaseTable& table, const Deck& deck,
                   const records::DateString& date, const records::TimeString& time);

}  // namespace pierlive
