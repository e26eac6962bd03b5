// The results of an example deck run in memory, with the report's date and
// time fixed, for the tests that look at what a run works out.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/program.hpp"

namespace pierlive::testing_support {

inline constexpr records::TimeString kExampleTime{'1', '2', ':', '3', '4', ':', '5', '6'};
inline constexpr records::DateString kExampleDate{'0', '1', '-', 'J', 'A', 'N', '-', '9', '9'};

inline std::unique_ptr<RunResults> run_example(const std::string& name) {
  std::ifstream in(std::string(PIERLIVE_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  const std::string deck{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto results = std::make_unique<RunResults>();
  std::string report;
  EXPECT_EQ(run_in_memory(deck, report, kExampleTime, kExampleDate, *results).status, 0);
  return results;
}

}  // namespace pierlive::testing_support
