// The reals of the data files: the short-decimal path gives exactly what
// std::to_chars gives, over the values a run makes and over random floats.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstring>
#include <random>
#include <string>

#include "outputs/text/real_text.hpp"

namespace {

std::string shortest(float x) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, x);
  return std::string(text, end);
}

std::string written(float x) {
  std::string out;
  pierlive::append_real(out, x, "null");
  return out;
}

TEST(RealText, TableOfValues) {
  const struct {
    float x;
    const char* text;
  } table[] = {
      {24.0f, "24"},       {0.5f, "0.5"},       {1.5625f, "1.5625"},   {0.1f, "0.1"},   {-0.75f, "-0.75"},
      {0.0f, "0"},         {-0.0f, "0"},        {57.75f, "57.75"},     {51.5625f, "51.5625"},
      {0.0625f, "0.0625"}, {0.001f, "0.001"},   {0.0001f, "1e-04"},    {9999.5f, "9999.5"},
      {10000.0f, "10000"}, {100000.0f, "1e+05"}, {0.33333334f, "0.33333334"}, {1e30f, "1e+30"},
  };
  for (const auto& row : table) EXPECT_EQ(written(row.x), row.text) << row.text;
  EXPECT_EQ(written(std::numeric_limits<float>::infinity()), "null");
  EXPECT_EQ(written(std::numeric_limits<float>::quiet_NaN()), "null");
}

TEST(RealText, SameAsToCharsEverywhere) {
  // The values a run makes: multiples of 1/16 and of 10^-k, and their sums.
  for (int n = -200000; n <= 200000; n += 7) {
    for (float x : {n / 16.0f, n / 1000.0f, n / 10000.0f, n / 3.0f}) {
      if (x == 0.0f) continue;
      ASSERT_EQ(written(x), shortest(x)) << x;
    }
  }
  // Any float bits at all.
  std::mt19937 random(20261214);
  for (int k = 0; k < 200000; ++k) {
    const std::uint32_t bits = random();
    float x;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x) || x == 0.0f) continue;
    ASSERT_EQ(written(x), shortest(x)) << bits;
  }
}

}  // namespace
