// The file rules of a run's outputs, in one place: how each is opened, how
// its new contents wait beside its name, and how the set is put in place.
#include "app/file_rules.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace pierlive {

using records::Severe;
using records::Unit;

namespace {

// A new file's name that some file took after the run began.
bool name_taken_meanwhile(const records::Replacement& r) {
  struct stat entry {};
  return r.active() && r.keep_existing && ::lstat(r.target.c_str(), &entry) == 0;
}

}  // namespace

OutputFile open_output_file(const std::string& name, bool rewrite, Unit unit) {
  OutputFile f;
  f.name = name;
  f.unit = unit;
  if (name == kStandardOutput) {
    f.standard_output = true;
    return f;
  }
  // An all-blank name names no file, as for the report.
  if (name.find_first_not_of(' ') == std::string::npos) throw Severe{records::kNameSpecification, unit, records::full_path(name)};
  struct stat reached {};
  if (::stat(name.c_str(), &reached) != 0) {
    // No file behind the name: a new one, unless a link to nowhere holds
    // the name, which is never written through.
    struct stat entry {};
    if (::lstat(name.c_str(), &entry) == 0) throw Severe{records::kCannotOverwrite, unit, records::full_path(name)};
    f.swap = records::begin_replacement(name, nullptr, unit, name);
    return f;
  }
  // A file that appeared after the check for existing files is not the run's
  // to replace.
  if (!rewrite) throw Severe{records::kCannotOverwrite, unit, records::full_path(name)};
  // Opened for writing first, to prove it may be written: a write-protected
  // file is refused here, as the report is.
  records::UniqueFd fd(::open(name.c_str(), O_WRONLY | O_CLOEXEC));
  if (!fd.valid()) throw Severe{records::open_error_number(errno), unit, records::full_path(name)};
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
    // A device or a pipe cannot be replaced: it takes the bytes as they come.
    f.direct_fd = std::move(fd);
    return f;
  }
  fd.reset();
  f.swap = records::begin_replacement(records::link_target(name), &opened, unit, name);
  return f;
}

void write_output_files(std::span<OutputFile> files) {
  for (OutputFile& f : files) {
    if (!f.asked()) continue;
    if (f.bytes.empty()) {
      // Nothing due (no cases, or not this kind): the file stays as it was.
      records::abandon_replacement(f.swap);
      f.direct_fd.reset();
      continue;
    }
    if (!f.swap.active()) continue;  // a device or standard output: at the commit
    if (!records::write_all(f.swap.fd.get(), f.bytes) || records::sync_replacement(f.swap) != 0) {
      throw Severe{records::kWriteError, f.unit, records::full_path(f.name)};
    }
  }
}

void commit_output_files(std::span<OutputFile> files, records::Replacement* last, Unit last_unit,
                         const std::string& last_name) {
  if (last != nullptr && last->fd.valid() && records::sync_replacement(*last) != 0) {
    throw Severe{records::kWriteError, last_unit, records::full_path(last_name)};
  }
  for (const OutputFile& f : files) {
    if (name_taken_meanwhile(f.swap)) throw Severe{records::kCannotOverwrite, f.unit, records::full_path(f.name)};
  }
  if (last != nullptr && name_taken_meanwhile(*last)) {
    throw Severe{records::kCannotOverwrite, last_unit, records::full_path(last_name)};
  }
  // Streams cannot be taken back: they go before any file is renamed, so
  // that a refused one (/dev/full) leaves every file as it was.
  for (OutputFile& f : files) {
    if (f.bytes.empty()) continue;
    if (f.standard_output) {
      if (!records::write_all(STDOUT_FILENO, f.bytes)) throw Severe{records::kWriteError, f.unit, "stdout"};
    } else if (f.direct_fd.valid()) {
      const bool written = records::write_all(f.direct_fd.get(), f.bytes);
      const bool closed = f.direct_fd.reset() == 0;
      if (!written || !closed) throw Severe{records::kWriteError, f.unit, records::full_path(f.name)};
    }
  }
  // The files to rename, the report last, gathered first: the renames then
  // follow one another with nothing between them, the only moment at which
  // a kill finds some files of the set new and others old.
  struct Renamed {
    records::Replacement* swap;
    Unit unit;
    const std::string* name;
  };
  std::vector<Renamed> renames;
  for (OutputFile& f : files) {
    if (f.swap.active()) renames.push_back({&f.swap, f.unit, &f.name});
  }
  if (last != nullptr && last->active()) renames.push_back({last, last_unit, &last_name});
  std::vector<std::string> placed;
  // The old files stay open until the set is in place, so that freeing
  // their blocks, which takes milliseconds for a large file, comes after the
  // renames and not between them.
  std::vector<records::UniqueFd> old_files;
  for (const Renamed& r : renames) {
    placed.push_back(r.swap->target);
    old_files.push_back(records::hold_target(*r.swap));
  }
  for (const Renamed& r : renames) {
    if (int error = records::rename_replacement(*r.swap); error != 0) {
      throw Severe{error, r.unit, records::full_path(*r.name)};
    }
  }
  if (std::size_t failed = records::sync_folders(placed); failed < placed.size()) {
    throw Severe{records::kWriteError, renames[failed].unit, records::full_path(*renames[failed].name)};
  }
}

void abandon_output_files(std::span<OutputFile> files) {
  for (OutputFile& f : files) {
    records::abandon_replacement(f.swap);
    f.direct_fd.reset();
  }
}

}  // namespace pierlive
