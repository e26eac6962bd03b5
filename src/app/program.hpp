// One run of the program, from the opening to the last card: the main
// routine, entered from the console dialogue, from the command line or, for
// tests, fuzzing and benchmarks, with the deck and the report in memory.
#pragma once

#include <string>
#include <string_view>

#include "records/clock.hpp"
#include "records/connection.hpp"
#include "app/opening.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// Exit statuses besides 0 and the record layer's error numbers.
inline constexpr int kStatusUsage = 2;
inline constexpr int kStatusRefused = 65;
// From the command line a deck that ends before its last card ends like a
// refused one, so that a script can tell the short report from a whole one.
inline constexpr int kStatusShortDeck = 65;

struct RunOutcome {
  int status = 0;
  std::string message;   // one line for standard error, or empty
  int missing_card = 0;  // the deck ended before this card (status 0 so far)
};

// How the run names its files.
struct FileNames {
  bool from_dialogue = true;
  std::string deck;
  std::string report;
  ExistingReport existing = ExistingReport::Ask;
};

// The whole run on the given connections (standard input and output already
// attached). Every connection is closed when it returns.
RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names);
// The same, keeping what the run worked out in `results`.
RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names, RunResults& results);

// The deck and the report run after the files are open; `results` receives
// the deck and every case as they are formed.
RunOutcome write_report(records::Connections& c, const records::TimeString& time, const records::DateString& date,
                        RunResults& results);

// A whole run held in memory: deck bytes in, report bytes appended to `report`.
RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date);
RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date, RunResults& results);

}  // namespace pierlive
