// The plausibility warnings of a run: values that the program accepts but
// that are unlikely to be what the engineer meant (a deck or an option
// value out of the usual range, with the fields whose implied decimals made
// it so; cases whose loads the report's lever rule understates). They are
// formed once and handed to every writer (standard error, the JSON's
// `warnings`, the page); they never change the report or the exit status.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace pierlive {

// More than a run can raise: 4 about the deck's geometry, the cases that
// lose wheel lines and 2 about the options, with room to spare.
inline constexpr int kMaxWarnings = 48;

// The length fields of a deck: WIDTH, X1, X2, DISTANCE, COLWID, a spacing
// per beam and a position per column.
inline constexpr int kMaxLengthFields = 30;

struct RunWarnings {
  std::int32_t count = 0;
  std::array<std::string, kMaxWarnings> text{};  // each one sentence, without "pierlive: warning: "

  // Adds `line` unless it is already there (each warning once) or the list
  // is full.
  void add(std::string line);
  std::span<const std::string> all() const { return {text.data(), static_cast<std::size_t>(count)}; }
  bool empty() const { return count == 0; }
};

// The length fields of a deck written without a decimal point, so that the
// field's implied decimals gave their values (the card format's normal use:
// "40000" in WIDTH's F6.3 field is 40.000 ft). No doubt by itself, each is a
// note kept to explain a doubt about the values it changed.
struct ImpliedField {
  std::string field;  // "WIDTH", "D(3)", "XCOL(2)"
  std::string note;   // "WIDTH: 40 read as 0.040; write 40.0 for 40 ft"
};
struct ImpliedFields {
  std::int32_t count = 0;
  std::array<ImpliedField, kMaxLengthFields> at{};

  void add(ImpliedField field);
  // The notes of those of `fields` read with implied decimals, in the
  // order they were read, joined by "; "; empty when there are none.
  std::string notes_of(std::span<const std::string> fields) const;
};

// The warnings as lines for standard error, each "pierlive: warning: TEXT"
// and a line end, as the program's other warnings read.
std::string warning_lines(const RunWarnings& warnings);

}  // namespace pierlive
