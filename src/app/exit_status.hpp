// Every exit status of the program in one place: its own (0, 2, 65) and the
// record layer's error numbers (records/severe.hpp), with which a file
// failure ends the run.
#pragma once

#include "records/severe.hpp"

namespace pierlive {

enum class ExitStatus : int {
  Complete = 0,  // the report complete (or kept, in the dialogue); --help, --version
  Usage = 2,     // a usage error; an existing file without --force; an output that is the deck
  DeckRefused = 65,  // a deck outside the data model
  // From the command line a deck that ends before its last card ends like a
  // refused one, so that a script can tell the short report from a whole one.
  ShortDeck = 65,
  // So does a deck whose trucks do not fit (a report without cases) and a run
  // with card entries too large for their fields (cards the pier-analysis
  // program would misread).
  NoCases = 65,
  CardOverflow = 65,
  PermissionDenied = records::kPermissionDenied,
  CannotOverwrite = records::kCannotOverwrite,
  RecordTooLong = records::kRecordTooLong,
  EndOfFile = records::kEndOfFile,
  FileNotFound = records::kFileNotFound,
  OpenFailure = records::kOpenFailure,
  WriteError = records::kWriteError,
  ReadError = records::kReadError,
  NoSuchDevice = records::kNoSuchDevice,
  NameSpecification = records::kNameSpecification,
  InputConversion = records::kInputConversion,
  FileInUse = records::kFileInUse,
};

// The number the process ends with.
constexpr int code(ExitStatus status) { return static_cast<int>(status); }

}  // namespace pierlive
