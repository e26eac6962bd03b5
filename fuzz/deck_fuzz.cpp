// Arbitrary bytes as a deck, through the whole run held in memory with every
// data file, table and the position sweep made from it, and then through the
// file path (open, existence test, rewrite) in a folder of its own. Besides crashes, sanitizer reports, leaks and hangs: a run must end in
// one of the ways the program knows, with an error line exactly when the
// status is not 0; the report file must hold the bytes the run in memory
// made (or the old report when the run wrote nothing); and no file may be
// left beside it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "records/clock.hpp"
#include "records/connection.hpp"
#include "records/severe.hpp"
#include "app/program.hpp"
#include "app/side_outputs.hpp"

namespace fs = std::filesystem;

namespace {

constexpr pierlive::records::TimeString kTime{'1', '2', ':', '3', '4', ':', '5', '6'};
constexpr pierlive::records::DateString kDate{'0', '1', '-', 'J', 'A', 'N', '-', '9', '9'};

bool known_status(int status) {
  using namespace pierlive::records;
  switch (status) {
    case 0:
    case kRecordTooLong:
    case kEndOfFile:
    case kReadError:
    case kInputConversion:
    case code(pierlive::ExitStatus::DeckRefused): return true;
    default: return false;
  }
}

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
// early is status 65 from the command line, with its warning.
void check_same_end(const pierlive::RunOutcome& in_memory, const pierlive::RunOutcome& on_files) {
  int expected = in_memory.missing_card != 0 ? code(pierlive::ExitStatus::ShortDeck) : in_memory.status;
  if (on_files.status != expected) std::abort();
  if ((on_files.status == 0) != on_files.message.empty()) std::abort();
}

// Every side output of a run, on the report's basis or, by the deck's
// first byte, with presence factors and the statics rule: the JSON parses,
// the CSV has a row per case and beam, the card file is the report's card
// lines, the page is whole.
void check_side_outputs(const pierlive::RunResults& results, const std::string& report, bool other_basis) {
  pierlive::SideOutputs asked;
  asked.json = asked.csv = asked.cards = asked.html = "file";
  asked.envelope = asked.sweep = asked.check = true;
  if (other_basis) {
    asked.basis.rule = pierlive::LeverRule::Statics;
    asked.basis.presence = pierlive::aashto_presence();
  }
  auto texts = std::make_unique<pierlive::SideTexts>();
  pierlive::make_side_texts(asked, results, *texts);
  if (!results.has_cases()) {
    if (!texts->csv.empty() || !texts->cards.empty() || !texts->html.empty()) std::abort();
    if (results.end != pierlive::DeckEnd::TooManyTrucks) return;
  }
  if (!nlohmann::json::accept(texts->json)) std::abort();
  if (!results.has_cases()) return;
  std::size_t rows = 0;
  for (char ch : texts->csv) rows += ch == '\n';
  if (rows != 1 + static_cast<std::size_t>(results.table.NCASE) * static_cast<std::size_t>(results.deck.NBEAM)) {
    std::abort();
  }
  // The card file holds the report's card lines first, then any governing
  // placements of the sweep.
  const std::size_t first_card = report.find("61LL", report.find("FOR PIER PROGRAM INPUT"));
  if (first_card == std::string::npos) std::abort();
  if (texts->cards.compare(0, report.size() - first_card, report, first_card) != 0) std::abort();
  if (!texts->html.ends_with("</html>\n")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view deck(reinterpret_cast<const char*>(data), size);
  std::string report;
  auto results = std::make_unique<pierlive::RunResults>();
  pierlive::RunOutcome outcome = pierlive::run_in_memory(deck, report, kTime, kDate, *results);
  if (outcome.status == 0) check_side_outputs(*results, report, size > 0 && (data[0] & 1) != 0);
  if (!known_status(outcome.status)) std::abort();
  if ((outcome.status == 0) != outcome.message.empty()) std::abort();
  // A report that holds anything ends with its line feed.
  if (!report.empty() && report.back() != '\n') std::abort();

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
