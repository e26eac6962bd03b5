// The data files a command-line run may write beside its report (JSON, CSV,
// the card file, the HTML page) and the tables it may show on standard output. They are
// written from the run's results once the report is complete, each whole or
// not at all, and never change a byte of the report.
#pragma once

#include <array>
#include <string>

#include "app/program.hpp"
#include "model/run_results.hpp"
#include "analysis/load_basis.hpp"

namespace pierlive {

inline constexpr std::string_view kStandardOutput = "-";

struct SideOutputs {
  std::string json;   // file names; empty: not asked for; "-": standard output
  std::string csv;
  std::string cards;
  std::string html;
  bool envelope = false;  // the envelope table on standard output
  bool sweep = false;     // the position sweep: a table, the JSON's "sweep", further cards
  bool check = false;     // the wheel-line check on standard output
  LoadBasis basis;        // lever rule and presence factors of the side outputs
  // The report or a data file goes to standard output by a name of its own
  // (/dev/stdout): the tables then go to standard error.
  bool standard_output_taken = false;

  // Every data file's name, asked for or not.
  std::array<const std::string*, 4> files() const { return {&json, &csv, &cards, &html}; }

  int files_to_standard_output() const {
    int n = 0;
    for (const std::string* name : files()) n += *name == kStandardOutput;
    return n;
  }
};

// Before the run touches anything: a data file that is the deck itself is
// refused, and so is an existing one unless the run rewrites, as for the
// report. Returns the refusal (status 2), or status 0.
RunOutcome check_side_files(const SideOutputs& outputs, const FileNames& names);

// The bytes of every data file asked for and of the tables, made in memory
// from the run's results; empty where nothing is asked for or due (no
// cases; with the trucks-do-not-fit message only the JSON).
struct SideTexts {
  std::string json;
  std::string csv;
  std::string cards;
  std::string html;
  std::string tables;  // envelope, sweep and wheel-line check, for standard output
};
void make_side_texts(const SideOutputs& outputs, const RunResults& results, SideTexts& texts);

// After a run with status 0: the data files and tables asked for, each file
// whole or not at all. A file that cannot be written gives the record
// layer's error line and status.
RunOutcome write_side_outputs(const SideOutputs& outputs, const RunResults& results);

}  // namespace pierlive
