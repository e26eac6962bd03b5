// Load cards for the pier-analysis program: per case the case number, the
// truck count and one integer load per beam in thousandths, with a zero
// entry at each face of each pier column, placed among the beams by position.
#pragma once

#include <cstdint>

#include "cases/case_model.hpp"
#include "records/connection.hpp"
#include "run/deck.hpp"

namespace pierlive {

inline constexpr int kMaxEntries = kMaxBeams + 2 * kMaxColumns;

// Column faces on the square cross-section: FACE(2k-1) and FACE(2k) the left
// and right face of column k. Returns the skew factor SKFAC = sin(ANGC).
float column_faces(const Deck& deck, Row<float, 2 * kMaxColumns>& FACE);

// The entries of case `c`: beams in order, zero entries for faces merged in
// by position (a face at a beam's position first). Returns NENT.
int card_entries(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, const CaseTable& table, int c,
                 Row<std::int32_t, kMaxEntries>& ICARD);

// The heading and cards 61, 62 and 63 of every case.
void write_pier_cards(records::Connections& out, const CaseTable& table, const Deck& deck);

}  // namespace pierlive
