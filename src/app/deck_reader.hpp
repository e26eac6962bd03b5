// Reading the deck's cards: the report's header, title and echo are written
// as the cards come in, then the test whether the trucks fit the roadway.
#pragma once

#include <string>

#include "model/case_model.hpp"
#include "model/deck.hpp"
#include "model/run_warnings.hpp"
#include "records/clock.hpp"
#include "records/connection.hpp"

namespace pierlive {

// Reads the cards, writes the header, title and echo, and decides whether
// the trucks fit. `implied` receives each length field whose text has no
// decimal point, so that the field's implied decimals gave its value.
DeckResult read_deck(records::Connections& c, Deck& deck, const records::TimeString& time,
                     const records::DateString& date, ImpliedFields& implied);

// Reads the ahead span's deck (`name`, the same card format) into `ahead`
// and `ahead_beams`, writing nothing anywhere, and checks that its width,
// curb lines, centre line, columns and skew equal the back deck's to the
// digit the report prints. Returns the problem, one line naming the field
// and both values, or empty when the ahead deck fits.
std::string read_ahead_deck(const std::string& name, const Deck& back, Deck& ahead, BeamList& ahead_beams);
// The same from the ahead deck's bytes, named `name` in messages.
std::string read_ahead_deck_text(const std::string& name, std::string_view bytes, const Deck& back, Deck& ahead,
                                 BeamList& ahead_beams);

}  // namespace pierlive
