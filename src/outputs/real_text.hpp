// Reals in the data files: the single-precision value the report prints
// from, written as the shortest decimal that reads back to the same float
// (24, 0.5, 1.5625; never 0.10000000149011612).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace pierlive {

// Appends the shortest round-trip text of `x`; a value that is not finite
// has no such text and appends `not_finite`.
inline void append_real(std::string& out, float x, std::string_view not_finite) {
  if (!std::isfinite(x)) {
    out.append(not_finite);
    return;
  }
  char text[32];
  // Whole values (most loads and positions, every zero) need no search for
  // the shortest digits: their integer text is that decimal.
  if (x == static_cast<float>(static_cast<std::int32_t>(x)) && std::fabs(x) < 1e7f) {
    auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<std::int32_t>(x));
    out.append(text, static_cast<std::size_t>(end - text));
    return;
  }
  auto [end, ec] = std::to_chars(text, text + sizeof text, x);
  out.append(text, static_cast<std::size_t>(end - text));
}

inline void append_int(std::string& out, long long n) {
  char text[24];
  auto [end, ec] = std::to_chars(text, text + sizeof text, n);
  out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace pierlive
