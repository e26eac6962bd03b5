// The input deck as values: one bridge cross-section as its four cards give
// it and the roadway quantities derived from it. Lengths are in feet,
// measured from the left deck edge; forces in the deck's force unit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/fixed_arrays.hpp"

namespace pierlive {

// Limits of the data model.
inline constexpr int kMaxBeams = 20;
inline constexpr int kMaxColumns = 5;
inline constexpr int kMaxTrucksInUse = 12;  // keeps every case within the case table

struct Deck {
  // Card 1
  std::array<char, 4> NPROB{};   // problem number
  std::array<char, 72> TITLE{};
  // Card 2
  float WIDTH = 0;      // left deck edge to right deck edge
  float X1 = 0;         // left deck edge to the left curb line
  float X2 = 0;         // right deck edge to the right curb line
  float DISTANCE = 0;   // left deck edge to the bridge centre line
  std::int32_t NBEAM = 0;
  float FORCE = 0;      // reaction force of one wheel line
  std::int32_t MAXTRK = 0;  // trucks asked for; 0 = one per lane
  std::int32_t NCOL = 0;    // columns of the pier
  float COLWID = 0;     // width of a column
  std::int32_t SKEW = 0;    // skew angle, whole degrees
  // Card 3: D(1) left deck edge to beam 1, D(i) beam i-1 to beam i; the
  // case sequence keeps the right overhang in D(NBEAM + 1).
  Row<float, kMaxBeams + 1> D;
  // Card 4: XCOL(1) left deck edge to column 1, XCOL(k) column k-1 to k.
  Row<float, kMaxColumns> XCOL;

  // Derived, in the order they are formed.
  float ANGC = 0;           // 90 - SKEW: the complement of the skew angle
  std::int32_t NDECK = 0;   // deck-line length of the diagrams
  float ROADW = 0;          // curb line to curb line
  std::int32_t NLANE = 0;   // 12-wide lanes on the roadway
  std::int32_t NTMAX = 0;   // trucks in use for the whole run
  std::int32_t NPOSS = 0;   // trucks that fit side by side at the pitch of 10
};

// The text of a character field of a card without the blanks that fill it
// on the right: the problem number and the title as the data files give them.
template <std::size_t N>
std::string_view card_text(const std::array<char, N>& field) {
  std::string_view text(field.data(), N);
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

enum class DeckEnd {
  Cases,          // the deck fits: the case sequence follows
  EndOfInput,     // the input ended before a card: status 0 in the dialogue, 65 from the command line
  TooManyTrucks,  // the two-record message is written: status 0 in the dialogue, 65 from the command line
  Refused,        // outside the data model: status 65
};

struct DeckResult {
  DeckEnd end = DeckEnd::Cases;
  std::string refusal;  // the refusal text, for standard error
  int missing_card = 0;  // EndOfInput: the card (1 to 4) the input ended before
  // Refused and EndOfInput: the deck's name, the card and the field (or the
  // fields of the missing card), for a second line on standard error.
  std::string where{};
};

// The roadway quantities derived from the cards (ANGC is formed when card 2
// is in). Pure: tests call it on a deck they fill themselves.
void derive_roadway(Deck& deck);

}  // namespace pierlive
