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

// Whole part by truncation toward zero. A value beyond the 32-bit range is
// held at the nearest end of the range, so that a deck of absurd size meets
// the same limits as a merely large one; not-a-number has no whole part, 0.
constexpr std::int32_t whole_part(float x) {
  if (x != x) return 0;
  if (x >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (x < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

}  // namespace pierlive
