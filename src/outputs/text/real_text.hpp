// Reals in the data files: the single-precision value the report prints
// from, written as the shortest decimal that reads back to the same float
// (24, 0.5, 1.5625; never 0.10000000149011612), exactly as std::to_chars
// writes it, except that a zero is 0 whatever its sign; and positions in
// the tables, to 3 decimals at most.
#pragma once

#include <string>
#include <string_view>

namespace pierlive {

// Room that write_real needs at most.
inline constexpr int kRealTextRoom = 32;

// Writes the shortest round-trip text of a finite `x` at `first`, which has
// kRealTextRoom characters of room; returns the end of the text.
char* write_real(char* first, float x);

// Appends the shortest round-trip text of `x`; a value that is not finite
// has no such text and appends `not_finite`.
void append_real(std::string& out, float x, std::string_view not_finite);

// Appends a position or length with at most 3 decimals, as length_text
// writes it (outputs/text/page_numbers.hpp): "10.526", "2.5", "40"; a value
// that is not finite appends `not_finite`.
void append_length(std::string& out, float x, std::string_view not_finite);

void append_int(std::string& out, long long n);

}  // namespace pierlive
