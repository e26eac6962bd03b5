// Record operations: WRITEF builds records from a layout and items and sends
// them to a connection; READF reads records and decodes their fields into
// items; WRITEL writes one list-directed line on standard output. Every
// character the program reads or writes goes through these.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "records/connection.hpp"
#include "records/layout.hpp"
#include "records/severe.hpp"

namespace pierlive::records {

// A value a write consumes.
struct OutItem {
  enum class Kind : std::uint8_t { Int, Real, Text };
  Kind kind;
  std::int32_t i = 0;
  float f = 0.0f;
  std::string_view text;

  constexpr OutItem() : kind(Kind::Text) {}
  constexpr OutItem(std::int32_t v) : kind(Kind::Int), i(v) {}
  constexpr OutItem(float v) : kind(Kind::Real), f(v) {}
  constexpr OutItem(std::string_view v) : kind(Kind::Text), text(v) {}
  constexpr OutItem(const char* v) : kind(Kind::Text), text(v) {}
  OutItem(const std::string& v) : kind(Kind::Text), text(v) {}
  template <std::size_t N>
  constexpr OutItem(const std::array<char, N>& v) : kind(Kind::Text), text(v.data(), N) {}
};

// A place a read fills.
struct InItem {
  enum class Kind : std::uint8_t { Int, Real, Text };
  Kind kind;
  std::int32_t* i = nullptr;
  float* f = nullptr;
  char* text = nullptr;
  int length = 0;

  constexpr InItem() : kind(Kind::Text) {}
  constexpr InItem(std::int32_t& v) : kind(Kind::Int), i(&v) {}
  constexpr InItem(float& v) : kind(Kind::Real), f(&v) {}
  constexpr InItem(char* v, int n) : kind(Kind::Text), text(v), length(n) {}
  template <std::size_t N>
  constexpr InItem(std::array<char, N>& v) : kind(Kind::Text), text(v.data()), length(static_cast<int>(N)) {}
};

// WRITEF on the console (Unit::Console) or the report (Unit::Output).
void writef(Connections& c, Unit unit, const Layout& layout, std::span<const OutItem> items);
inline void writef(Connections& c, Unit unit, const Layout& layout, std::initializer_list<OutItem> items = {}) {
  writef(c, unit, layout, std::span<const OutItem>(items.begin(), items.size()));
}

// READF on the console, standard input or the deck. Returns false at the end
// of the input when the caller allows it; otherwise the end is an error.
bool readf(Connections& c, Unit unit, const Layout& layout, std::span<const InItem> items, bool end_allowed);
inline bool readf(Connections& c, Unit unit, const Layout& layout, std::initializer_list<InItem> items,
                  bool end_allowed = false) {
  return readf(c, unit, layout, std::span<const InItem>(items.begin(), items.size()), end_allowed);
}

// The same, and seen[k] (where `seen` reaches) receives the columns and the
// characters of the field that filled items[k], as the card held them: a
// caller can tell how a number was written, not only what it read.
bool readf(Connections& c, Unit unit, const Layout& layout, std::span<const InItem> items, bool end_allowed,
           std::span<FieldAt> seen);

// WRITEL: a blank, the texts one behind the other, the line end.
void writel(Connections& c, std::initializer_list<std::string_view> texts);

// The records a layout makes of the items, each followed by a line feed:
// for texts that go somewhere besides a connection, such as standard error.
std::string edit_records(const Layout& layout, std::span<const OutItem> items);

// The columns (from 1) of the `item`-th data field (from 0) of a layout's
// first record, as a card without commas holds them. False when the layout
// has no such field of a fixed width.
bool field_columns(const Layout& layout, int item, int& first, int& last);

// The records decoded from `text`, one line each, as READF would on a file.
// Returns false when a field does not decode; for tests and fuzzing.
bool decode_records(std::string_view text, const Layout& layout, std::span<const InItem> items);

}  // namespace pierlive::records
