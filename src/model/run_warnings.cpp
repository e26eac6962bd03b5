// The list of a run's plausibility warnings and their lines on standard error.
#include "model/run_warnings.hpp"

#include <algorithm>

namespace pierlive {

void RunWarnings::add(std::string line) {
  const auto kept = all();
  if (count >= kMaxWarnings || std::find(kept.begin(), kept.end(), line) != kept.end()) return;
  text[static_cast<std::size_t>(count++)] = std::move(line);
}

void ImpliedFields::add(ImpliedField field) {
  if (count < kMaxLengthFields) at[static_cast<std::size_t>(count++)] = std::move(field);
}

std::string ImpliedFields::notes_of(std::span<const std::string> fields) const {
  std::string notes;
  for (int k = 0; k < count; ++k) {
    const ImpliedField& f = at[static_cast<std::size_t>(k)];
    if (std::find(fields.begin(), fields.end(), f.field) == fields.end()) continue;
    if (!notes.empty()) notes += "; ";
    notes += f.note;
  }
  return notes;
}

std::string warning_lines(const RunWarnings& warnings) {
  std::string lines;
  for (const std::string& line : warnings.all()) lines += "pierlive: warning: " + line + '\n';
  return lines;
}

}  // namespace pierlive
