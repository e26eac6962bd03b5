// One run of the program, from the opening to the last card: the main
// routine, entered from the console dialogue, from the command line or, for
// tests, fuzzing and benchmarks, with the deck and the report in memory.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "records/clock.hpp"
#include "records/connection.hpp"
#include "app/opening.hpp"
#include "app/run_outcome.hpp"
#include "app/side_outputs.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// The warning lines of the card entries that do not fit their six columns:
// one per entry, the first ten, then the count of the rest; empty when every
// entry fits.
std::string card_overflow_warning(const Deck& deck, const CaseTable& table);

// The same for the further cases numbered on from NCASE: an entry too wide
// for its card is warned of whatever case it belongs to.
std::string card_overflow_warning(const Deck& deck, std::span<const CaseRecord> further, int NCASE);

// The whole run on the given connections (standard input and output already
// attached). Every connection is closed when it returns.
RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names);
// The same, keeping what the run worked out in `results`.
RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names, RunResults& results);
// The same with the data files of a command-line run: opened with the
// report, under its lock; written beside their names once the report is
// complete; renamed into place just before it. When one of them fails,
// neither they nor the report take their names. `side` keeps the tables to
// show after the run.
RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names, RunResults& results,
                       const SideOutputs& outputs, SideFiles& side);

// The deck and the report run after the files are open; `results` receives
// the deck and every case as they are formed.
RunOutcome write_report(records::Connections& c, const records::TimeString& time, const records::DateString& date,
                        RunResults& results);

// What the command line makes of a run once its report is written: the
// frame and the design options checked against the deck (with `outputs`),
// the warnings of lost wheel lines, the status of a short deck, of a deck
// whose trucks do not fit and of card entries too wide, and the run's
// warnings before its message. True when the run is refused as a usage
// error instead, `outcome` saying why: nothing is to be written.
bool judge_run(const std::string& deck_name, const FileNames& names, const SideOutputs* outputs,
               RunResults& results, RunOutcome& outcome);

// A whole run held in memory: deck bytes in, report bytes appended to `report`.
RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date);
RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date, RunResults& results);
// The same with the deck and the report named as a command-line run names
// them, and the options' warnings before the deck's.
RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date, RunResults& results, const FileNames& names,
                         const RunWarnings& option_warnings);

}  // namespace pierlive
