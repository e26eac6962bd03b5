// The data files and tables of a command-line run. Each data file is made in
// memory, written to a temporary file in its own folder and renamed over its
// name, so that a reader never meets half a file.
#include "run/side_outputs.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "outputs/card_file.hpp"
#include "outputs/csv_export.hpp"
#include "outputs/envelope.hpp"
#include "outputs/html_page.hpp"
#include "outputs/json_export.hpp"
#include "records/severe.hpp"

namespace pierlive {
namespace {

using records::Severe;
using records::Unit;

[[noreturn]] void fail(int number, const std::string& path) {
  throw Severe{number, Unit::DataFile, records::full_path(path)};
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void write_whole_file(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".pierlive-XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) fail(records::open_error_number(errno), path);
  // A new file gets the usual permissions, not mkstemp's private ones.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    int number = written ? records::open_error_number(errno) : records::kWriteError;
    ::unlink(temporary.c_str());
    fail(number, path);
  }
}

void write_to_stream(std::FILE* stream, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || std::fflush(stream) != 0) {
    throw Severe{records::kWriteError, Unit::DataFile, stream == stdout ? "stdout" : "stderr"};
  }
}

void write_to_standard_output(std::string_view bytes) { write_to_stream(stdout, bytes); }

void publish(const std::string& name, std::string_view bytes) {
  if (name == kStandardOutput) {
    write_to_standard_output(bytes);
  } else {
    write_whole_file(name, bytes);
  }
}

}  // namespace

RunOutcome check_side_files(const SideOutputs& outputs, bool force) {
  if (force) return {};
  for (const std::string* name : {&outputs.json, &outputs.csv, &outputs.cards, &outputs.html}) {
    struct stat st;
    if (!name->empty() && *name != kStandardOutput && ::stat(name->c_str(), &st) == 0) {
      return {kStatusUsage, "pierlive: " + *name + " exists; use --force to rewrite it"};
    }
  }
  return {};
}

RunOutcome write_side_outputs(const SideOutputs& outputs, const RunResults& results) {
  const bool json_only = results.end == DeckEnd::TooManyTrucks;
  if (!results.has_cases() && !json_only) return {};
  try {
    const Envelope envelope = compute_envelope(results.table, results.deck.NBEAM);
    std::string bytes;
    if (!outputs.json.empty()) {
      append_run_json(bytes, results, envelope);
      publish(outputs.json, bytes);
    }
    if (json_only) return {};
    if (!outputs.csv.empty()) {
      bytes.clear();
      append_case_csv(bytes, results);
      publish(outputs.csv, bytes);
    }
    if (!outputs.cards.empty()) {
      bytes.clear();
      append_card_file(bytes, results.table);
      publish(outputs.cards, bytes);
    }
    if (!outputs.html.empty()) {
      bytes.clear();
      append_html_page(bytes, results, envelope);
      publish(outputs.html, bytes);
    }
    if (outputs.envelope) {
      bytes.clear();
      append_envelope_table(bytes, envelope);
      // Standard output may already carry a data file: the table then goes
      // to standard error, so that the file stays readable.
      write_to_stream(outputs.files_to_standard_output() > 0 ? stderr : stdout, bytes);
    }
  } catch (const Severe& error) {
    return {error.number, records::error_line(error)};
  }
  return {};
}

}  // namespace pierlive
