// Same-file test, replacement through a file beside the target, and locks.
#include "records/file_safety.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace pierlive::records {

bool write_all(int fd, std::string_view bytes) {
  for (std::string_view rest = bytes; !rest.empty();) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool is_same_file(int fd, const std::string& path) {
  struct stat open_file {};
  struct stat named {};
  if (path.empty() || ::fstat(fd, &open_file) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::string link_target(const std::string& path) {
  std::string p = path;
  // As many links as the system itself would follow before giving up.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = ::readlink(p.c_str(), buffer.data(), buffer.size());
    if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return p;
    std::string to(buffer.data(), static_cast<std::size_t>(n));
    std::size_t slash = p.find_last_of('/');
    // A relative link is read from the folder that holds it.
    p = to.front() == '/' || slash == std::string::npos ? to : p.substr(0, slash + 1) + to;
  }
  return p;
}

Replacement begin_replacement(const std::string& target, const struct stat* like, Unit unit,
                              const std::string& name) {
  std::size_t slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // Hidden, and named after the file it will become, as far as the file
  // system's limit on a name leaves room for the marks around it.
  constexpr std::size_t kNameMax = 255;
  constexpr std::string_view kMark = ".pierlive-XXXXXX";
  if (base.size() > kNameMax) throw Severe{kNameSpecification, unit, full_path(name)};
  std::string temp = folder + "." + base.substr(0, kNameMax - 1 - kMark.size()) + std::string(kMark);
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.valid()) throw Severe{open_error_number(errno), unit, full_path(name)};
  mode_t mode = 0;
  if (like != nullptr) {
    mode = like->st_mode & 07777;
    // Only a privileged run can give the file away; others keep their own.
    if (like->st_uid != ::geteuid() || like->st_gid != ::getegid()) {
      [[maybe_unused]] int ignored = ::fchown(fd.get(), like->st_uid, like->st_gid);
    }
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd.get(), mode);
  return Replacement{target, temp, std::move(fd), like == nullptr};
}

namespace {

// Gives `temp` the name `target` only while no file has it: atomically where
// the file system can, else through a second link, which fails the same way.
int take_new_name(const std::string& temp, const std::string& target) {
#if !defined(__EMSCRIPTEN__)  // the page's build has no file system of its own beneath it
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno == EEXIST) return kCannotOverwrite;
  if (errno != EINVAL && errno != ENOSYS) return kWriteError;
#endif
  if (::link(temp.c_str(), target.c_str()) != 0) return errno == EEXIST ? kCannotOverwrite : kWriteError;
  ::unlink(temp.c_str());
  return 0;
}

}  // namespace

int sync_replacement(Replacement& r) {
  bool synced = ::fsync(r.fd.get()) == 0;
  synced = r.fd.reset() == 0 && synced;
  if (!synced) {
    ::unlink(r.temp.c_str());
    return kWriteError;
  }
  r.synced = true;
  return 0;
}

int rename_replacement(Replacement& r) {
  r.synced = false;
  // Either the old file or the whole new one is under the name, never a mix.
  const int error = r.keep_existing ? take_new_name(r.temp, r.target)
                                    : (::rename(r.temp.c_str(), r.target.c_str()) == 0 ? 0 : kWriteError);
  if (error != 0) ::unlink(r.temp.c_str());
  return error;
}

UniqueFd hold_target(const Replacement& r) {
  return UniqueFd(::open(r.target.c_str(), O_PATH | O_CLOEXEC));
}

std::size_t sync_folders(std::span<const std::string> files) {
  // Folders already synced, by device and inode: two names of one folder
  // are synced once.
  std::vector<std::pair<dev_t, ino_t>> done;
  for (std::size_t k = 0; k < files.size(); ++k) {
    const std::size_t slash = files[k].find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : files[k].substr(0, slash + 1);
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return k;
    const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
    if (std::find(done.begin(), done.end(), id) != done.end()) continue;
    done.push_back(id);
    // A file system that cannot sync a folder has nothing to make lasting.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return k;
  }
  return files.size();
}

int commit_replacement(Replacement& r) {
  if (int error = sync_replacement(r); error != 0) return error;
  if (int error = rename_replacement(r); error != 0) return error;
  const std::string placed[] = {r.target};
  return sync_folders(placed) == std::size(placed) ? 0 : kWriteError;
}

void abandon_replacement(Replacement& r) {
  if (!r.active()) return;
  r.fd.reset();
  r.synced = false;
  ::unlink(r.temp.c_str());
}

bool lock_exclusively(int fd, int patience_ms) {
  constexpr int kStepMs = 10;
  for (int waited = 0;; waited += kStepMs) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    // A file system without locks has nobody to wait for.
    if (errno != EWOULDBLOCK && errno != EINTR) return true;
    if (waited >= patience_ms) return false;
    ::usleep(kStepMs * 1000);
  }
}

void write_file_atomically(const std::string& path, std::string_view bytes, int unit) {
  const Unit u = static_cast<Unit>(unit);
  std::string target = link_target(path);
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) throw Severe{kOpenFailure, u, full_path(path)};
  if (exists && !S_ISREG(old.st_mode)) {
    // A device or a pipe cannot be replaced: it takes the bytes as they come.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd.valid()) throw Severe{open_error_number(errno), u, full_path(path)};
    bool ok = write_all(fd.get(), bytes);
    ok = fd.reset() == 0 && ok;
    if (!ok) throw Severe{kWriteError, u, full_path(path)};
    return;
  }
  Replacement r = begin_replacement(target, exists ? &old : nullptr, u, path);
  if (!write_all(r.fd.get(), bytes)) {
    abandon_replacement(r);
    throw Severe{kWriteError, u, full_path(path)};
  }
  if (int error = commit_replacement(r); error != 0) throw Severe{error, u, full_path(path)};
}

}  // namespace pierlive::records
