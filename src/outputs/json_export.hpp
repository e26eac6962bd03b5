// The whole run as one JSON document ("format": "pierlive/1"): the deck as
// read, the derived quantities, every case and the envelope; the basis the
// side outputs state their P-loads on, and the position sweep when run.
#pragma once

#include <string>

#include "model/envelope.hpp"
#include "analysis/load_basis.hpp"
#include "analysis/position_sweep.hpp"
#include "model/run_results.hpp"

namespace pierlive {

void append_run_json(std::string& out, const RunResults& results, const Envelope& envelope);

// What the side outputs add: the cases on `basis` (`side`), and the sweep
// (null when not asked for).
struct JsonSideParts {
  const LoadBasis& basis;
  const SideCases& side;
  const SweepDeck* sweep_deck = nullptr;
  const SweepResult* sweep = nullptr;
};

void append_run_json(std::string& out, const RunResults& results, const Envelope& envelope, const JsonSideParts& parts);

}  // namespace pierlive
