// Connections: the buffered byte streams behind the console, the deck and the
// report, and the carriage-control translation of the report's records.
// A stream is a file descriptor or, for runs held in memory, a string.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "records/file_safety.hpp"
#include "records/severe.hpp"
#include "records/unique_fd.hpp"

namespace pierlive::records {

// Longest record the layer builds or keeps; characters beyond are dropped.
inline constexpr int kMaxRecord = 2048;
// Longest input line read at all: a longer one (an endless one from a device
// or a stray binary file) ends the run instead of being read for ever.
inline constexpr std::size_t kMaxLine = std::size_t{1} << 20;

// Buffered output. A failed write is remembered and reported by the caller,
// which knows the connection; later writes are then dropped.
class ByteOut {
 public:
  void attach_fd(int fd) { fd_ = fd; }
  void attach_memory(std::string* memory) { memory_ = memory; }

  void put(const char* data, std::size_t size);
  void put(char c) { put(&c, 1); }
  bool flush();
  bool failed() const { return error_ != 0; }
  // Whether anything at all was put, written out or not.
  bool used() const { return used_ever_; }

 private:
  std::array<char, 1 << 15> buffer_;
  std::size_t used_ = 0;
  int fd_ = -1;
  std::string* memory_ = nullptr;
  bool used_ever_ = false;
  int error_ = 0;
};

// Buffered input of records: lines up to a line feed, a carriage return
// before it dropped; a last line without a line feed is a record too. A line
// of more than kMaxLine bytes before its line feed is TooLong.
class LineReader {
 public:
  enum class Status { Record, End, Error, TooLong };

  void attach_fd(int fd) { fd_ = fd; }
  void attach_memory(std::string_view memory) {
    memory_ = memory;
    from_memory_ = true;
  }
  // The record stays valid until the next call.
  Status next(std::string_view& record);

 private:
  bool fill();  // false at end of input or on a read error

  std::array<char, 1 << 15> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  int fd_ = -1;
  std::string_view memory_;
  bool from_memory_ = false;
  bool at_end_ = false;
  int error_ = 0;
  std::array<char, kMaxRecord> record_;
};

// The report: column 1 of each record selects the line spacing and becomes
// form feed, line feed and carriage return bytes.
class PrintFile {
 public:
  ByteOut& bytes() { return bytes_; }
  const ByteOut& bytes() const { return bytes_; }
  void record(std::string_view record);
  // End of the run: the owed line feed, then everything flushed.
  bool finish();

 private:
  ByteOut bytes_;
  bool line_feed_owed_ = false;
};

// Everything one run reads or writes.
struct Connections {
  ByteOut console_out;   // standard output: prompts and list-directed lines
  LineReader console_in;  // standard input: file names and the overwrite reply
  LineReader input;       // the deck
  std::string input_name;
  PrintFile output;       // the report
  std::string output_name;
  bool output_open = false;
  UniqueFd input_fd;   // descriptors the opening made, closed with the run
  UniqueFd output_fd;
  // A report that is a plain file is written beside it (output_fd unused)
  // and takes its place when the run ends, if the run wrote anything.
  Replacement report_swap;
  UniqueFd report_lock_fd;  // the report's own file, locked for the run

  // Whether the new report written beside its name is to take it: a new
  // report always (empty when the run wrote nothing), a rewrite only when
  // the run wrote anything and every write went through.
  bool report_due() const;
  // Closes the run: the report's owed line feed, every buffer flushed, the
  // new report in place. Throws Severe when the report cannot be written out.
  void close();
  // The same on the error path: failures are no longer reported.
  void close_quietly();
  // Drops the new report written beside the old one (or beside its name):
  // the old report, or no report, stays. A report written directly (a
  // device, a pipe) keeps what it was given.
  void drop_report();

 private:
  int close_report();  // 0, or the error number of the report
};

}  // namespace pierlive::records
