// Tests of number editing and reading: the library's std::to_chars and
// std::from_chars against the portable form the WebAssembly build uses, on
// random floats and doubles and on the edge cases of reading.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "records/number_chars.hpp"

namespace pierlive::records {
namespace {

// Half a million of each kind: a million numbers in all. Random bit patterns
// reach every exponent, subnormals included; infinities and NaNs are left to
// the table of edge cases.
constexpr int kEach = 500000;

template <class T, class Bits>
T random_finite(std::mt19937_64& random) {
  while (true) {
    const T v = std::bit_cast<T>(static_cast<Bits>(random()));
    if (std::isfinite(v)) return v;
  }
}

std::string text(const char* first, std::to_chars_result r) {
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(first, static_cast<const char*>(r.ptr));
}

// Shortest text through both paths, then read back through both: the same
// characters, the same value, the whole text read.
template <class T, class Bits>
void compare_shortest_and_back(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  char a[64], b[64];
  int mismatches = 0;
  for (int k = 0; k < kEach && mismatches < 10; ++k) {
    const T v = random_finite<T, Bits>(random);
    const std::string library = text(a, std::to_chars(a, a + sizeof a, v));
    const std::string portable = text(b, portable::shortest_chars(b, b + sizeof b, v));
    if (library != portable) {
      ADD_FAILURE() << "shortest of " << library << ": portable " << portable;
      ++mismatches;
      continue;
    }
    T from_library = 0, from_portable = 0;
    const auto rl = std::from_chars(a, a + library.size(), from_library);
    const auto rp = portable::number_from_chars(a, a + library.size(), from_portable);
    if (rl.ec != rp.ec || rl.ptr != rp.ptr || std::bit_cast<Bits>(from_portable) != std::bit_cast<Bits>(v) ||
        std::bit_cast<Bits>(from_library) != std::bit_cast<Bits>(v)) {
      ADD_FAILURE() << "reading back " << library;
      ++mismatches;
    }
  }
}

TEST(NumberChars, ShortestAndReadBackAgreeOnRandomDoubles) { compare_shortest_and_back<double, std::uint64_t>(1); }

TEST(NumberChars, ShortestAndReadBackAgreeOnRandomFloats) { compare_shortest_and_back<float, std::uint32_t>(2); }

// Fixed form with 0 to 6 decimals, in turn. Random bit patterns would be
// nearly all huge or tiny; the magnitude is drawn instead from 2^-30 to 2^50
// around a random significand (in [0.5, 1), with its sign), which covers
// ties, carries into a new digit and values that round to zero; every other
// value is a float, as the report's values are.
TEST(NumberChars, FixedAgreesOnRandomFloatsAndDoubles) {
  std::mt19937_64 random(3);
  std::uniform_int_distribution<int> power(-30, 50);
  char a[160], b[160];
  int mismatches = 0;
  for (int k = 0; k < 2 * kEach && mismatches < 10; ++k) {
    int ignored = 0;
    const double significand = std::frexp(random_finite<double, std::uint64_t>(random), &ignored);
    double v = std::ldexp(significand, power(random));
    if (k % 2 == 1) v = static_cast<float>(v);
    const int decimals = k % 7;
    const std::string library = text(a, std::to_chars(a, a + sizeof a, v, std::chars_format::fixed, decimals));
    const std::string portable = text(b, portable::fixed_chars(b, b + sizeof b, v, decimals));
    if (library != portable) {
      ADD_FAILURE() << "fixed " << decimals << " of " << library << ": portable " << portable;
      ++mismatches;
    }
  }
}

TEST(NumberChars, EditsOfTheEdgesAgree) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double doubles[] = {0.0, -0.0, 1e5, 1e4, 123456789012345680000.0, 1e21, 1e22, 5e-324, 1.7976931348623157e308,
                            kInf, -kInf, std::numeric_limits<double>::quiet_NaN(), 0.5, 2.5, -0.0005, 1e-7};
  for (const double v : doubles) {
    char a[400], b[400];
    EXPECT_EQ(text(a, std::to_chars(a, a + sizeof a, v)), text(b, portable::shortest_chars(b, b + sizeof b, v)));
    EXPECT_EQ(text(a, std::to_chars(a, a + sizeof a, static_cast<float>(v))),
              text(b, portable::shortest_chars(b, b + sizeof b, static_cast<float>(v))));
    for (int decimals : {0, 3, 9}) {
      EXPECT_EQ(text(a, std::to_chars(a, a + sizeof a, v, std::chars_format::fixed, decimals)),
                text(b, portable::fixed_chars(b, b + sizeof b, v, decimals)));
    }
  }
  // Too little room: both say so.
  char small[3];
  EXPECT_EQ(portable::shortest_chars(small, small + sizeof small, 12345.5).ec, std::errc::value_too_large);
  EXPECT_EQ(portable::fixed_chars(small, small + sizeof small, 1.0, 3).ec, std::errc::value_too_large);
}

// One text read through both paths as T: the same error, the same
// characters used and, when read, the same value; a value out of range or
// not read at all is left as it was.
template <class T, class Bits>
void compare_reading(std::string_view t) {
  const char* first = t.data();
  const char* last = first + t.size();
  T library = 42, portable = 42;
  const auto rl = std::from_chars(first, last, library);
  const auto rp = portable::number_from_chars(first, last, portable);
  EXPECT_EQ(rl.ec, rp.ec) << t;
  EXPECT_EQ(rl.ptr - first, rp.ptr - first) << t;
  EXPECT_EQ(std::isnan(library), std::isnan(portable)) << t;
  if (!std::isnan(library)) {
    EXPECT_EQ(std::bit_cast<Bits>(library), std::bit_cast<Bits>(portable)) << t;
  }
  if (rp.ec != std::errc{}) {
    EXPECT_EQ(portable, 42) << t;
  }
}

TEST(NumberChars, ReadingTheEdgesAgrees) {
  const std::string_view texts[] = {
      // overflow and underflow, of a double and of a float only
      "1e400", "-1e400", "1e-400", "2e-324", "3e-324", "1e-310", "4.9e-324", "1e39", "3.4028236e38", "1e-46",
      "7e-46", "1e-45", "1.17549435e-38",
      // hex is not read: 0 and stop at x
      "0x1p3", "0X10", "-0x1",
      // infinities and NaNs, any case, with or without a payload
      "inf", "-Infinity", "INFINIT", "nan", "-NaN", "nan(123_ab)", "nan(12", "nan()",
      // trailing text, bare signs and points, blanks
      "1.5x", "1e", "1e+", "1e-x", "1E5", ".5", "5.", ".", "-", "-.e1", "+1", " 1", "", "e5", "1,5", "12d3",
      // long mantissas
      "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
      "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"};
  for (const std::string_view t : texts) {
    compare_reading<double, std::uint64_t>(t);
    compare_reading<float, std::uint32_t>(t);
  }
  // What the portable form says on its own, for the cases the program meets.
  struct Expected {
    std::string_view text;
    std::errc ec;
    std::ptrdiff_t used;
  };
  const Expected expected[] = {{"1e400", std::errc::result_out_of_range, 5},
                               {"1e-400", std::errc::result_out_of_range, 6},
                               {"0x1p3", std::errc{}, 1},
                               {"+1", std::errc::invalid_argument, 0},
                               {"66.4 ", std::errc{}, 4},
                               {"6.64E1", std::errc{}, 6}};
  for (const Expected& e : expected) {
    double v = 0;
    const auto r = portable::number_from_chars(e.text.data(), e.text.data() + e.text.size(), v);
    EXPECT_EQ(r.ec, e.ec) << e.text;
    EXPECT_EQ(r.ptr - e.text.data(), e.used) << e.text;
  }
}

}  // namespace
}  // namespace pierlive::records
