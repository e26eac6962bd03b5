// The same-file test and whole-file writes: links followed, permissions
// kept, and nothing left behind when a write fails.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "records/file_safety.hpp"

namespace fs = std::filesystem;
using pierlive::records::is_same_file;
using pierlive::records::Severe;
using pierlive::records::write_file_atomically;

namespace {

// Each test gets its own empty directory under the system temp directory, made before the test and
// removed after it.
class FileSafety : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The process id and a random number keep concurrent runs from sharing a directory.
    dir_ = fs::temp_directory_path() / ("pierlive-files-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps teardown from throwing when removal fails.
    fs::remove_all(dir_, ignored);
  }
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  std::string get(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Counts only the directory's top-level entries; the tests use it to show that no temporary file
  // is left beside the written ones.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(FileSafety, SameFileHoweverNamed) {
  write_file_atomically(at("deck"), "cards", 5);
  write_file_atomically(at("other"), "cards", 5);
  fs::create_symlink("deck", dir_ / "soft");
  fs::create_hard_link(dir_ / "deck", dir_ / "hard");
  int fd = ::open(at("deck").c_str(), O_RDONLY);
  // A relative spelling, a symlink and a hard link all name the file open on fd.
  for (const std::string name : {"deck", "./deck", "soft", "hard"}) EXPECT_TRUE(is_same_file(fd, at(name))) << name;
  // at("") names the test directory itself, so it is a different file.
  for (const std::string name : {"other", "missing", ""}) EXPECT_FALSE(is_same_file(fd, at(name))) << name;
  ::close(fd);
}

TEST_F(FileSafety, RewriteKeepsModeAndFollowsLinks) {
  write_file_atomically(at("target"), "old", 6);
  fs::permissions(dir_ / "target", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink("target", dir_ / "link");
  // Writing through the link replaces the target's contents; the link itself must stay a symlink.
  write_file_atomically(at("link"), "new bytes", 6);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(get("target"), "new bytes");
  EXPECT_EQ(fs::status(dir_ / "target").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // Only target and link remain.
  EXPECT_EQ(entries(), 2u);  // no file left beside them

  // A new file takes the usual permissions of a new file.
  mode_t mask = ::umask(022);
  // The expected mode is 0666 less the umask 022, that is 0644.
  write_file_atomically(at("fresh"), "", 6);
  ::umask(mask);
  EXPECT_EQ(fs::status(dir_ / "fresh").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FileSafety, FailureThrowsTheErrorNumberAndLeavesNothing) {
  fs::create_directory(dir_ / "folder");
  struct Case {
    std::string name;
    int number;
  };
  // A missing parent directory and a path that is a directory both fail; the thrown Severe carries
  // the case's number, unit 7 as passed, and the file's path.
  for (const Case& c : {Case{"missing/file", 29}, Case{"folder", 30}}) {
    try {
      write_file_atomically(at(c.name), "bytes", 7);
      ADD_FAILURE() << c.name << " written";
    } catch (const Severe& error) {
      EXPECT_EQ(error.number, c.number) << c.name;
      EXPECT_EQ(static_cast<int>(error.unit), 7);
      // The reported path is expected under the canonical form of the directory.
      EXPECT_EQ(error.file, fs::weakly_canonical(dir_).string() + "/" + c.name);
    }
  }
  // The failed writes left nothing behind.
  EXPECT_EQ(entries(), 1u);  // the folder alone
}

}  // namespace
