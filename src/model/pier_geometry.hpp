// The pier columns on the square cross-section and the entries of the load
// cards for the pier-analysis program: per case one integer load per beam in
// thousandths, with a zero entry at each face of each pier column, placed
// among the beams by position.
#pragma once

#include <cstdint>
#include <span>

#include "model/case_model.hpp"
#include "model/deck.hpp"

namespace pierlive {

// A P-load as a card entry, in thousandths: the product is held in single
// precision before it is truncated, so the float nearest 0.7 gives 700.
std::int32_t card_thousandths(float load);

// The pier columns brought onto the square cross-section.
struct PierColumns {
  float skew_factor = 0;                 // SKFAC = sin(ANGC), the cosine of the skew
  Row<float, kMaxColumns> centres{};     // XCPOS(k): centre of column k from the left deck edge
  Row<float, 2 * kMaxColumns> faces{};   // FACE(2k-1), FACE(2k): left and right face of column k
};

PierColumns place_columns(const Deck& deck);

// Column faces alone, FACE as in PierColumns. Returns the skew factor.
float column_faces(const Deck& deck, Row<float, 2 * kMaxColumns>& FACE);

// The entries of case `c`: beams in order, zero entries for faces merged in
// by position (a face at a beam's position first). Returns NENT.
int card_entries(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, const CaseTable& table, int c,
                 Row<std::int32_t, kMaxEntries>& ICARD);

// The same from a list of P-loads of beams 1..NBEAM.
int card_entries(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, const BeamList& loads,
                 Row<std::int32_t, kMaxEntries>& ICARD);

// The entries of a case of a pier with two bearing lines: the deck's beams
// (the back line) with `loads` and the ahead line's beams at ahead_x
// (1..ahead_beams) with `ahead_loads`, in order of position, faces merged in
// as above. A beam of each line at one position is one entry, the sum of
// their loads, so that the cards put on the cap what both lines carry there.
// Returns NENT.
int two_line_entries(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, const BeamList& loads,
                     int ahead_beams, const BeamList& ahead_x, const BeamList& ahead_loads,
                     Row<std::int32_t, kMaxEntries>& ICARD);

// The beam of each entry of a case's cards, 0 for a column face: beams in
// order, faces merged in by position (a face at a beam's position first).
// Returns NENT. card_entries lays its entries out by it.
int entry_beams(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, Row<std::int32_t, kMaxEntries>& BEAM);

// A card entry is an I6 field: six columns hold -99999 to 999999
// thousandths. A larger entry prints as asterisks, which the pier-analysis
// program cannot read.
inline constexpr std::int32_t kSmallestCardEntry = -99999;
inline constexpr std::int32_t kLargestCardEntry = 999999;
bool fits_card_field(std::int32_t entry);

// Whether any entry of the case's cards does not fit its field.
bool card_overflow(const CaseRecord& kept);

// An entry that does not fit: its case, its beam and its true value. An
// entry of a case of a pier with two bearing lines may hold a beam of each:
// it is named by its place on the card, `entry`, and `beam` is 0.
struct CardEntryAt {
  int case_number = 0;
  int beam = 0;
  std::int32_t value = 0;
  int entry = 0;
};

// The kept entries of every case that do not fit their fields, in the order
// of the cards: the first ones into `first`, as many as it holds. Returns
// how many there are in all.
int overflowing_entries(const Deck& deck, const CaseTable& table, std::span<CardEntryAt> first);

// The same for cases numbered on from first_number (the further cases).
int overflowing_entries(const Deck& deck, std::span<const CaseRecord> cases, int first_number,
                        std::span<CardEntryAt> first);

// Fills the card entries of every case in the table, once for all writers.
void keep_card_entries(const Deck& deck, CaseTable& table);

}  // namespace pierlive
