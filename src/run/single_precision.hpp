// The program's arithmetic. Lengths, forces, fractions and loads are single
// precision: a formula is worked in double precision and its result stored
// as the nearest float, and a whole part is taken of a stored float by
// truncation toward zero.
#pragma once

#include <cstdint>
#include <limits>

namespace pierlive {

// The nearest single-precision value of a formula worked in double.
constexpr float single(double x) { return static_cast<float>(x); }

// Whole part by truncation toward zero. A value beyond the 32-bit range (or
// not a number) gives the most negative integer, as the processor's own
// conversion does; such a value then fails every range test downstream.
constexpr std::int32_t whole_part(float x) {
  if (x >= -2147483648.0f && x < 2147483648.0f) return static_cast<std::int32_t>(x);
  return std::numeric_limits<std::int32_t>::min();
}

}  // namespace pierlive
