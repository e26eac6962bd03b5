// Arbitrary bytes as a deck, through the file path of a command-line run in
// a folder of its own: a new report, an old report kept without --force and
// rewritten with it. The report file must hold the bytes the same run makes
// in memory (or the old report when the run wrote nothing), the run must end
// as it does in memory, and no file may be left beside the report.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "app/program.hpp"
#include "records/clock.hpp"
#include "records/connection.hpp"

namespace fs = std::filesystem;

namespace {

constexpr pierlive::records::TimeString kTime{'1', '2', ':', '3', '4', ':', '5', '6'};
constexpr pierlive::records::DateString kDate{'0', '1', '-', 'J', 'A', 'N', '-', '9', '9'};

// A folder of its own for the file runs of one input, removed after it; in
// memory where the system offers it, as the report is synced before its
// rename.
struct Folder {
  fs::path path;
  Folder() {
    std::error_code no_shm;
    fs::path base = fs::is_directory("/dev/shm", no_shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string name = (base / "pierlive-deck-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    path = name;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
};

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spit(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

pierlive::RunOutcome run_on_files(const fs::path& folder, pierlive::ExistingReport existing) {
  pierlive::FileNames names;
  names.from_dialogue = false;
  names.deck = (folder / "deck").string();
  names.report = (folder / "report").string();
  names.existing = existing;
  auto c = std::make_unique<pierlive::records::Connections>();
  return pierlive::run_program(*c, pierlive::records::fixed_clock(kTime, kDate), names);
}

// Only the deck and the report are in the folder.
void check_nothing_beside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name != "deck" && name != "report") std::abort();
  }
}

// The file run ends as the run in memory did, except that a deck ending
// early, one whose trucks do not fit and one with card entries too large for
// their fields are status 65 from the command line, with a warning.
void check_same_end(const pierlive::RunOutcome& in_memory, const pierlive::RunOutcome& on_files) {
  const bool warned = in_memory.missing_card != 0 || in_memory.no_cases || in_memory.card_overflow;
  int expected = warned ? 65 : in_memory.status;
  if (on_files.status != expected) std::abort();
  // Status 0 says nothing but the run's warnings; any other status says why.
  bool only_warnings = true;
  for (std::size_t at = 0; at < on_files.message.size(); at = on_files.message.find('\n', at) + 1) {
    only_warnings = only_warnings && on_files.message.compare(at, 19, "pierlive: warning: ") == 0;
    if (on_files.message.find('\n', at) == std::string::npos) break;
  }
  if (on_files.status == 0 ? !only_warnings : on_files.message.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view deck(reinterpret_cast<const char*>(data), size);
  std::string report;
  auto results = std::make_unique<pierlive::RunResults>();
  const pierlive::RunOutcome outcome = pierlive::run_in_memory(deck, report, kTime, kDate, *results);

  // A new report.
  Folder folder;
  spit(folder.path / "deck", deck);
  pierlive::RunOutcome fresh = run_on_files(folder.path, pierlive::ExistingReport::Refuse);
  check_same_end(outcome, fresh);
  if (slurp(folder.path / "report") != report) std::abort();
  check_nothing_beside(folder.path);

  // An old report: kept without --force, rewritten with it.
  const std::string old_report = "old report\r\n";
  spit(folder.path / "report", old_report);
  if (run_on_files(folder.path, pierlive::ExistingReport::Refuse).status != code(pierlive::ExitStatus::Usage)) std::abort();
  if (slurp(folder.path / "report") != old_report) std::abort();
  pierlive::RunOutcome rewrite = run_on_files(folder.path, pierlive::ExistingReport::Rewrite);
  if (rewrite.status != fresh.status) std::abort();
  if (slurp(folder.path / "report") != (report.empty() ? old_report : report)) std::abort();
  check_nothing_beside(folder.path);
  return 0;
}
