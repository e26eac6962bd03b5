// The run's opening: the file names (from the console dialogue or from the
// command line), the deck opened for reading, the report created new or,
// when it exists and the user agrees, rewritten through a file beside it that
// takes its place at the end of the run. The deck is never the report.
#pragma once

#include <string>

#include "records/connection.hpp"

namespace pierlive {

// How an existing report is treated.
enum class ExistingReport {
  Ask,      // the dialogue's question: only "Y" or "y" rewrites it
  Refuse,   // the command line without --force: stop before touching it
  Rewrite,  // the command line with --force
};

enum class Opened {
  Ready,     // both files open
  Declined,  // the user kept the existing report: "EXITING PROGRAM" written
  Exists,    // the report exists and the command line did not ask to rewrite it
  IsDeck,    // the report named is the deck itself: nothing written
};

// The dialogue: two prompts, two names of 24 characters, the files opened.
Opened open_by_dialogue(records::Connections& c);

// The command line: names as given, of any length.
Opened open_by_names(records::Connections& c, const std::string& deck_name, const std::string& report_name,
                     ExistingReport existing);

}  // namespace pierlive
