// The pier columns on the square cross-section and the entries of the
// pier-program cards. Column spacings are given along the skewed pier line;
// the skew factor (the cosine of the skew angle) brings them onto the square
// cross-section on which the beam spacings are measured.
#include "model/pier_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/single_precision.hpp"

namespace pierlive {

namespace {

constexpr double kDegreesPerRadian = 57.29578;


}  // namespace

std::int32_t card_thousandths(float load) { return whole_part(single(static_cast<double>(load) * 1000.0)); }

PierColumns place_columns(const Deck& deck) {
  PierColumns pier;
  const float SKFAC = std::sin(single(static_cast<double>(deck.ANGC) / kDegreesPerRadian));
  pier.skew_factor = SKFAC;
  const int NCOL = std::min(deck.NCOL, kMaxColumns);
  // Each spacing along the pier, times the skew factor, is the spacing on
  // the square section; the centres are their running sums.
  float sum = 0.0f;
  for (int k = 1; k <= NCOL; ++k) {
    sum = single(static_cast<double>(sum) + single(static_cast<double>(SKFAC) * deck.XCOL(k)));
    pier.centres(k) = sum;
  }
  const float half = single(static_cast<double>(SKFAC) * deck.COLWID * 0.5);
  for (int k = 1; k <= NCOL; ++k) {
    pier.faces(2 * k - 1) = single(static_cast<double>(pier.centres(k)) - half);
    pier.faces(2 * k) = single(static_cast<double>(pier.centres(k)) + half);
  }
  return pier;
}

float column_faces(const Deck& deck, Row<float, 2 * kMaxColumns>& FACE) {
  PierColumns pier = place_columns(deck);
  FACE = pier.faces;
  return pier.skew_factor;
}

int card_entries(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, const CaseTable& table, int c,
                 Row<std::int32_t, kMaxEntries>& ICARD) {
  BeamList loads;
  for (int j = 1; j <= std::min(deck.NBEAM, kMaxBeams); ++j) loads(j) = table.PCASE(j, c);
  return card_entries(deck, FACE, loads, ICARD);
}

int entry_beams(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, Row<std::int32_t, kMaxEntries>& BEAM) {
  const int NBEAM = std::min(deck.NBEAM, kMaxBeams);
  const int NCOL = std::min(deck.NCOL, kMaxColumns);
  BEAM.clear();
  if (NCOL <= 0) {
    for (int n = 1; n <= NBEAM; ++n) BEAM(n) = n;
    return NBEAM;
  }
  const int NENT = NBEAM + 2 * NCOL;
  int f = 1;
  float s = 0.0f;
  int n = 1;
  for (int j = 1; j <= NBEAM; ++j) {
    s = single(static_cast<double>(s) + deck.D(j));  // position of beam j
    while (f <= 2 * NCOL && !(FACE(f) > s)) {
      BEAM(n) = 0;  // a face at or left of the beam comes first
      ++f;
      ++n;
    }
    BEAM(n) = j;
    ++n;
  }
  // Faces right of the last beam keep their zero entries at the end.
  return NENT;
}

int card_entries(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, const BeamList& loads,
                 Row<std::int32_t, kMaxEntries>& ICARD) {
  Row<std::int32_t, kMaxEntries> BEAM;
  const int NENT = entry_beams(deck, FACE, BEAM);
  ICARD.clear();
  for (int n = 1; n <= NENT; ++n) ICARD(n) = BEAM(n) == 0 ? 0 : card_thousandths(loads(BEAM(n)));
  return NENT;
}

int two_line_entries(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, const BeamList& loads,
                     int ahead_beams, const BeamList& ahead_x, const BeamList& ahead_loads,
                     Row<std::int32_t, kMaxEntries>& ICARD) {
  const int NBEAM = std::clamp(deck.NBEAM, 0, kMaxBeams);
  const int NAHEAD = std::clamp(ahead_beams, 0, kMaxBeams);
  const int NCOL = std::clamp(deck.NCOL, 0, kMaxColumns);
  ICARD.clear();
  int n = 0, f = 1, j = 1, k = 1;
  float s = NBEAM > 0 ? deck.D(1) : 0.0f;  // position of back beam j
  while (j <= NBEAM || k <= NAHEAD) {
    // The next position of either line; both when they coincide.
    const bool back = j <= NBEAM && (k > NAHEAD || !(ahead_x(k) < s));
    const bool ahead = k <= NAHEAD && (j > NBEAM || !(s < ahead_x(k)));
    const float at = back ? s : ahead_x(k);
    while (f <= 2 * NCOL && !(FACE(f) > at)) {
      ICARD(++n) = 0;  // a face at or left of the position comes first
      ++f;
    }
    double load = 0;
    if (back) load += loads(j);
    if (ahead) load += ahead_loads(k);
    ICARD(++n) = card_thousandths(single(load));
    if (back && ++j <= NBEAM) s = single(static_cast<double>(s) + deck.D(j));
    if (ahead) ++k;
  }
  // Faces right of the last beam keep their zero entries at the end.
  while (f <= 2 * NCOL) {
    ICARD(++n) = 0;
    ++f;
  }
  return n;
}

bool fits_card_field(std::int32_t entry) { return entry >= kSmallestCardEntry && entry <= kLargestCardEntry; }

bool card_overflow(const CaseRecord& kept) {
  for (int n = 1; n <= kept.entries; ++n) {
    if (!fits_card_field(kept.card(n))) return true;
  }
  return false;
}

int overflowing_entries(const Deck& deck, std::span<const CaseRecord> cases, int first_number,
                        std::span<CardEntryAt> first) {
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(deck, FACE);
  Row<std::int32_t, kMaxEntries> BEAM;
  entry_beams(deck, FACE, BEAM);
  int count = 0;
  int c = first_number;
  for (const CaseRecord& kept : cases) {
    for (int n = 1; n <= kept.entries; ++n) {
      if (fits_card_field(kept.card(n))) continue;
      if (static_cast<std::size_t>(count) < first.size()) {
        first[static_cast<std::size_t>(count)] =
            kept.ahead_beams > 0 ? CardEntryAt{c, 0, kept.card(n), n} : CardEntryAt{c, BEAM(n), kept.card(n), 0};
      }
      ++count;
    }
    ++c;
  }
  return count;
}

int overflowing_entries(const Deck& deck, const CaseTable& table, std::span<CardEntryAt> first) {
  const auto cases = std::span<const CaseRecord>(table.cases.v.data(),
                                                 static_cast<std::size_t>(std::clamp(table.NCASE, 0, kMaxCases)));
  return overflowing_entries(deck, cases, 1, first);
}

void keep_card_entries(const Deck& deck, CaseTable& table) {
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(deck, FACE);
  for (int c = 1; c <= table.NCASE; ++c) {
    CaseRecord& kept = table.cases(c);
    kept.entries = card_entries(deck, FACE, table, c, kept.card);
  }
}

}  // namespace pierlive
