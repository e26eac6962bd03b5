// The rules for every file a run writes besides the report, the same as the
// report's: a name that a link to nowhere holds is never written through
// (error 10); an existing file is replaced only when the run rewrites
// (--force) and only when it may be written (error 9 when not); a new file
// takes its name only while no file has it (error 10 when one appeared
// meanwhile). Each file is written beside its name and put in place with
// the others of the run, all of them or none.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "records/file_safety.hpp"
#include "records/severe.hpp"
#include "records/unique_fd.hpp"

namespace pierlive {

inline constexpr std::string_view kStandardOutput = "-";

// One output of the run on its way into place.
struct OutputFile {
  std::string name;                   // as given; empty: not asked for
  records::Unit unit = records::Unit::DataFile;
  records::Replacement swap;          // a plain file: new contents beside it
  records::UniqueFd direct_fd;        // a device or a pipe: takes the bytes as they come
  bool standard_output = false;       // "-"
  std::string bytes;                  // what it is to hold; empty: nothing due
  bool asked() const { return !name.empty(); }
};

// Opens `name` under the rules above, before anything is written to it.
// `rewrite`: an existing file may be replaced (--force). Throws Severe with
// the record layer's error number, the file's unit and name.
OutputFile open_output_file(const std::string& name, bool rewrite, records::Unit unit);

// Writes each file's bytes beside its name and syncs them, so that every
// temporary file is complete on the disk before any takes its name. A file
// with no bytes due is dropped. Throws Severe for the first that fails.
void write_output_files(std::span<OutputFile> files);

// Puts the set in place, `last` (the report written beside its name; null
// when it is not to take the name) last: first `last` is synced, then every new file's name is checked free, then
// the devices and standard output take their bytes, then the written files
// are renamed over their names one after another, `last` at the end, with
// nothing between the renames, and then each folder that took a file is
// synced once. A kill can split the set only inside the renames; a new
// report means every file before it is new. Throws Severe for the first
// that fails; nothing is renamed after a failed sync, check or device write.
void commit_output_files(std::span<OutputFile> files, records::Replacement* last, records::Unit last_unit,
                         const std::string& last_name);

// Drops every temporary file and closes every descriptor: the files named
// stay as they were.
void abandon_output_files(std::span<OutputFile> files);

}  // namespace pierlive
