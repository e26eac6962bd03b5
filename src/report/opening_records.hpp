// Records that the run's opening and the summary page share: the first two
// header records, the title, the echo headings, the beam spacings and the
// column positions.
#pragma once

#include <string>

#include "records/clock.hpp"
#include "records/connection.hpp"
#include "model/deck.hpp"

namespace pierlive {

// Header records 1 and 2: date, department and problem number; time and office.
void write_header_top(records::Connections& c, const records::DateString& date, const records::TimeString& time,
                      const Deck& deck);

// An empty record, then the title from column 21.
void write_title(records::Connections& c, const Deck& deck);

// Two empty records and the two heading records of the deck echo.
void write_echo_headings(records::Connections& c);

// Two empty records, the D1..D20 heading and D(1)..D(NBEAM).
void write_spacings(records::Connections& c, const Deck& deck);

// When NCOL is 1 or more: two empty records, the heading and XCOL(1..NCOL).
void write_columns(records::Connections& c, const Deck& deck);

// The two records of a deck that asks for more trucks than fit.
void write_too_many_trucks(records::Connections& c, const Deck& deck);

// The same message as one line of text, for the data files.
std::string too_many_trucks_text(const Deck& deck);

}  // namespace pierlive
