// A command-line run held wholly in memory: the deck's text and the command
// line in; the report, every data file, the tables, the messages and the
// status out, as the console program would give them for the same deck,
// options and clock. No file is opened, so the file-safety statuses do not
// arise. The browser page runs the program through it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "records/clock.hpp"

namespace pierlive {

struct MemoryRun {
  int status = 0;                // the exit status of the console program
  std::string report;            // empty when the run is refused before it writes
  std::string standard_output;   // --help, --version, the reactions of --spans, the tables
  std::string standard_error;    // warnings and messages, each line ended
  // Every data file, whether the command line asks for it or not, so that
  // each can be offered; empty where the run has nothing to put in it.
  std::string json;
  std::string csv;
  std::string cards;
  std::string html;
  std::string design_csv;
};

// `args` is the command line after the program's name, options and the
// names of the deck and the report (the names appear in messages only).
// `ahead_deck` is the text of the deck `--ahead` names, if it names one.
MemoryRun run_command_in_memory(std::string_view deck, std::span<const std::string_view> args,
                                const records::Clock& clock, std::string_view ahead_deck = {});

}  // namespace pierlive
