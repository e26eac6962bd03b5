// Number editing and reading through the C++ library where it can, and the
// portable form built on {fmt}, strtod and strtof where it cannot.
#include "records/number_chars.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

namespace pierlive::records {
namespace portable {
namespace {

std::to_chars_result copy_out(char* first, char* last, const char* text, std::size_t length) {
  if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
  return {std::copy(text, text + length, first), std::errc{}};
}

// inf, -inf, nan, -nan, as the library writes them; false for a finite v.
template <class T>
bool special(T v, char*& at) {
  if (std::isfinite(v)) return false;
  if (std::signbit(v)) *at++ = '-';
  at = std::copy_n(std::isnan(v) ? "nan" : "inf", 3, at);
  return true;
}

// The shortest decimal of v, as {fmt} finds it: its significant digits with
// neither leading nor trailing zeros, and the power of ten of the first, so
// that v = d1.d2d3... x 10^exponent. {fmt} writes it either way ("1.5e-07",
// "0.0001", "100000"); both are read back into digits and exponent here.
struct Decimal {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

Decimal decimal_of(const char* text, const char* end) {
  Decimal d;
  int point = -1;    // digits read before the point
  int seen = 0;      // digits read, zeros included
  int first = -1;    // index among them of the first nonzero digit
  const char* p = text;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      point = seen;
      continue;
    }
    if (*p != '0' && first < 0) first = seen;
    if (first >= 0) d.digits[d.count++] = *p;
    ++seen;
  }
  if (point < 0) point = seen;
  int exponent = 0;
  if (p < end) exponent = std::atoi(std::string(p + 1, end).c_str());
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  d.exponent = point - first - 1 + exponent;
  return d;
}

template <class T>
std::to_chars_result shortest(char* first, char* last, T v) {
  char text[400];
  char* at = text;
  if (special(v, at)) return copy_out(first, last, text, static_cast<std::size_t>(at - text));
  if (std::signbit(v)) *at++ = '-';
  if (v == 0) {
    *at++ = '0';
    return copy_out(first, last, text, static_cast<std::size_t>(at - text));
  }
  char found[64];
  const char* found_end = fmt::format_to(found, FMT_COMPILE("{}"), std::fabs(v));
  const Decimal d = decimal_of(found, found_end);
  const int n = d.count;
  const int e = d.exponent;
  // Characters of each form, sign apart: fixed is the digits with a point
  // where it falls, zeros added before or after; the exponent form is one
  // digit, the point and the rest, 'e', the sign and at least two digits.
  const int fixed_length = e >= 0 ? (n - 1 <= e ? e + 1 : n + 1) : n + 1 - e;
  const int magnitude = e < 0 ? -e : e;
  const int exponent_digits = magnitude >= 100 ? 3 : 2;
  const int exponent_length = n + (n > 1 ? 1 : 0) + 2 + exponent_digits;
  if (exponent_length < fixed_length) {
    *at++ = d.digits[0];
    if (n > 1) {
      *at++ = '.';
      at = std::copy(d.digits + 1, d.digits + n, at);
    }
    at = fmt::format_to(at, FMT_COMPILE("e{}{:02}"), e < 0 ? '-' : '+', magnitude);
  } else if (e >= n - 1) {
    // A whole number: its exact value, as the library writes it.
    at = fmt::format_to(at, FMT_COMPILE("{:.0f}"), std::fabs(v));
  } else if (e >= 0) {
    at = std::copy(d.digits, d.digits + e + 1, at);
    *at++ = '.';
    at = std::copy(d.digits + e + 1, d.digits + n, at);
  } else {
    *at++ = '0';
    *at++ = '.';
    at = std::fill_n(at, -e - 1, '0');
    at = std::copy(d.digits, d.digits + n, at);
  }
  return copy_out(first, last, text, static_cast<std::size_t>(at - text));
}

bool letter_is(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

bool starts_with_word(const char* p, const char* last, const char* word) {
  const std::size_t n = std::strlen(word);
  if (static_cast<std::size_t>(last - p) < n) return false;
  for (std::size_t k = 0; k < n; ++k) {
    if (!letter_is(p[k], word[k])) return false;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The end of the longest prefix in the form std::from_chars reads, or first
// when there is none.
const char* number_end(const char* first, const char* last) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  if (starts_with_word(p, last, "infinity")) return p + 8;
  if (starts_with_word(p, last, "inf")) return p + 3;
  if (starts_with_word(p, last, "nan")) {
    p += 3;
    // nan(n-char-sequence): letters, digits and underscores in parentheses.
    if (p < last && *p == '(') {
      const char* q = p + 1;
      while (q < last && (is_digit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q < last && *q == ')') return q + 1;
    }
    return p;
  }
  const char* digits_from = p;
  while (p < last && is_digit(*p)) ++p;
  bool any = p > digits_from;
  if (p < last && *p == '.') {
    const char* after = ++p;
    while (p < last && is_digit(*p)) ++p;
    any = any || p > after;
  }
  if (!any) return first;
  if (p < last && letter_is(*p, 'e')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    const char* exp_from = q;
    while (q < last && is_digit(*q)) ++q;
    if (q > exp_from) p = q;
  }
  return p;
}

template <class T>
std::from_chars_result read(const char* first, const char* last, T& v) {
  const char* end = number_end(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  // strtod and strtof read a terminated text: a copy, on the stack when short.
  const auto length = static_cast<std::size_t>(end - first);
  char short_text[64];
  std::string long_text;
  const char* text = short_text;
  if (length < sizeof short_text) {
    std::memcpy(short_text, first, length);
    short_text[length] = '\0';
  } else {
    long_text.assign(first, end);
    text = long_text.c_str();
  }
  errno = 0;
  T value;
  if constexpr (std::is_same_v<T, float>) {
    value = std::strtof(text, nullptr);
  } else {
    value = std::strtod(text, nullptr);
  }
  // strtod says ERANGE for a result too large and for one below the normal
  // range; only the infinite and the zero ones are out of range here.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return {end, std::errc::result_out_of_range};
  v = value;
  return {end, std::errc{}};
}

}  // namespace

std::to_chars_result shortest_chars(char* first, char* last, double v) { return shortest(first, last, v); }
std::to_chars_result shortest_chars(char* first, char* last, float v) { return shortest(first, last, v); }

std::to_chars_result fixed_chars(char* first, char* last, double v, int decimals) {
  char text[400];
  char* at = text;
  if (special(v, at)) return copy_out(first, last, text, static_cast<std::size_t>(at - text));
  fmt::memory_buffer digits;
  fmt::format_to(std::back_inserter(digits), FMT_COMPILE("{:.{}f}"), v, decimals);
  return copy_out(first, last, digits.data(), digits.size());
}

std::from_chars_result number_from_chars(const char* first, const char* last, double& v) {
  return read(first, last, v);
}
std::from_chars_result number_from_chars(const char* first, const char* last, float& v) {
  return read(first, last, v);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::to_chars_result shortest_chars(char* first, char* last, double v) { return std::to_chars(first, last, v); }
std::to_chars_result shortest_chars(char* first, char* last, float v) { return std::to_chars(first, last, v); }
std::to_chars_result fixed_chars(char* first, char* last, double v, int decimals) {
  return std::to_chars(first, last, v, std::chars_format::fixed, decimals);
}
std::from_chars_result number_from_chars(const char* first, const char* last, double& v) {
  return std::from_chars(first, last, v);
}
std::from_chars_result number_from_chars(const char* first, const char* last, float& v) {
  return std::from_chars(first, last, v);
}

#else

std::to_chars_result shortest_chars(char* first, char* last, double v) {
  return portable::shortest_chars(first, last, v);
}
std::to_chars_result shortest_chars(char* first, char* last, float v) {
  return portable::shortest_chars(first, last, v);
}
std::to_chars_result fixed_chars(char* first, char* last, double v, int decimals) {
  return portable::fixed_chars(first, last, v, decimals);
}
std::from_chars_result number_from_chars(const char* first, const char* last, double& v) {
  return portable::number_from_chars(first, last, v);
}
std::from_chars_result number_from_chars(const char* first, const char* last, float& v) {
  return portable::number_from_chars(first, last, v);
}

#endif

std::string shortest_text(double v) {
  char buffer[32];
  return {buffer, shortest_chars(buffer, buffer + sizeof buffer, v).ptr};
}

}  // namespace pierlive::records
