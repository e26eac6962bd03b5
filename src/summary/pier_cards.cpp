// The pier-program cards. Column spacings are given along the skewed pier
// line; the skew factor (the cosine of the skew angle) brings them onto the
// square cross-section on which the beam spacings are measured.
#include "summary/pier_cards.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "records/record.hpp"
#include "run/single_precision.hpp"

namespace pierlive {

using records::layout;
using records::OutItem;
using records::Unit;

namespace {

constexpr auto kHeading = layout("(/, /, /, /, '  FOR PIER PROGRAM INPUT', /, /)");
constexpr auto kCard61 = layout("(' 61LL', I2, I2, 12(I6))");
constexpr auto kCard62 = layout("(' 62', 6X, 12(I6))");
constexpr auto kCard63 = layout("(' 63', 6X, 12(I6))");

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

int card_entries(const Deck& deck, const Row<float, 2 * kMaxColumns>& FACE, const BeamList& loads,
                 Row<std::int32_t, kMaxEntries>& ICARD) {
  const int NBEAM = std::min(deck.NBEAM, kMaxBeams);
  const int NCOL = std::min(deck.NCOL, kMaxColumns);
  ICARD.clear();
  if (NCOL <= 0) {
    for (int n = 1; n <= NBEAM; ++n) ICARD(n) = card_thousandths(loads(n));
    return NBEAM;
  }
  const int NENT = NBEAM + 2 * NCOL;
  int f = 1;
  float s = 0.0f;
  int n = 1;
  for (int j = 1; j <= NBEAM; ++j) {
    s = single(static_cast<double>(s) + deck.D(j));  // position of beam j
    while (f <= 2 * NCOL && !(FACE(f) > s)) {
      ICARD(n) = 0;  // a face at or left of the beam comes first
      ++f;
      ++n;
    }
    ICARD(n) = card_thousandths(loads(j));
    ++n;
  }
  // Faces right of the last beam keep their zero entries at the end.
  return NENT;
}

void keep_card_entries(const Deck& deck, CaseTable& table) {
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(deck, FACE);
  for (int c = 1; c <= table.NCASE; ++c) {
    CaseRecord& kept = table.cases(c);
    kept.entries = card_entries(deck, FACE, table, c, kept.card);
  }
}

void write_pier_cards(records::Connections& out, const CaseTable& table) {
  records::writef(out, Unit::Output, kHeading);
  write_card_lines(out, table);
}

void write_card_lines(records::Connections& out, const CaseTable& table) {
  for (int c = 1; c <= table.NCASE; ++c) {
    const CaseRecord& kept = table.cases(c);
    write_case_cards(out, c, table.NTRK(c), kept.entries, kept.card);
  }
}

void write_case_cards(records::Connections& out, int c, int trucks, int NENT,
                      const Row<std::int32_t, kMaxEntries>& ICARD) {
  std::array<OutItem, 2 + 12> items{};
  items[0] = c;
  items[1] = trucks;
  // Card 61: entries 1 to 12; card 62: 13 to 23; card 63: 24 on.
  int n61 = std::min(NENT, 12);
  for (int m = 1; m <= n61; ++m) items[static_cast<std::size_t>(1 + m)] = ICARD(m);
  records::writef(out, Unit::Output, kCard61, std::span<const OutItem>(items.data(), static_cast<std::size_t>(2 + n61)));
  if (NENT >= 13) {
    int n62 = std::min(NENT, 23) - 12;
    for (int m = 1; m <= n62; ++m) items[static_cast<std::size_t>(m - 1)] = ICARD(12 + m);
    records::writef(out, Unit::Output, kCard62, std::span<const OutItem>(items.data(), static_cast<std::size_t>(n62)));
  }
  if (NENT >= 24) {
    int n63 = NENT - 23;
    for (int m = 1; m <= n63; ++m) items[static_cast<std::size_t>(m - 1)] = ICARD(23 + m);
    records::writef(out, Unit::Output, kCard63, std::span<const OutItem>(items.data(), static_cast<std::size_t>(n63)));
  }
}

}  // namespace pierlive
