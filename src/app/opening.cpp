// Opening the deck and the report. Every failed open ends the run through
// the record layer's error path, before anything is written.
#include "app/opening.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "records/file_safety.hpp"
#include "records/record.hpp"

namespace pierlive {

using records::InItem;
using records::layout;
using records::Severe;
using records::Unit;

namespace {

constexpr auto kInputPrompt = layout("(' ENTER INPUT FILE NAME:', $)");
constexpr auto kOutputPrompt = layout("(' ENTER OUTPUT FILE NAME:', $)");
constexpr auto kName = layout("(24A1)");
constexpr auto kAnswer = layout("(A1)");

// A reply of 24 characters, cut or blank-filled, with its blanks trimmed.
std::string read_name(records::Connections& c) {
  std::array<char, 24> name{};
  std::array<InItem, 24> items{};
  for (std::size_t k = 0; k < name.size(); ++k) items[k] = InItem(&name[k], 1);
  records::readf(c, Unit::Console, kName, items, false);
  std::string_view s(name.data(), name.size());
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

// An empty or all-blank name names no file: the dialogue trims a reply to
// nothing, and the command line could otherwise create a file of blanks.
void refuse_blank_name(const std::string& name, Unit unit) {
  if (name.find_first_not_of(' ') == std::string::npos) {
    throw Severe{records::kNameSpecification, unit, records::full_path(name)};
  }
}

records::UniqueFd open_or_fail(const std::string& name, int flags, Unit unit) {
  refuse_blank_name(name, unit);
  records::UniqueFd fd(::open(name.c_str(), flags | O_CLOEXEC, 0666));
  if (!fd.valid()) throw Severe{records::open_error_number(errno), unit, records::full_path(name)};
  return fd;
}

void open_input(records::Connections& c, const std::string& name) {
  c.input_name = name;
  c.input_fd = open_or_fail(name, O_RDONLY, Unit::Input);
  // A directory opens for reading here but holds no cards: it fails as an
  // open, before the report is asked about or touched.
  struct stat st {};
  if (::fstat(c.input_fd.get(), &st) == 0 && S_ISDIR(st.st_mode)) {
    throw Severe{records::kOpenFailure, Unit::Input, records::full_path(name)};
  }
  c.input.attach_fd(c.input_fd.get());
}

bool exists(const std::string& name) {
  struct stat st {};
  return !name.empty() && ::stat(name.c_str(), &st) == 0;
}

// How long a run waits for another run that writes the same report: far
// longer than a whole run takes.
constexpr int kLockPatienceMs = 2000;

// The report's contents go to a file beside it, which takes its name when
// the run ends: a run that is killed leaves an old report as it was, and
// leaves no new report to stand in the next run's way. A new report takes
// its name only if no file has it by then (error 10 if one has). An old
// report is opened first, to prove it may be written, and locked for the
// run, so that two runs never mix. A device or a pipe takes the report as
// it comes.
Opened open_output(records::Connections& c, const std::string& name, bool rewrite) {
  c.output_name = name;
  if (!rewrite) {
    refuse_blank_name(name, Unit::Output);
    // A name the existence test missed may still be taken: a link to
    // nowhere is not written through.
    struct stat entry {};
    if (::lstat(name.c_str(), &entry) == 0) throw Severe{records::kCannotOverwrite, Unit::Output, records::full_path(name)};
    c.report_swap = records::begin_replacement(name, nullptr, Unit::Output, name);
    c.output.bytes().attach_fd(c.report_swap.fd.get());
    c.output_open = true;
    return Opened::Ready;
  }
  for (int attempt = 0;; ++attempt) {
    records::UniqueFd fd = open_or_fail(name, O_WRONLY, Unit::Output);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
      c.output.bytes().attach_fd(fd.get());
      c.output_fd = std::move(fd);
      c.output_open = true;
      return Opened::Ready;
    }
    c.report_lock_fd = std::move(fd);
    if (!records::lock_exclusively(c.report_lock_fd.get(), kLockPatienceMs)) {
      throw Severe{records::kFileInUse, Unit::Output, records::full_path(name)};
    }
    // After a wait the name may stand for the report the other run put in
    // place: that one is locked and rewritten instead.
    if (records::is_same_file(c.report_lock_fd.get(), name) || attempt == 10) break;
    c.report_lock_fd.reset();
  }
  if (records::is_same_file(c.input_fd.get(), name)) return Opened::IsDeck;
  struct stat old {};
  ::fstat(c.report_lock_fd.get(), &old);
  c.report_swap = records::begin_replacement(records::link_target(name), &old, Unit::Output, name);
  c.output.bytes().attach_fd(c.report_swap.fd.get());
  c.output_open = true;
  return Opened::Ready;
}

}  // namespace

Opened open_by_dialogue(records::Connections& c) {
  records::writef(c, Unit::Console, kInputPrompt);
  std::string input = read_name(c);
  records::writef(c, Unit::Console, kOutputPrompt);
  std::string output = read_name(c);
  open_input(c, input);
  // Before the question, so that it is never asked about the deck.
  if (records::is_same_file(c.input_fd.get(), output)) {
    c.output_name = output;
    return Opened::IsDeck;
  }
  bool rewrite = false;
  if (exists(output)) {
    records::writel(c, {"OUTPUT FILE ALREADY EXISTS. ", " DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) "});
    char answer = ' ';
    records::readf(c, Unit::StandardInput, kAnswer, {InItem(&answer, 1)});
    if (answer != 'Y' && answer != 'y') {
      records::writel(c, {"EXITING PROGRAM"});
      return Opened::Declined;
    }
    rewrite = true;
  }
  return open_output(c, output, rewrite);
}

Opened open_by_names(records::Connections& c, const std::string& deck_name, const std::string& report_name,
                     ExistingReport existing) {
  open_input(c, deck_name);
  refuse_blank_name(report_name, Unit::Output);
  if (records::is_same_file(c.input_fd.get(), report_name)) {
    c.output_name = report_name;
    return Opened::IsDeck;
  }
  bool rewrite = false;
  if (exists(report_name)) {
    if (existing == ExistingReport::Refuse) return Opened::Exists;
    rewrite = true;
  }
  return open_output(c, report_name, rewrite);
}

}  // namespace pierlive
