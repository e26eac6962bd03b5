// The numbers of the HTML page: drawing units to the tenth, and the fixed
// forms of P-loads and fractions, which must read exactly as fmt writes them
// (the page showed fmt's text before these writers, and the report's values
// are rounded the same way), ties and signs included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/core.h>
#include <limits>
#include <random>
#include <string>

#include "outputs/text/page_numbers.hpp"

namespace {

using pierlive::fixed_text;
using pierlive::length_text;
using pierlive::shortest_text;
using pierlive::tenths_text;

TEST(PageNumbers, TenthsTable) {
  const struct {
    double v;
    const char* text;
  } table[] = {
      {0, "0"},          {-0.0, "0"},         {12, "12"},       {12.04, "12"},    {12.05, "12.1"},
      {-3.5, "-3.5"},    {-0.04, "0"},        {-0.05, "-0.1"},  {999.96, "1000"}, {40, "40"},
      {0.25, "0.3"},     {1e15, "1000000000000"},
      {std::numeric_limits<double>::infinity(), "0"},           {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& row : table) EXPECT_EQ(tenths_text(row.v).view(), row.text) << row.v;
}

TEST(PageNumbers, FixedTable) {
  const struct {
    float x;
    int decimals;
    const char* text;
  } table[] = {
      {0.0625f, 3, "0.062"},   {0.1875f, 3, "0.188"},     {12.0625f, 3, "12.062"}, {-0.0625f, 3, "-0.062"},
      {0.03125f, 4, "0.0312"}, {0.09375f, 4, "0.0938"},   {1.0f, 4, "1.0000"},     {0.0f, 3, "0.000"},
      {-0.0f, 3, "-0.000"},    {-0.0001f, 3, "-0.000"},   {2.5e-4f, 3, "0.000"},   {57.75f, 3, "57.750"},
      {0.33333334f, 4, "0.3333"}, {999999.94f, 3, "999999.938"}, {7.5f, 0, "8"},  {6.5f, 0, "6"},
      {1e10f, 3, "10000000000.000"}, {std::numeric_limits<float>::infinity(), 3, "inf"},
  };
  for (const auto& row : table) EXPECT_EQ(fixed_text(row.x, row.decimals).view(), row.text) << row.text;
  EXPECT_EQ(shortest_text(24.0f).view(), "24");
  EXPECT_EQ(shortest_text(1.5625f).view(), "1.5625");
  EXPECT_EQ(shortest_text(100000.0f).view(), "100000");
}

// Positions and lengths: 3 decimals at most, trailing zeros dropped; the
// column face of a deck that the shortest text shows as 114.945175.
TEST(PageNumbers, LengthTable) {
  const struct {
    float x;
    const char* text;
  } table[] = {
      {114.945175f, "114.945"}, {40.0f, "40"},  {2.5f, "2.5"},   {0.0f, "0"},       {-0.0f, "0"},
      {-0.0004f, "0"},          {8.5f, "8.5"},  {41.776f, "41.776"}, {-3.25f, "-3.25"}, {0.1f, "0.1"},
      {99.9996f, "100"},
  };
  for (const auto& row : table) EXPECT_EQ(length_text(row.x).view(), row.text) << row.x;
}

TEST(PageNumbers, FixedIsFmtsTextEverywhere) {
  const auto same = [](float x) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      ASSERT_EQ(fixed_text(x, decimals).view(), fmt::format("{:.{}f}", x, decimals)) << x << " " << decimals;
    }
  };
  // The values a run makes: multiples of 1/32 and of 10^-k, where the
  // exact halves lie, and thirds, which never round exactly.
  for (int n = -300000; n <= 300000; n += 7) {
    for (float x : {n / 32.0f, n / 1000.0f, n / 10000.0f, n / 3.0f, n * 1000.0f}) same(x);
  }
  // Any float bits at all.
  std::mt19937 random(20261215);
  for (int k = 0; k < 100000; ++k) {
    const std::uint32_t bits = random();
    float x;
    std::memcpy(&x, &bits, sizeof x);
    same(x);
  }
}

}  // namespace
