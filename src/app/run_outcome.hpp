// What a run ends with and how it names its files: shared by the run's
// orchestration, its data files and main.
#pragma once

#include <string>

#include "app/exit_status.hpp"
#include "app/opening.hpp"

namespace pierlive {

struct RunOutcome {
  int status = code(ExitStatus::Complete);  // an ExitStatus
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

}  // namespace pierlive
