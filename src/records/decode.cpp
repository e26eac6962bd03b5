// Input decoding of card fields. A real is assembled as decimal digits and a
// power of ten and converted once by std::from_chars, which gives the nearest
// single-precision value without a detour through double.
#include "records/decode.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "records/number_chars.hpp"

namespace pierlive::records {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool decode_int(std::string_view field, std::int32_t& value) {
  bool negative = false;
  bool seen_sign = false;
  bool seen_digit = false;
  std::int64_t v = 0;
  for (char c : field) {
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !seen_sign && !seen_digit) {
      seen_sign = true;
      negative = c == '-';
    } else if (is_digit(c)) {
      seen_digit = true;
      v = v * 10 + (c - '0');
      if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
    } else {
      return false;
    }
  }
  // A sign alone is no number; only an all-blank field reads 0.
  if (seen_sign && !seen_digit) return false;
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) {
    return false;
  }
  value = static_cast<std::int32_t>(v);
  return true;
}

bool decode_real(std::string_view field, int decimals, float& value) {
  // Mantissa digits without leading zeros, then "e" and the power of ten.
  char number[1100];
  int n = 0;
  bool negative = false;
  bool seen_sign = false;
  bool seen_point = false;
  bool seen_digit = false;
  int after_point = 0;
  std::size_t k = 0;
  for (; k < field.size(); ++k) {
    char c = field[k];
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !seen_sign && !seen_digit && !seen_point) {
      seen_sign = true;
      negative = c == '-';
    } else if (is_digit(c)) {
      seen_digit = true;
      if (seen_point) ++after_point;
      if (n > 0 || c != '0') number[n++] = c;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      break;
    } else {
      return false;
    }
  }

  long exponent = 0;
  const bool has_exponent = k < field.size();
  if (has_exponent) {
    ++k;  // the exponent letter
    bool exp_negative = false;
    bool exp_sign = false;
    bool exp_digit = false;
    for (; k < field.size(); ++k) {
      char c = field[k];
      if (c == ' ') continue;
      if ((c == '+' || c == '-') && !exp_sign && !exp_digit) {
        exp_sign = true;
        exp_negative = c == '-';
      } else if (is_digit(c)) {
        exp_digit = true;
        if (exponent < 1000000) exponent = exponent * 10 + (c - '0');
      } else {
        return false;
      }
    }
    // The letter must be followed by an integer: "2.E" is a mistyped
    // field, not 2.0.
    if (!exp_digit) return false;
    if (exp_negative) exponent = -exponent;
  }
  // A sign, a point or an exponent needs digits before it: "-", "." and
  // "E5" are not numbers.
  if (!seen_digit && (seen_sign || seen_point || has_exponent)) return false;

  if (n == 0) {  // no significant digit: zero, whatever the exponent
    value = 0.0f;
    return true;
  }
  // Without a point the digits carry d implied decimals; with one, the point
  // fixes the value and d is not used.
  long power = exponent - (seen_point ? after_point : decimals);
  const int digits = n;
  number[n++] = 'e';
  auto exp_end = std::to_chars(number + n, number + sizeof number, power);
  n = static_cast<int>(exp_end.ptr - number);

  float v = 0.0f;
  auto result = number_from_chars(number, number + n, v);
  if (result.ec == std::errc::result_out_of_range) {
    // Magnitude of the leading digit decides between too large and too small.
    if (digits + power > 0) return false;
    v = 0.0f;
  } else if (result.ec != std::errc{}) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

bool decode_number(std::string_view text, double& value) {
  // The form first, character by character: [sign] digits [. digits]
  // [letter [sign] digits], at least one digit before the exponent.
  std::size_t k = 0;
  auto digits = [&] {
    const std::size_t from = k;
    while (k < text.size() && is_digit(text[k])) ++k;
    return k - from;
  };
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  const std::size_t sign_end = k;
  std::size_t mantissa = digits();
  if (k < text.size() && text[k] == '.') {
    ++k;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  std::string plain(text.substr(sign_end, k - sign_end));  // from_chars takes neither '+' nor 'D'
  if (k < text.size() && (text[k] == 'E' || text[k] == 'e' || text[k] == 'D' || text[k] == 'd')) {
    ++k;
    plain += 'e';
    const std::size_t exp_from = k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (digits() == 0) return false;
    plain += text.substr(exp_from, k - exp_from);
  }
  if (k != text.size()) return false;

  double v = 0;
  const auto [end, ec] = number_from_chars(plain.data(), plain.data() + plain.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // strtod says which way the range was left: HUGE_VAL or (nearly) 0.
    v = std::strtod(plain.c_str(), nullptr);
  } else if (ec != std::errc{} || end != plain.data() + plain.size()) {
    return false;
  }
  value = text[0] == '-' ? -v : v;
  return true;
}

void decode_text(std::string_view field, char* text, int length) {
  int width = static_cast<int>(field.size());
  if (width >= length) {
    std::memcpy(text, field.data() + (width - length), static_cast<std::size_t>(length));
  } else {
    if (width > 0) std::memcpy(text, field.data(), static_cast<std::size_t>(width));
    std::memset(text + width, ' ', static_cast<std::size_t>(length - width));
  }
}

}  // namespace pierlive::records
