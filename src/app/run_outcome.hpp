// What a run ends with and how it names its files: shared by the run's
// orchestration, its data files and main.
#pragma once

#include <string>

#include "app/exit_status.hpp"
#include "app/opening.hpp"

namespace pierlive {

struct RunOutcome {
  int status = code(ExitStatus::Complete);  // an ExitStatus
  std::string message;   // lines for standard error, without the last line end; or empty
  int missing_card = 0;  // the deck ended before this card (status 0 so far)
  std::string missing_where{};  // that card and its fields, for the warning's second line
  bool no_cases = false;       // the trucks do not fit: the report has the message and no cases
  bool card_overflow = false;  // some card entry does not fit its field; `message` names them

  // Whether the data files are due: after status 0, and after the two
  // warnings whose results are nonetheless whole and true.
  bool data_files_due() const { return status == 0 || no_cases || card_overflow; }
};

// How the run names its files.
struct FileNames {
  bool from_dialogue = true;
  std::string deck;
  std::string report;
  ExistingReport existing = ExistingReport::Ask;
};

}  // namespace pierlive
