// The program as a user runs it: the real binary in a temporary directory,
// a prepared standard input, and the exact bytes of the report, standard
// output, standard error and the exit status.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "program_runner.hpp"
#include "records/clock.hpp"
#include "records/connection.hpp"
#include "app/program.hpp"

namespace fs = std::filesystem;
using namespace pierlive::testing_support;

namespace {

const std::string kPrompts = " ENTER INPUT FILE NAME: ENTER OUTPUT FILE NAME:";
const std::string kQuestion =
    " OUTPUT FILE ALREADY EXISTS.  DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) \n";
const std::string kExiting = " EXITING PROGRAM\n";

TEST_F(EndToEnd, ExamplesMatchTheirReportsByteForByte) {
  for (const std::string name : {"two-lane", "skewed-16-beams", "too-many-trucks", "largest", "three-columns"}) {
    SCOPED_TRACE(name);
    put_example(name + ".deck");
    Result r = run(name + ".deck\n" + name + ".rpt\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kPrompts);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(mask_clock(get(name + ".rpt")), mask_clock(expected_report(name)));
  }
}

// In process, with the clock fixed at the instant the example report shows,
// the run reproduces it to the last byte, date and time included.
TEST_F(EndToEnd, FixedClockReproducesTheExampleExactly) {
  const std::string expected = expected_report("skewed-16-beams");
  // The header's first record starts with a line feed, then the date; the
  // second record follows after CR LF with the time.
  pierlive::records::DateString date{};
  pierlive::records::TimeString time{};
  std::copy_n(expected.begin() + 1, date.size(), date.begin());
  std::size_t second = expected.find("\r\n") + 2;
  std::copy_n(expected.begin() + static_cast<std::ptrdiff_t>(second), time.size(), time.begin());

  put_example("skewed-16-beams.deck");
  pierlive::FileNames names;
  names.from_dialogue = false;
  names.deck = path("skewed-16-beams.deck").string();
  names.report = path("fixed.rpt").string();
  names.existing = pierlive::ExistingReport::Refuse;
  auto c = std::make_unique<pierlive::records::Connections>();
  pierlive::RunOutcome outcome = pierlive::run_program(*c, pierlive::records::fixed_clock(time, date), names);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.message, "");
  EXPECT_EQ(get("fixed.rpt"), expected);
}

TEST_F(EndToEnd, OverwriteQuestionTakesOnlyTheFirstCharacter) {
  put_example("two-lane.deck");
  const std::string old_report = "an older report\r\n";
  struct Answer {
    std::string reply;
    bool rewrites;
  };
  for (const Answer& a : {Answer{"y", true}, Answer{"yes", true}, Answer{"Y", true}, Answer{"n", false},
                          Answer{"", false}, Answer{" y", false}}) {
    SCOPED_TRACE("reply '" + a.reply + "'");
    put("old.rpt", old_report);
    Result r = run("two-lane.deck\nold.rpt\n" + a.reply + "\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    if (a.rewrites) {
      EXPECT_EQ(r.out, kPrompts + kQuestion);
      EXPECT_EQ(mask_clock(get("old.rpt")), mask_clock(expected_report("two-lane")));
    } else {
      EXPECT_EQ(r.out, kPrompts + kQuestion + kExiting);
      EXPECT_EQ(get("old.rpt"), old_report);
    }
  }
}

TEST_F(EndToEnd, LongerOldReportIsCutBehindTheNewOne) {
  put_example("too-many-trucks.deck");
  put("old.rpt", std::string(100000, 'x'));
  Result r = run("too-many-trucks.deck\nold.rpt\nY\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(mask_clock(get("old.rpt")), mask_clock(expected_report("too-many-trucks")));
}

TEST_F(EndToEnd, NameRepliesAreCutAfter24Characters) {
  put_example("two-lane.deck");
  fs::rename(path("two-lane.deck"), path("abcdefghijklmnopqrstuvwx"));
  Result r = run("abcdefghijklmnopqrstuvwxyz0123\nreport-named-by-24-chars-and-more\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::exists(path("report-named-by-24-chars")));
}

TEST_F(EndToEnd, EmptyDeckLeavesAnEmptyNewReportOrTheOldOneUntouched) {
  put("empty.deck", "");
  Result fresh = run("empty.deck\nnew.rpt\n");
  EXPECT_EQ(fresh.status, 0);
  EXPECT_EQ(fresh.out, kPrompts);
  ASSERT_TRUE(fs::exists(path("new.rpt")));
  EXPECT_EQ(get("new.rpt"), "");

  put("old.rpt", "old contents\r\n");
  Result again = run("empty.deck\nold.rpt\nY\n");
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, kPrompts + kQuestion);
  EXPECT_EQ(get("old.rpt"), "old contents\r\n");
}

TEST_F(EndToEnd, DeckEndingAfterCard2LeavesHeaderAndTitle) {
  put("short.deck", "    0007SHORT DECK\n40.0002.0002.00020.00 516.000 0 0\n");
  Result r = run("short.deck\nshort.rpt\n");
  EXPECT_EQ(r.status, 0);
  std::string report = get("short.rpt");
  EXPECT_NE(report.find("SHORT DECK"), std::string::npos);
  EXPECT_EQ(report.find("CENTER LINE"), std::string::npos);
  EXPECT_EQ(report.back(), '\n');
}

TEST_F(EndToEnd, MissingInputIsReportedBeforeTheQuestion) {
  put("old.rpt", "old\r\n");
  Result r = run("missing.deck\nold.rpt\nY\n");
  EXPECT_EQ(r.status, 29);
  EXPECT_EQ(r.out, kPrompts);
  EXPECT_EQ(r.err, "pierlive: severe (29): file not found, unit 5, file " + full("missing.deck") + "\n");
  EXPECT_EQ(get("old.rpt"), "old\r\n");

  Result no_dir = run("nowhere/deck\nnew.rpt\n");
  EXPECT_EQ(no_dir.status, 29);
  EXPECT_EQ(no_dir.err, "pierlive: severe (29): file not found, unit 5, file " + full("nowhere/deck") + "\n");
  EXPECT_FALSE(fs::exists(path("new.rpt")));
}

TEST_F(EndToEnd, StandardInputEndingEarlyIsAnEndOfFileError) {
  put_example("two-lane.deck");
  struct Early {
    std::string input;
    std::string err;
  };
  put("old.rpt", "old\r\n");
  for (const Early& e : {
           Early{"", "pierlive: severe (24): end-of-file during read, unit 4, file CON\n"},
           Early{"two-lane.deck\n", "pierlive: severe (24): end-of-file during read, unit 4, file CON\n"},
           Early{"two-lane.deck\nold.rpt\n", "pierlive: severe (24): end-of-file during read, unit -5, file stdin\n"},
       }) {
    SCOPED_TRACE(e.input);
    Result r = run(e.input);
    EXPECT_EQ(r.status, 24);
    EXPECT_EQ(r.err, e.err);
    EXPECT_EQ(get("old.rpt"), "old\r\n");
  }
}

TEST_F(EndToEnd, OpenAndReadFailuresCarryTheirNumbers) {
  put_example("two-lane.deck");
  fs::create_directory(path("a-directory"));

  Result blank = run("   \nnew.rpt\n");
  EXPECT_EQ(blank.status, 43);
  EXPECT_EQ(blank.err, "pierlive: severe (43): file name speci" "fication error, unit 5, file " +
                           fs::canonical(dir_).string() + "\n");

  // A directory is no deck: it fails as an open, before the report is touched.
  Result dir_as_deck = run("a-directory\nnew.rpt\n");
  EXPECT_EQ(dir_as_deck.status, 30);
  EXPECT_EQ(dir_as_deck.err, "pierlive: severe (30): open failure, unit 5, file " + full("a-directory") + "\n");
  EXPECT_FALSE(fs::exists(path("new.rpt")));

  // A file that opens but whose reading the system refuses.
  if (fs::exists("/proc/self/mem")) {
    Result unreadable = run("/proc/self/mem\nnew.rpt\n");
    EXPECT_EQ(unreadable.status, 39);
    EXPECT_EQ(unreadable.err.rfind("pierlive: severe (39): error during read, unit 5, file /proc/", 0), 0u);
    EXPECT_EQ(get("new.rpt"), "");
  }

  // The path in the error line is the one the file system resolves.
  fs::create_directories(path("deep/er"));
  fs::create_directory_symlink(path("deep/er"), path("link"));
  Result through_link = run("link/../missing.deck\nnew2.rpt\n");
  EXPECT_EQ(through_link.status, 29);
  EXPECT_EQ(through_link.err, "pierlive: severe (29): file not found, unit 5, file " + full("deep/missing.deck") + "\n");

  // A name that the existence test misses but creation finds taken: a
  // link to nowhere.
  fs::create_symlink(path("nowhere/at-all"), path("dangling.rpt"));
  Result taken = run("two-lane.deck\ndangling.rpt\n");
  EXPECT_EQ(taken.status, 10);
  EXPECT_EQ(taken.out, kPrompts);
  EXPECT_EQ(taken.err, "pierlive: severe (10): cannot overwrite existing file, unit 6, file " + full("dangling.rpt") + "\n");

  Result dir_as_report = run("two-lane.deck\na-directory\nY\n");
  EXPECT_EQ(dir_as_report.status, 30);
  EXPECT_EQ(dir_as_report.err, "pierlive: severe (30): open failure, unit 6, file " + full("a-directory") + "\n");
}

TEST_F(EndToEnd, ConversionErrorKeepsWhatWasWritten) {
  put("bad.deck", "    0009BAD FORCE\n40.0002.0002.00020.00 5l6.000 0 0\n4.0 8.0 8.0 8.0 8.0\n");
  Result r = run("bad.deck\nbad.rpt\n");
  EXPECT_EQ(r.status, 64);
  EXPECT_EQ(r.err, "pierlive: severe (64): input conversion error, unit 5, file " + full("bad.deck") +
                       "\npierlive: bad.deck, card 2, columns 24-29 (FORCE): \"l6.000\" is not a number\n");
  std::string report = get("bad.rpt");
  EXPECT_NE(report.find("BAD FORCE"), std::string::npos);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
}

// The force field of card 2 in number forms that read 16 and in forms that
// only look like numbers: an exponent letter needs an integer after it.
TEST_F(EndToEnd, ExponentNeedsItsInteger) {
  auto deck = [](const std::string& force) {
    return "    0012EXPONENTS\n40.0002.0002.00020.00 5" + force + " 0 0\n4.0 8.0 8.0 8.0 8.0\n";
  };
  put("plain.deck", deck("16.000"));
  ASSERT_EQ(run("", {"plain.deck", "plain.rpt"}).status, 0);
  for (const std::string force : {"1.6E1 ", "16.E0 ", "160D+2", "1.6e+1", " 16E3 "}) {
    SCOPED_TRACE(force);
    put("exp.deck", deck(force));
    fs::remove(path("exp.rpt"));
    Result r = run("", {"exp.deck", "exp.rpt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(mask_clock(get("exp.rpt")), mask_clock(get("plain.rpt")));
  }
  for (const std::string force : {"2.E   ", "4.0E  ", "  E   ", "1.6E+ ", "E1    ", "  -   "}) {
    SCOPED_TRACE(force);
    put("bad.deck", deck(force));
    fs::remove(path("bad.rpt"));
    Result r = run("", {"bad.deck", "bad.rpt"});
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.err, "pierlive: severe (64): input conversion error, unit 5, file " + full("bad.deck") +
                         "\npierlive: bad.deck, card 2, columns 24-29 (FORCE): \"" + force + "\" is not a number\n");
    EXPECT_NE(get("bad.rpt").find("EXPONENTS"), std::string::npos);
  }
}

// A line has a bound: an endless one ends the run at once with error 22,
// one of exactly 1 MiB is still a card.
TEST_F(EndToEnd, OverlongLineEndsTheRun) {
  auto start = std::chrono::steady_clock::now();
  Result zero = run("", {"/dev/zero", "zero.rpt"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(zero.status, 22);
  EXPECT_EQ(zero.err, "pierlive: severe (22): input record too long, unit 5, file /dev/zero\n");
  EXPECT_EQ(get("zero.rpt"), "");

  put_example("two-lane.deck");
  const std::string deck = get("two-lane.deck");
  const std::string card1 = deck.substr(0, deck.find('\n'));
  const std::string rest = deck.substr(deck.find('\n'));
  for (std::size_t length : {std::size_t{1} << 20, (std::size_t{1} << 20) + 1}) {
    put("long.deck", card1 + std::string(length - card1.size(), ' ') + rest);
    fs::remove(path("long.rpt"));
    Result r = run("", {"long.deck", "long.rpt"});
    if (length == std::size_t{1} << 20) {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(mask_clock(get("long.rpt")), mask_clock(expected_report("two-lane")));
    } else {
      EXPECT_EQ(r.status, 22);
      EXPECT_EQ(r.err, "pierlive: severe (22): input record too long, unit 5, file " + full("long.deck") + "\n");
    }
  }
}

TEST_F(EndToEnd, FullDiskIsAWriteError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  put_example("two-lane.deck");
  Result r = run("two-lane.deck\n/dev/full\nY\n");
  EXPECT_EQ(r.status, 38);
  EXPECT_EQ(r.err, "pierlive: severe (38): error during write, unit 6, file /dev/full\n");

  // The refused header write is reported, not the bad card read after it.
  put("bad.deck", "    0001TITLE\nABC\n");
  Result first = run("bad.deck\n/dev/full\nY\n");
  EXPECT_EQ(first.status, 38);
  EXPECT_EQ(first.err, "pierlive: severe (38): error during write, unit 6, file /dev/full\n");
}

TEST_F(EndToEnd, CommandLineWritesTheSameReportAsTheDialogue) {
  put_example("two-lane.deck");
  Result r = run("", {"two-lane.deck", "cli.rpt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(mask_clock(get("cli.rpt")), mask_clock(expected_report("two-lane")));

  // An existing report is left alone without --force, rewritten with it.
  put("cli.rpt", "keep me");
  Result refused = run("", {"two-lane.deck", "cli.rpt"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "pierlive: cli.rpt exists; use --force to rewrite it\n");
  EXPECT_EQ(get("cli.rpt"), "keep me");
  for (const char* force : {"--force", "-f"}) {
    put("cli.rpt", std::string(50000, 'x'));
    Result forced = run("", {force, "two-lane.deck", "cli.rpt"});
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(mask_clock(get("cli.rpt")), mask_clock(expected_report("two-lane")));
  }

  // After --, a name may begin with a dash.
  fs::copy_file(path("two-lane.deck"), path("-odd.deck"));
  EXPECT_EQ(run("", {"--", "-odd.deck", "odd.rpt"}).status, 0);
  EXPECT_EQ(mask_clock(get("odd.rpt")), mask_clock(expected_report("two-lane")));

  // Names of any length, and the same error lines as the dialogue.
  const std::string long_name = "a-report-name-well-beyond-twenty-four-characters.rpt";
  EXPECT_EQ(run("", {"two-lane.deck", long_name}).status, 0);
  EXPECT_TRUE(fs::exists(path(long_name)));
  Result missing = run("", {"missing.deck", "x.rpt"});
  EXPECT_EQ(missing.status, 29);
  EXPECT_EQ(missing.err, "pierlive: severe (29): file not found, unit 5, file " + full("missing.deck") + "\n");
}

TEST_F(EndToEnd, HelpVersionAndBadUsage) {
  Result help = run("", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: pierlive", 0), 0u);
  EXPECT_EQ(run("", {"-h"}).out, help.out);
  Result version = run("", {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("pierlive ", 0), 0u);
  EXPECT_EQ(version.out, "pierlive 1.0.0\n");
  // Standing alone or not at all; an unknown option wherever it stands.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"only-one-name"}, {"a", "b", "c"}, {"-f", "a"}, {"--version", "extra"},
        {"--help", "--bogus"}, {"--bogus", "--help"}, {"a", "b", "-x"}}) {
    Result bad = run("", args);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind("pierlive: ", 0), 0u);
    EXPECT_TRUE(bad.err.ends_with("\n" + help.out)) << bad.err;
  }
}

// From the command line a deck that ends early is not a success: a warning
// names the missing card and the status is 65; the report is as before.
TEST_F(EndToEnd, ShortDeckFromTheCommandLineEndsWithStatus65) {
  put("short.deck", "    0007SHORT DECK\n40.0002.0002.00020.00 516.000 0 0\n");
  Result r = run("", {"short.deck", "short.rpt"});
  EXPECT_EQ(r.status, 65);
  EXPECT_EQ(r.err,
            "pierlive: warning: the deck short.deck ends before card 3; the report stops there\n"
            "pierlive: short.deck, card 3 (beam spacings: D(1) to D(5)): missing, the deck ends before it\n");
  Result dialogue = run("short.deck\ndialogue.rpt\n");
  EXPECT_EQ(dialogue.status, 0);
  EXPECT_EQ(dialogue.err, "");
  EXPECT_EQ(mask_clock(get("short.rpt")), mask_clock(get("dialogue.rpt")));

  put("empty.deck", "");
  Result empty = run("", {"empty.deck", "empty.rpt"});
  EXPECT_EQ(empty.status, 65);
  EXPECT_EQ(empty.err,
            "pierlive: warning: the deck empty.deck ends before card 1; the report stops there\n"
            "pierlive: empty.deck, card 1 (title: NPROB, TITLE): missing, the deck ends before it\n");
  EXPECT_EQ(get("empty.rpt"), "");
}

TEST_F(EndToEnd, AllBlankNameOnTheCommandLineIsError43) {
  put_example("two-lane.deck");
  Result report = run("", {"two-lane.deck", "   "});
  EXPECT_EQ(report.status, 43);
  EXPECT_EQ(report.err, "pierlive: severe (43): file name speci" "fication error, unit 6, file " + full("   ") + "\n");
  Result deck = run("", {" ", "new.rpt"});
  EXPECT_EQ(deck.status, 43);
  EXPECT_EQ(deck.err, "pierlive: severe (43): file name speci" "fication error, unit 5, file " + full(" ") + "\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // the deck alone
}

// From a working directory deeper than a path can name, runs still work and
// an error line names the file as asked.
TEST_F(EndToEnd, DeepWorkingDirectory) {
  const std::string step(200, 'd');
  const int depth = 25;  // over 5,000 characters below the temporary directory
  int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  for (int k = 0; k < depth; ++k) {
    ASSERT_EQ(::mkdirat(fd, step.c_str(), 0755), 0);
    int next = ::openat(fd, step.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = next;
  }
  const std::string deck = slurp(fs::path(PIERLIVE_SOURCE_DIR) / "examples" / "two-lane.deck");
  int deck_fd = ::openat(fd, "two-lane.deck", O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(::write(deck_fd, deck.data(), deck.size()), static_cast<ssize_t>(deck.size()));
  ::close(deck_fd);
  auto go_deep = [&] {
    for (int k = 0; k < depth; ++k) {
      if (::chdir(step.c_str()) != 0) ::_exit(126);
    }
  };

  Result missing = run("", {"missing.deck", "r.rpt"}, go_deep);
  EXPECT_EQ(missing.status, 29);
  EXPECT_EQ(missing.err, "pierlive: severe (29): file not found, unit 5, file missing.deck\n");
  Result ok = run("", {"two-lane.deck", "r.rpt"}, go_deep);
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.err, "");
  Result again = run("", {"--force", "two-lane.deck", "r.rpt"}, go_deep);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "");
  struct stat st {};
  EXPECT_EQ(::fstatat(fd, "r.rpt", &st, 0), 0);
  EXPECT_EQ(st.st_size, static_cast<off_t>(expected_report("two-lane").size()));
  ::close(fd);

  // Out of the chain from the bottom, as no path reaches it whole.
  for (int k = depth; k > 0; --k) {
    int dir = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    for (int j = 1; j < k; ++j) {
      int next = ::openat(dir, step.c_str(), O_RDONLY | O_DIRECTORY);
      ::close(dir);
      dir = next;
    }
    int bottom = ::openat(dir, step.c_str(), O_RDONLY | O_DIRECTORY);
    for (const char* name : {"two-lane.deck", "r.rpt"}) ::unlinkat(bottom, name, 0);
    ::close(bottom);
    EXPECT_EQ(::unlinkat(dir, step.c_str(), AT_REMOVEDIR), 0);
    ::close(dir);
  }
}

// However the report names the deck, the deck is never written: status 2,
// a line naming both, and in the dialogue no overwrite question.
TEST_F(EndToEnd, ReportThatIsTheDeckIsRefused) {
  put_example("two-lane.deck");
  const std::string deck = get("two-lane.deck");
  fs::create_symlink("two-lane.deck", path("link.deck"));
  fs::create_hard_link(path("two-lane.deck"), path("hard.deck"));
  for (const std::string report : {"two-lane.deck", "./two-lane.deck", "link.deck", "hard.deck"}) {
    SCOPED_TRACE(report);
    const std::string err =
        "pierlive: the report " + report + " is the deck two-lane.deck itself; nothing written\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"two-lane.deck", report}, {"--force", "two-lane.deck", report}}) {
      Result r = run("", args);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.err, err);
    }
    Result dialogue = run("two-lane.deck\n" + report + "\nY\n");
    EXPECT_EQ(dialogue.status, 2);
    EXPECT_EQ(dialogue.out, kPrompts);
    EXPECT_EQ(dialogue.err, err);
    EXPECT_EQ(get("two-lane.deck"), deck);
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"hard.deck", "link.deck", "two-lane.deck"}));

  // A report reply cut to the deck's own 24-character name.
  fs::rename(path("hard.deck"), path("bridge-17-north-span.dek"));
  Result cut = run("bridge-17-north-span.dek\nbridge-17-north-span.dek.rpt\ny\n");
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.out, kPrompts);
  EXPECT_EQ(get("bridge-17-north-span.dek"), deck);
}

// A rewrite keeps the old report's permissions, rewrites a linked report's
// target, and on an error keeps the records written before it.
TEST_F(EndToEnd, RewriteKeepsModeAndLinkAndWhatWasWritten) {
  put_example("two-lane.deck");
  put("real.rpt", "old\r\n");
  fs::permissions(path("real.rpt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.rpt", path("link.rpt"));
  EXPECT_EQ(run("", {"--force", "two-lane.deck", "link.rpt"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(path("link.rpt")));
  EXPECT_EQ(mask_clock(get("real.rpt")), mask_clock(expected_report("two-lane")));
  EXPECT_EQ(fs::status(path("real.rpt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  put("bad.deck", "    0009BAD FORCE\n40.0002.0002.00020.00 5l6.000 0 0\n");
  Result bad = run("", {"--force", "bad.deck", "link.rpt"});
  EXPECT_EQ(bad.status, 64);
  std::string report = get("real.rpt");
  EXPECT_NE(report.find("BAD FORCE"), std::string::npos);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"bad.deck", "link.rpt", "real.rpt", "two-lane.deck"}));
}

// Two runs rewriting one report at once: each report is whole, never a mix.
TEST_F(EndToEnd, ConcurrentRewritesNeverMix) {
  put_example("largest.deck");
  put_example("skewed-16-beams.deck");
  const std::string largest = mask_clock(expected_report("largest"));
  const std::string skewed = mask_clock(expected_report("skewed-16-beams"));
  for (int round = 0; round < 10; ++round) {
    put("shared.rpt", "old\r\n");
    pid_t a = start({"--force", "largest.deck", "shared.rpt"});
    pid_t b = start({"--force", "skewed-16-beams.deck", "shared.rpt"});
    EXPECT_EQ(finish(a), 0);
    EXPECT_EQ(finish(b), 0);
    std::string report = mask_clock(get("shared.rpt"));
    EXPECT_TRUE(report == largest || report == skewed) << "round " << round << ", " << report.size() << " bytes";
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"largest.deck", "shared.rpt", "skewed-16-beams.deck"}));
}

// A run waits while another holds the report, and gives up after a while
// with error 75.
TEST_F(EndToEnd, RunWaitsForTheReportsLock) {
  put_example("two-lane.deck");
  put("held.rpt", "old\r\n");
  int holder = ::open(path("held.rpt").c_str(), O_RDONLY | O_CLOEXEC);  // the lock stays here
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  Result busy = run("", {"--force", "two-lane.deck", "held.rpt"});
  EXPECT_EQ(busy.status, 75);
  EXPECT_EQ(busy.err, "pierlive: severe (75): file in use by another run, unit 6, file " + full("held.rpt") + "\n");
  EXPECT_EQ(get("held.rpt"), "old\r\n");

  pid_t waiting = start({"--force", "two-lane.deck", "held.rpt"});
  ::usleep(300000);
  int wstatus = 0;
  EXPECT_EQ(::waitpid(waiting, &wstatus, WNOHANG), 0);  // still waiting
  EXPECT_EQ(get("held.rpt"), "old\r\n");
  ::close(holder);
  EXPECT_EQ(finish(waiting), 0);
  EXPECT_EQ(mask_clock(get("held.rpt")), mask_clock(expected_report("two-lane")));
}

// A run killed after its first write leaves the old report as it was, and
// the next run goes ahead.
// A run killed after its first write, over an old report and on a new one:
// the old report is as it was, and no new report stands in the next run's way.
TEST_F(EndToEnd, KilledRunLeavesTheOldReport) {
  put_example("two-lane.deck");
  const std::string deck = get("two-lane.deck");
  const std::string old_report = std::string(70000, 'o') + "\r\n";
  put("old.rpt", old_report);
  ASSERT_EQ(::mkfifo(path("slow.deck").c_str(), 0644), 0);
  for (const std::string report : {"old.rpt", "new.rpt"}) {
    SCOPED_TRACE(report);
    pid_t pid = start({"--force", "slow.deck", report});
    int feed = ::open(path("slow.deck").c_str(), O_WRONLY);
    const std::string card1 = deck.substr(0, deck.find('\n') + 1);
    ASSERT_EQ(::write(feed, card1.data(), card1.size()), static_cast<ssize_t>(card1.size()));
    // The header is written out before card 2 is read: wait until it is.
    bool written = false;
    for (int k = 0; k < 500 && !written; ++k) {
      for (const auto& entry : fs::directory_iterator(dir_)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("." + report + ".", 0) == 0 && fs::file_size(entry.path()) > 0) written = true;
      }
      if (!written) ::usleep(10000);
    }
    ASSERT_TRUE(written);
    ::kill(pid, SIGKILL);
    EXPECT_EQ(finish(pid), 128 + SIGKILL);
    ::close(feed);
  }
  EXPECT_EQ(get("old.rpt"), old_report);
  EXPECT_FALSE(fs::exists(path("new.rpt")));

  Result next = run("", {"--force", "two-lane.deck", "old.rpt"});
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(mask_clock(get("old.rpt")), mask_clock(expected_report("two-lane")));
  EXPECT_EQ(run("", {"two-lane.deck", "new.rpt"}).status, 0);  // no --force needed
}

// A file-size limit is a refused write: error 38 and its line, not a signal.
TEST_F(EndToEnd, FileSizeLimitIsAWriteError) {
  put_example("largest.deck");
  Result r = run("", {"largest.deck", "big.rpt"}, [] {
    struct rlimit limit {65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(r.status, 38);
  EXPECT_EQ(r.err, "pierlive: severe (38): error during write, unit 6, file " + full("big.rpt") + "\n");
  // What fitted under the limit is in place.
  EXPECT_EQ(mask_clock(get("big.rpt")), mask_clock(expected_report("largest").substr(0, 65536)));

  // Rewriting a whole old report, the refused write leaves the old one whole.
  const std::string old_report = std::string(100000, 'o') + "\r\n";
  put("old.rpt", old_report);
  Result rewrite = run("", {"--force", "largest.deck", "old.rpt"}, [] {
    struct rlimit limit {65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(rewrite.status, 38);
  EXPECT_EQ(get("old.rpt"), old_report);
}

// A report name near the file system's limit still has room for the file
// written beside it; a name beyond the limit is a name error, leaving nothing.
TEST_F(EndToEnd, LongReportNames) {
  put_example("two-lane.deck");
  const std::string longest(255, 'a');
  EXPECT_EQ(run("", {"two-lane.deck", longest}).status, 0);
  EXPECT_EQ(mask_clock(get(longest)), mask_clock(expected_report("two-lane")));
  EXPECT_EQ(run("", {"two-lane.deck", longest + "b"}).status, 43);
  EXPECT_EQ(names(), (std::vector<std::string>{longest, "two-lane.deck"}));
}

TEST_F(EndToEnd, RefusedDeckEndsWithStatus65) {
  struct Refusal {
    std::string deck;
    std::string text;
    std::string where;  // the second line: the field and the bound it breaks
  };
  const std::string card1 = "    0011REFUSED\n";
  // FORCE 1E36 as a float is 999999961690316245365415600208216064; times up
  // to 30 wheel lines, a fraction of 2 + 76/24 and a factor of 10 it passes
  // the largest float, 3.4E38. Beam 2 at 1E9 + 1 rounds back onto beam 1 at
  // 1E9: single precision keeps 24 bits, 64 apart there.
  for (const Refusal& r :
       {Refusal{card1 + "40.0002.0002.00020.0025 16.000 0 0\n", "DECK REFUSED: NUMBER OF BEAMS  25 IS OUTSIDE 2 TO 20",
                "card 2, columns 22-23 (NBEAM): 25 is outside 2 to 20"},
        {card1 + "40.0002.0002.00020.00 21.E+36 0 0\n 8.024.0\n",
         "DECK REFUSED: FORCE 999999961690316245365415600208216064.000 TIMES THE LARGEST FRACTION AND FACTOR IS NOT "
         "FINITE",
         "card 2, columns 24-29 (FORCE): 999999961690316245365415600208216064.000 times the largest fraction and "
         "factor is not finite"},
        {card1 + "40.0002.0002.00020.00 2 16.000 0 0\n1.E9 1.0\n",
         "DECK REFUSED: BEAM SPACING D( 2)     1.000 PUTS BEAM  2 ON BEAM  1",
         "card 3, columns 5-8 (D(2)): 1.000 puts beam 2 on beam 1"}}) {
    SCOPED_TRACE(r.text);
    put("refused.deck", r.deck);
    for (bool dialogue : {true, false}) {
      fs::remove(path("refused.rpt"));
      Result run_result = dialogue ? run("refused.deck\nrefused.rpt\n") : run("", {"refused.deck", "refused.rpt"});
      EXPECT_EQ(run_result.status, 65);
      EXPECT_EQ(run_result.err, "pierlive: " + r.text + "\npierlive: refused.deck, " + r.where + "\n");
      std::string report = get("refused.rpt");
      ASSERT_GT(report.size(), r.text.size() + 3);
      EXPECT_EQ(report.substr(report.size() - r.text.size() - 3), "\n" + r.text + "\r\n");
    }
  }
}

// A deck that stops the run gets a second line on standard error naming
// the card, the field's columns and the field, after the first line that
// scripts read: for a field that is not a number (at the columns it stood
// in, a comma moving it), for a refused value and for a missing card.
TEST_F(EndToEnd, SecondErrorLinePointsAtTheField) {
  const std::string card1 = "    0013FIELDS\n";
  const std::string card2 = "40.0002.0002.00020.00 516.000 0 0\n";
  const std::string conversion =
      pierlive::records::error_line({pierlive::records::kInputConversion, pierlive::records::Unit::Input, full("f.deck")});
  struct Row {
    const char* what;
    std::string cards;
    int status;
    std::string first;
    std::string second;
  };
  const Row rows[] = {
      {"letter in FORCE", "40.0002.0002.00020.00 5l6.000 0 0\n", 64, conversion,
       "f.deck, card 2, columns 24-29 (FORCE): \"l6.000\" is not a number"},
      {"commas move FORCE", "40.0,2.0,2.0,20.0,5,1x.0,0,0\n", 64, conversion,
       "f.deck, card 2, columns 21-24 (FORCE): \"1x.0\" is not a number"},
      {"two points in D(2)", card2 + "4.0 8..08.0 8.0 8.0\n", 64, conversion,
       "f.deck, card 3, columns 5-8 (D(2)): \"8..0\" is not a number"},
      {"sign after a digit in XCOL(2)", "40.0002.0002.00020.00 516.000 0 23.000  0\n4.0 8.0 8.0 8.0 8.0\n10.0 2-0\n", 64,
       conversion, "f.deck, card 4, columns 6-10 (XCOL(2)): \"2-0\" is not a number"},
      {"25 beams", "40.0002.0002.00020.0025 16.000 0 0\n", 65,
       "pierlive: DECK REFUSED: NUMBER OF BEAMS  25 IS OUTSIDE 2 TO 20",
       "f.deck, card 2, columns 22-23 (NBEAM): 25 is outside 2 to 20"},
      {"6 columns", "40.0002.0002.00020.00 516.000 0 6\n", 65,
       "pierlive: DECK REFUSED: NUMBER OF COLUMNS   6 IS OUTSIDE 0 TO 5",
       "f.deck, card 2, columns 32-33 (NCOL): 6 is above 5"},
      {"D(3) of 0", card2 + "4.0 8.0 0.0 8.0 8.0\n", 65,
       "pierlive: DECK REFUSED: BEAM SPACING D( 3)     0.000 IS NOT ABOVE 0",
       "f.deck, card 3, columns 9-12 (D(3)): 0.000 is not above 0"},
      {"13 lanes", "164.002.0002.00082.00 516.000 0 0\n4.0 8.0 8.0 8.0 8.0\n", 65,
       "pierlive: DECK REFUSED: MAXIMUM # OF TRUCKS  13 IS OUTSIDE 0 TO 12",
       "f.deck, card 2, columns 30-31 (MAXTRK): 0 takes one truck per 12-ft lane, 13 trucks, above 12"},
      {"ends before card 4", "40.0002.0002.00020.00 516.000 0 23.000  0\n4.0 8.0 8.0 8.0 8.0\n", 65,
       "pierlive: warning: the deck f.deck ends before card 4; the report stops there",
       "f.deck, card 4 (columns: XCOL(1) to XCOL(2)): missing, the deck ends before it"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    put("f.deck", card1 + row.cards);
    Result r = run("", {"--force", "f.deck", "f.rpt"});
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.err, row.first + "\npierlive: " + row.second + "\n");
  }
}

}  // namespace
