// The plausibility warnings of a run: values that the program accepts but
// that are unlikely to be what the engineer meant (a length read with the
// field's implied decimals, a deck or an option value out of the usual
// range, cases whose loads the report's lever rule understates). They are
// formed once and handed to every writer (standard error, the JSON's
// `warnings`, the page); they never change the report or the exit status.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace pierlive {

// More than a deck can raise: 30 length fields, 4 about its geometry, the
// cases that lose wheel lines and 2 about the options.
inline constexpr int kMaxWarnings = 48;

struct RunWarnings {
  std::int32_t count = 0;
  std::array<std::string, kMaxWarnings> text{};  // each one sentence, without "pierlive: warning: "

  // Adds `line` unless it is already there (each warning once) or the list
  // is full.
  void add(std::string line);
  std::span<const std::string> all() const { return {text.data(), static_cast<std::size_t>(count)}; }
  bool empty() const { return count == 0; }
};

// The warnings as lines for standard error, each "pierlive: warning: TEXT"
// and a line end, as the program's other warnings read.
std::string warning_lines(const RunWarnings& warnings);

}  // namespace pierlive
