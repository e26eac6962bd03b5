// The pier-program cards of the report: the heading, then cards 61, 62 and
// 63 of every case from the entries the case already holds.
#include "report/pier_cards.hpp"

#include <algorithm>
#include <array>

#include "records/record.hpp"

namespace pierlive {

using records::layout;
using records::OutItem;
using records::Unit;

namespace {

constexpr auto kHeading = layout("(/, /, /, /, '  FOR PIER PROGRAM INPUT', /, /)");
constexpr auto kCard61 = layout("(' 61LL', I2, I2, 12(I6))");
constexpr auto kCard62 = layout("(' 62', 6X, 12(I6))");
constexpr auto kCard63 = layout("(' 63', 6X, 12(I6))");

}  // namespace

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
  // Card 61: entries 1 to 12; card 62: 13 to 23; card 63: 24 on, at most
  // 12 to a card (a case of one bearing line has at most 30 entries, so one
  // card 63; a further case of a pier with two lines may need more).
  int n61 = std::min(NENT, 12);
  for (int m = 1; m <= n61; ++m) items[static_cast<std::size_t>(1 + m)] = ICARD(m);
  records::writef(out, Unit::Output, kCard61, std::span<const OutItem>(items.data(), static_cast<std::size_t>(2 + n61)));
  if (NENT >= 13) {
    int n62 = std::min(NENT, 23) - 12;
    for (int m = 1; m <= n62; ++m) items[static_cast<std::size_t>(m - 1)] = ICARD(12 + m);
    records::writef(out, Unit::Output, kCard62, std::span<const OutItem>(items.data(), static_cast<std::size_t>(n62)));
  }
  for (int first = 24; first <= std::min(NENT, kMaxEntries); first += 12) {
    const int n63 = std::min(std::min(NENT, kMaxEntries) - first + 1, 12);
    for (int m = 1; m <= n63; ++m) items[static_cast<std::size_t>(m - 1)] = ICARD(first - 1 + m);
    records::writef(out, Unit::Output, kCard63, std::span<const OutItem>(items.data(), static_cast<std::size_t>(n63)));
  }
}

}  // namespace pierlive
