// The list of a run's plausibility warnings and their lines on standard error.
#include "model/run_warnings.hpp"

#include <algorithm>

namespace pierlive {

void RunWarnings::add(std::string line) {
  const auto kept = all();
  if (count >= kMaxWarnings || std::find(kept.begin(), kept.end(), line) != kept.end()) return;
  text[static_cast<std::size_t>(count++)] = std::move(line);
}

std::string warning_lines(const RunWarnings& warnings) {
  std::string lines;
  for (const std::string& line : warnings.all()) lines += "pierlive: warning: " + line + '\n';
  return lines;
}

}  // namespace pierlive
