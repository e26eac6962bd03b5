// The data files a command-line run may write beside its report (JSON, CSV,
// the card file, the HTML page) and the tables it may show on standard
// output. They are opened with the report under the same file rules
// (app/file_rules.hpp), made from the run's results once the report is
// complete, and put in place with it, all or none; they never change a byte
// of the report.
#pragma once

#include <array>
#include <string>

#include "app/file_rules.hpp"
#include "app/run_outcome.hpp"
#include "model/run_results.hpp"
#include "model/run_warnings.hpp"
#include "analysis/basis/load_basis.hpp"
#include "analysis/design/design_request.hpp"
#include "analysis/lrfd/lrfd_findings.hpp"
#include "analysis/resistance/reinforcement.hpp"

namespace pierlive {

struct SideOutputs {
  std::string json;   // file names; empty: not asked for; "-": standard output
  std::string csv;
  std::string cards;
  std::string html;
  bool envelope = false;  // the envelope table on standard output
  bool sweep = false;     // the position sweep: a table, the JSON's "sweep", further cards
  bool check = false;     // the wheel-line check on standard output
  LoadBasis basis;        // lever rule and presence factors of the side outputs
  bool cap = false;       // the pier cap: a table, the JSON's "cap", the page's cap, further cases
  // The report or a data file goes to standard output by a name of its own
  // (/dev/stdout): the tables then go to standard error.
  bool standard_output_taken = false;
  LrfdRequest lrfd;  // the AASHTO LRFD loading: a table, the JSON's "lrfd", further cases, the page
  RunWarnings option_warnings;  // option values accepted but unlikely to be meant, for the run's warnings
  FrameParameters frame;  // --frame: the cap and its columns as one frame in every cap output
  DesignRequest design = standard_design_request();  // the cap's design forces, with the LRFD loading
  std::string design_csv;  // --design-csv: the design forces per station and section, one row each
  ResistanceRequest resistance;  // --resistance, --rating: the verdict on the design forces
  std::string ahead;  // --ahead: the ahead span's deck, its beams a second line on the cap; empty: none
  // A run held in memory has no files: the ahead deck's bytes, read in place
  // of the file `ahead` names.
  bool ahead_in_memory = false;
  std::string ahead_bytes;

  // Every data file's name, asked for or not.
  std::array<const std::string*, 5> files() const { return {&json, &csv, &cards, &html, &design_csv}; }

  // Whether the run is to make any data file or table at all.
  bool any_asked() const {
    for (const std::string* name : files()) {
      if (!name->empty()) return true;
    }
    return envelope || sweep || check || cap || lrfd.on || design.on;
  }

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
// cases; with the trucks-do-not-fit message only the JSON, and for the
// tables one line saying there are no cases).
struct SideTexts {
  std::string json;
  std::string csv;
  std::string cards;
  std::string html;
  std::string design_csv;
  std::string tables;  // envelope, sweep, wheel-line check and cap, for standard output
  std::string warnings;  // lines for standard error
  bool further_overflow = false;  // a further case's card entry does not fit its field
  std::string refusal;   // a result that is not finite: no file is written, and this says why
};
void make_side_texts(const SideOutputs& outputs, const RunResults& results, SideTexts& texts);

// The data files of one run on their way into place, JSON, CSV, cards, page
// and the design forces' CSV in that order, and the tables to show once
// they are in place.
struct SideFiles {
  std::array<OutputFile, 5> files;
  std::string tables;
  std::string warnings;  // lines for standard error
  bool further_overflow = false;  // a further case's card entry does not fit its field (status 65)
  std::string refusal;   // from make_side_texts: nothing was written, the run is refused
};

// Once the report is open (and locked): every data file asked for opened by
// the file rules. Throws records::Severe.
void open_side_files(const SideOutputs& outputs, const FileNames& names, SideFiles& side);

// After a run with status 0, the report complete: every data file due made
// and written beside its name, complete and synced; the tables kept; or,
// when some result is not finite, nothing written and `side.refusal` set.
// Throws records::Severe.
void write_side_files(const SideOutputs& outputs, const RunResults& results, SideFiles& side);

// After the run's files are in place: the tables, on standard output or, when
// it carries a data file or the report, on standard error; then the warnings.
RunOutcome write_tables(const SideOutputs& outputs, const SideFiles& side);

}  // namespace pierlive
