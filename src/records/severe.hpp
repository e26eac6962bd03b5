// The record layer's error path: the error numbers and texts of a failed
// open, read or write, the exception that carries one to the end of the run,
// and the full path under which a file is named in the error line.
#pragma once

#include <string>
#include <string_view>

namespace pierlive::records {

// Connection numbers printed in error lines.
enum class Unit : int {
  Console = 4,         // prompts out, file names in ("CON")
  Input = 5,           // the deck
  Output = 6,          // the report
  StandardInput = -5,  // the reply to the overwrite question
  DataFile = 7,        // a data file written beside the report (JSON, CSV, cards)
};

enum ErrorNumber : int {
  kPermissionDenied = 9,
  kCannotOverwrite = 10,
  kRecordTooLong = 22,
  kEndOfFile = 24,
  kFileNotFound = 29,
  kOpenFailure = 30,
  kWriteError = 38,
  kReadError = 39,
  kNoSuchDevice = 42,
  kNameSpecification = 43,
  kInputConversion = 64,
  kFileInUse = 75,  // another run writes the report
};

// The field a read could not decode: which of the read's items it was to
// fill (from 0), the columns it stood in on the record (from 1; a comma may
// end it before its width) and its characters as they stand there.
struct FieldAt {
  int item = -1;  // -1: not a field's fault
  int first = 0;
  int last = 0;
  std::string text;
};

// Thrown by the record layer; the run catches it, closes every connection
// and ends with `number` as its exit status.
struct Severe {
  int number;
  Unit unit;
  std::string file;  // as the error line names it
  FieldAt field{};   // kInputConversion: the field that did not decode
  // A second line for standard error, naming in the caller's words what was
  // being read (the deck's card and field); empty when nobody named it.
  std::string note{};
};

// "pierlive: severe (N): <text>, unit U, file F", without the line end.
std::string error_line(const Severe& error);

// The error line, and the note on a second line when there is one.
std::string error_lines(const Severe& error);

// The error number of an open that failed with `errno_value`.
int open_error_number(int errno_value);

// The name as the file system resolves it: absolute, against the current
// directory when relative, with "." and ".." and doubled slashes folded; the
// name as given when the working directory is too deep to be named.
std::string full_path(std::string_view name);

}  // namespace pierlive::records
