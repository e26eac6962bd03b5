// The fixed form is made by hand: a float times 10^k for k of 4 or less is
// exact in double (24 + 14 bits), so rounding that product to an integer is
// the exact decimal rounding that fmt and printf make, without their
// general search. Values of 10^9 and more, and what is not finite, go to fmt.
#include "outputs/text/page_numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/compile.h>
#include <fmt/format.h>

namespace pierlive {
namespace {

constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000};

NumberText fmt_text(float x, int decimals) {
  NumberText t;
  const auto written = decimals < 0 ? fmt::format_to_n(t.chars.data(), t.chars.size(), FMT_COMPILE("{}"), x)
                                    : fmt::format_to_n(t.chars.data(), t.chars.size(), "{:.{}f}", x, decimals);
  t.size = std::min(written.size, t.chars.size());
  return t;
}

}  // namespace

char* write_tenths(char* to, double v) {
  long long tenths = std::isfinite(v) ? static_cast<long long>(std::clamp(v, -1e12, 1e12) * 10 + (v < 0 ? -0.5 : 0.5)) : 0;
  if (tenths < 0) *to++ = '-', tenths = -tenths;
  to = std::to_chars(to, to + 13, tenths / 10).ptr;
  if (tenths % 10 != 0) *to++ = '.', *to++ = static_cast<char>('0' + tenths % 10);
  return to;
}

NumberText tenths_text(double v) {
  NumberText t;
  t.size = static_cast<std::size_t>(write_tenths(t.chars.data(), v) - t.chars.data());
  return t;
}

NumberText fixed_text(float x, int decimals) {
  const double magnitude = std::fabs(static_cast<double>(x));
  if (!std::isfinite(x) || magnitude >= 1e9 || decimals < 0 || decimals > 4) return fmt_text(x, decimals);
  const double scaled = magnitude * kPowersOfTen[decimals];
  const double whole = std::floor(scaled);
  const double rest = scaled - whole;
  auto count = static_cast<std::uint64_t>(whole);
  if (rest > 0.5 || (rest == 0.5 && count % 2 != 0)) ++count;

  // The digits of the rounded count, zeros put in front up to one digit
  // before the point.
  char digits[32];
  char* first = digits + 8;
  char* const last = std::to_chars(first, digits + sizeof digits, count).ptr;
  while (last - first < decimals + 1) *--first = '0';

  NumberText t;
  char* out = t.chars.data();
  if (std::signbit(x)) *out++ = '-';
  out = std::copy(first, last - decimals, out);
  if (decimals > 0) *out++ = '.', out = std::copy(last - decimals, last, out);
  t.size = static_cast<std::size_t>(out - t.chars.data());
  return t;
}

NumberText shortest_text(float x) { return fmt_text(x, -1); }

NumberText length_text(float x) {
  NumberText t = fixed_text(x, 3);
  const std::string_view text = t.view();
  if (!std::isfinite(x) || text.find('.') == std::string_view::npos) return t;
  while (t.size > 0 && t.chars[t.size - 1] == '0') --t.size;
  if (t.size > 0 && t.chars[t.size - 1] == '.') --t.size;
  if (t.view() == "-0") t.chars[0] = '0', t.size = 1;
  return t;
}

}  // namespace pierlive
