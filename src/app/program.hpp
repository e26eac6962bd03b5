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
// refused one, so that a script can tell the short report from a whole one;
// so does a deck whose trucks do not fit (a report without cases) and a run
// with card entries too large for their fields (cards the pier-analysis
// program would misread).
inline constexpr int kStatusShortDeck = 65;
inline constexpr int kStatusNoCases = 65;
inline constexpr int kStatusCardOverflow = 65;

struct RunOutcome {
  int status = 0;
  std::string message;   // lines for standard error, without the last line end; or empty
  int missing_card = 0;  // the deck ended before this card (status 0 so far)
  std::string missing_where{};  // that card and its fields, for the warning's second line
  bool no_cases = false;       // the trucks do not fit: the report has the message and no cases
  bool card_overflow = false;  // some card entry does not fit its field; `message` names them

  // Whether the data files are due: after status 0, and after the two
  // warnings whose results are nonetheless whole and true.
  bool data_files_due() const { return status == 0 || no_cases || card_overflow; }
};

// The warning lines of the card entries that do not fit their six columns:
// one per entry, the first ten, then the count of the rest; empty when every
// entry fits.
std::string card_overflow_warning(const Deck& deck, const CaseTable& table);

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
