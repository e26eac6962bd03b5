// The data files a command-line run may write beside its report (JSON, CSV,
// the card file) and the tables it may show on standard output. They are
// written from the run's results once the report is complete, each whole or
// not at all, and never change a byte of the report.
#pragma once

#include <string>

#include "run/program.hpp"
#include "run/run_results.hpp"
#include "sweep/load_basis.hpp"

namespace pierlive {

inline constexpr std::string_view kStandardOutput = "-";

struct SideOutputs {
  std::string json;   // file names; empty: not asked for; "-": standard output
  std::string csv;
  std::string cards;
  bool envelope = false;  // the envelope table on standard output
  bool sweep = false;     // the position sweep: a table, the JSON's "sweep", further cards
  bool check = false;     // the wheel-line check on standard output
  LoadBasis basis;        // lever rule and presence factors of the side outputs

  int files_to_standard_output() const {
    return (json == kStandardOutput) + (csv == kStandardOutput) + (cards == kStandardOutput);
  }
};

// Before the run touches anything: an existing data file is refused unless
// `force`, as an existing report is. Returns the refusal, or status 0.
RunOutcome check_side_files(const SideOutputs& outputs, bool force);

// After a run with status 0: the data files and tables asked for. A file
// that cannot be written gives the record layer's error line and status.
RunOutcome write_side_outputs(const SideOutputs& outputs, const RunResults& results);

}  // namespace pierlive
