// Arbitrary bytes as a deck, through the whole run held in memory. Besides
// crashes, sanitizer reports, leaks and hangs, a run must end in one of the
// ways the program knows, with an error line exactly when the status is not 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/clock.hpp"
#include "records/severe.hpp"
#include "run/program.hpp"

namespace {

constexpr pierlive::records::TimeString kTime{'1', '2', ':', '3', '4', ':', '5', '6'};
constexpr pierlive::records::DateString kDate{'0', '1', '-', 'J', 'A', 'N', '-', '9', '9'};

bool known_status(int status) {
  using namespace pierlive::records;
  switch (status) {
    case 0:
    case kEndOfFile:
    case kReadError:
    case kInputConversion:
    case pierlive::kStatusRefused: return true;
    default: return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view deck(reinterpret_cast<const char*>(data), size);
  std::string report;
  pierlive::RunOutcome outcome = pierlive::run_in_memory(deck, report, kTime, kDate);
  if (!known_status(outcome.status)) std::abort();
  if ((outcome.status == 0) != outcome.message.empty()) std::abort();
  // A report that holds anything ends with its line feed.
  if (!report.empty() && report.back() != '\n') std::abort();
  return 0;
}
