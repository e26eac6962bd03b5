// Writing files without ever losing one: the test that a name is the open
// deck, new contents written beside the old file and put in its place by one
// rename, and the lock that keeps two runs from writing one report at once.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "records/severe.hpp"
#include "records/unique_fd.hpp"

namespace pierlive::records {

// Writes every byte to `fd`, again after an interrupted or short write;
// false when the system refuses a write.
bool write_all(int fd, std::string_view bytes);

// True when `path` names the same file (device and inode, links followed) as the open descriptor `fd`.
bool is_same_file(int fd, const std::string& path);

// Writes `bytes` to `path` all or nothing: a temporary file in the same folder, then a rename over the target
// (a symbolic link's target is rewritten; an existing file's permissions are kept). On failure throws
// records::Severe with the record layer's error number for `unit` and the path, and leaves no temporary file.
void write_file_atomically(const std::string& path, std::string_view bytes, int unit);

// The file a name finally stands for: its symbolic links followed as far as
// they lead (the last one may name a file that does not exist yet).
std::string link_target(const std::string& path);

// New contents on their way into a file: written to `temp`, beside `target`,
// until they replace it.
struct Replacement {
  std::string target;
  std::string temp;
  UniqueFd fd;  // open for writing on `temp`, until it is synced
  // A new file: it takes the target's name only while no file has it, so
  // that a file that appeared meanwhile is never replaced.
  bool keep_existing = false;
  // Written whole, synced and closed: it waits only for its rename.
  bool synced = false;
  bool active() const { return fd.valid() || synced; }
};

// Creates the temporary file beside `target` with the permissions (and, where
// the system allows, the owner) of `like`, or of a new file when it is null
// (then a new file: keep_existing). Throws Severe with the open's error
// number, `unit` and `name` as asked; a name too long for the file system
// is error 43 before anything is created.
Replacement begin_replacement(const std::string& target, const struct stat* like, Unit unit,
                              const std::string& name);

// The two steps of putting a file in place, for a set of files that go in
// together: every file synced first, then the renames one after another
// with nothing slow between them, then the folders synced.
// sync_replacement: the written file synced to the disk and closed. Returns
// 0, or kWriteError (the temporary file is gone then).
int sync_replacement(Replacement& r);
// rename_replacement: the synced file renamed over its target (a new file:
// given the name only while no file has it). Returns 0, or
// kCannotOverwrite when a file took a new file's name meanwhile, or
// kWriteError. The temporary file is gone either way.
int rename_replacement(Replacement& r);
// hold_target: the file now under the target's name, held open by its path
// alone (no permission needed), so that the rename over it frees nothing:
// an old file's blocks are freed when the hold is dropped, after the
// renames, not inside them. Invalid when no file has the name.
UniqueFd hold_target(const Replacement& r);
// sync_folders: the folder of each file named synced once, so that the
// renames into it outlast a power cut. Returns files.size(), or the
// position of the first file whose folder could not be synced.
std::size_t sync_folders(std::span<const std::string> files);

// One file put in place alone: synced, renamed, its folder synced. Returns
// 0 or the error number as above; the temporary file is gone either way.
int commit_replacement(Replacement& r);

// Drops the temporary file; the target stays as it was.
void abandon_replacement(Replacement& r);

// Takes the exclusive lock on the open file `fd`, waiting up to
// `patience_ms` while another process holds it; false when it is still held
// then. The kernel drops a lock when its holder ends, however it ends, so a
// killed run blocks nobody. A file system without locks gives true at once.
bool lock_exclusively(int fd, int patience_ms);

}  // namespace pierlive::records
