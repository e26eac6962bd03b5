// Output editing of Iw, Fw.d and Aw fields. fixed_chars (std::to_chars where
// the library has it) does the decimal conversion: it works from the exact
// binary value and rounds ties to even, which is the rounding the report has
// always shown.
#include "records/edit.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "records/number_chars.hpp"

namespace pierlive::records {
namespace {

void stars(char* out, int width) { std::memset(out, '*', static_cast<std::size_t>(width)); }

void right_justify(char* out, int width, const char* text, int length) {
  std::memset(out, ' ', static_cast<std::size_t>(width - length));
  if (length > 0) std::memcpy(out + (width - length), text, static_cast<std::size_t>(length));
}

}  // namespace

void edit_int(char* out, int width, std::int32_t value) {
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  int length = static_cast<int>(result.ptr - digits);
  if (length > width) return stars(out, width);
  right_justify(out, width, digits, length);
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// With up to 9 decimals the float times 10^d is exact in double (24 + 21
// significant bits), so rounding it to an integer in the default mode,
// nearest with ties to even, rounds the exact value as the field requires.
// Returns false when the value is too large for this path.
bool scaled_exactly(float value, int decimals, long long& scaled) {
  if (decimals > 9) return false;
  double product = static_cast<double>(value) * kPowersOfTen[decimals];
  if (!(std::fabs(product) < 9.0e18)) return false;
  scaled = std::llrint(product);
  return true;
}

}  // namespace

void edit_real(char* out, int width, int decimals, float value) {
  if (!std::isfinite(value)) return stars(out, width);
  long long scaled = 0;
  if (scaled_exactly(value, decimals, scaled)) {
    bool negative = scaled < 0;  // a value that rounds to zero has no sign
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(scaled)
                                            : static_cast<unsigned long long>(scaled);
    // Digits from the right: d decimals, the point, the integer part.
    char field[32];
    int n = static_cast<int>(sizeof field);
    for (int k = 0; k < decimals; ++k) {
      field[--n] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    }
    field[--n] = '.';
    bool zero_int = magnitude == 0;
    do {
      field[--n] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    int length = static_cast<int>(sizeof field) - n;
    int needed = length + (negative ? 1 : 0) - (zero_int ? 1 : 0);
    if (needed > width) return stars(out, width);
    if (zero_int && needed == width) {  // no room for the 0 before the point
      ++n;
      --length;
    }
    if (negative) {
      field[--n] = '-';
      ++length;
    }
    return right_justify(out, width, field + n, length);
  }
  // 39 integer digits at most for a float, the point and up to 999 decimals.
  char fixed[1100];
  auto result = fixed_chars(fixed, fixed + sizeof fixed, static_cast<double>(value), decimals);
  const char* p = fixed;
  const char* end = result.ptr;
  bool negative = *p == '-';
  if (negative) ++p;
  const char* point = static_cast<const char*>(std::memchr(p, '.', static_cast<std::size_t>(end - p)));
  const char* int_end = point != nullptr ? point : end;
  const char* frac = point != nullptr ? point + 1 : end;
  int int_len = static_cast<int>(int_end - p);
  int frac_len = static_cast<int>(end - frac);

  bool all_zero = true;
  for (const char* q = p; q < end; ++q) {
    if (*q >= '1' && *q <= '9') all_zero = false;
  }
  if (all_zero) negative = false;  // -0.000 is shown as 0.000
  bool zero_int = int_len == 1 && *p == '0';

  int needed = (negative ? 1 : 0) + (zero_int ? 0 : int_len) + 1 + frac_len;
  if (needed > width) return stars(out, width);
  bool lead_zero = zero_int && needed < width;
  if (lead_zero) ++needed;

  char field[1100];
  int n = 0;
  if (negative) field[n++] = '-';
  if (!zero_int || lead_zero) {
    std::memcpy(field + n, p, static_cast<std::size_t>(int_len));
    n += int_len;
  }
  field[n++] = '.';
  std::memcpy(field + n, frac, static_cast<std::size_t>(frac_len));
  n += frac_len;
  right_justify(out, width, field, n);
}

void edit_text(char* out, int width, std::string_view text) {
  int length = static_cast<int>(text.size());
  if (width >= length) {
    right_justify(out, width, text.data(), length);
  } else if (width > 0) {
    std::memcpy(out, text.data(), static_cast<std::size_t>(width));
  }
}

}  // namespace pierlive::records
