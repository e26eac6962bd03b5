// What a run ends with and how it names its files: shared by the run's
// orchestration, its data files and main.
#pragma once

#include <string>

#include "app/opening.hpp"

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

}  // namespace pierlive
