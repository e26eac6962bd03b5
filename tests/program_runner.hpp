// The program as a user runs it, for the end-to-end tests: the real binary
// in a temporary directory with a prepared standard input, and the exact
// bytes of its files, standard output, standard error and exit status.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace pierlive::testing_support {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void spit(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The report's date and time change from run to run; both are masked.
inline std::string mask_clock(const std::string& report) {
  static const std::regex date(R"(\d\d-[A-Z]{3}-\d\d(?= {33}VELMORA))");
  static const std::regex time(R"(\d\d:\d\d:\d\d(?= {21}MERIVALDONSTAK))");
  return std::regex_replace(std::regex_replace(report, date, "DD-MON-YY"), time, "HH:MM:SS");
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("pierlive-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the program in the temporary directory. Standard input is the
  // given text, or closed at once when it is empty. `in_child` runs in the
  // child just before the program starts (a limit, another directory).
  Result run(const std::string& input, const std::vector<std::string>& args = {},
             const std::function<void()>& in_child = {}) {
    fs::path in = dir_ / ".stdin", out = dir_ / ".stdout", err = dir_ / ".stderr";
    spit(in, input);
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      int fd_in = ::open(in.c_str(), O_RDONLY);
      int fd_out = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int fd_err = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd_in, 0);
      ::dup2(fd_out, 1);
      ::dup2(fd_err, 2);
      if (in_child) in_child();
      std::vector<char*> argv{const_cast<char*>(PIERLIVE_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(PIERLIVE_BINARY, argv.data());
      ::_exit(127);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    Result r;
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    r.out = slurp(out);
    r.err = slurp(err);
    fs::remove(in);
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  // Starts the program in the temporary directory without waiting for it;
  // its standard streams are /dev/null. `finish` gives its exit status.
  pid_t start(const std::vector<std::string>& args) {
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      int null = ::open("/dev/null", O_RDWR);
      for (int fd : {0, 1, 2}) ::dup2(null, fd);
      std::vector<char*> argv{const_cast<char*>(PIERLIVE_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(PIERLIVE_BINARY, argv.data());
      ::_exit(127);
    }
    return pid;
  }
  static int finish(pid_t pid) {
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  // The names in the temporary directory, hidden ones included.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(dir_)) all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
  }

  // A command line the parser refuses: status 2, the usage on standard
  // error, nothing on standard output and no report made. With `says`, the
  // problem is one line before the usage and holds each of those texts.
  void expect_usage_error(std::vector<std::string> args, const std::string& deck,
                          const std::vector<std::string>& says = {}) {
    SCOPED_TRACE(testing::PrintToString(args));
    if (!deck.empty()) {
      args.push_back(deck);
      args.push_back("r.rpt");
    }
    const Result r = run("", args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: pierlive"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "r.rpt"));
    if (says.empty()) return;
    const std::string problem = r.err.substr(0, r.err.find('\n'));
    EXPECT_EQ(r.err.find("\nusage: pierlive"), problem.size()) << r.err;
    for (const std::string& text : says) EXPECT_NE(problem.find(text), std::string::npos) << problem;
  }

  fs::path path(const std::string& name) const { return dir_ / name; }
  std::string full(const std::string& name) const { return fs::canonical(dir_).string() + "/" + name; }
  void put(const std::string& name, const std::string& bytes) const { spit(dir_ / name, bytes); }
  std::string get(const std::string& name) const { return slurp(dir_ / name); }
  void put_example(const std::string& deck) const {
    fs::copy_file(fs::path(PIERLIVE_SOURCE_DIR) / "examples" / deck, dir_ / deck);
  }

  fs::path dir_;
};

inline std::string expected_report(const std::string& name) {
  return slurp(fs::path(PIERLIVE_SOURCE_DIR) / "examples" / (name + ".rpt"));
}

}  // namespace pierlive::testing_support
