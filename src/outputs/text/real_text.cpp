// Most reals of a run are short decimals: whole loads and positions, and
// fractions such as 0.4375 that the lever rule makes of spacings and wheel
// lines in whole or half units. Their shortest text is known without the
// general search: a float x that is exactly n / 10^k for k of 4 or less has
// no shorter decimal that reads back to it while |x| is below 10^4 (another
// decimal lies at least 10^-4 away, more than half a float's spacing there),
// and at 10^-3 and above the fixed form is never longer than the exponent
// form. Everything else goes through records::shortest_chars
// (std::to_chars).
#include "outputs/text/real_text.hpp"

#include "outputs/text/page_numbers.hpp"
#include "records/number_chars.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace pierlive {
namespace {

// n / 10^k in fixed form, trailing zeros of the fraction dropped.
char* write_scaled(char* at, std::int64_t n, int k) {
  if (n < 0) {
    *at++ = '-';
    n = -n;
  }
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  int length = static_cast<int>(end - digits);
  while (k > 0 && digits[length - 1] == '0') {
    --length;
    --k;
  }
  const int whole = length - k;
  if (whole <= 0) {
    *at++ = '0';
    *at++ = '.';
    for (int z = whole; z < 0; ++z) *at++ = '0';
    return std::copy(digits, digits + length, at);
  }
  at = std::copy(digits, digits + whole, at);
  if (k > 0) {
    *at++ = '.';
    at = std::copy(digits + whole, digits + length, at);
  }
  return at;
}

}  // namespace

char* write_real(char* first, float x) {
  if (x == 0.0f) {
    *first = '0';
    return first + 1;
  }
  const double magnitude = std::fabs(static_cast<double>(x));
  if (magnitude >= 1e-3 && magnitude < 1e4) {
    // x times 10^k is exact in double (24 + 14 bits), so an integer product
    // means x is exactly that many 10^-k.
    double scaled = x;
    for (int k = 0; k <= 4; ++k, scaled *= 10.0) {
      if (scaled == std::trunc(scaled)) return write_scaled(first, static_cast<std::int64_t>(scaled), k);
    }
  }
  return records::shortest_chars(first, first + kRealTextRoom, x).ptr;
}

void append_real(std::string& out, float x, std::string_view not_finite) {
  if (!std::isfinite(x)) {
    out.append(not_finite);
    return;
  }
  char text[kRealTextRoom];
  out.append(text, static_cast<std::size_t>(write_real(text, x) - text));
}

void append_length(std::string& out, float x, std::string_view not_finite) {
  if (!std::isfinite(x)) {
    out.append(not_finite);
    return;
  }
  out.append(length_text(x).view());
}

void append_int(std::string& out, long long n) {
  char text[24];
  auto [end, ec] = std::to_chars(text, text + sizeof text, n);
  out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace pierlive
