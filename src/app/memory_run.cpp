// A command-line run in memory: the console program's main routine and its
// run of the data files, with strings in place of the files and streams.
#include "app/memory_run.hpp"

#include <memory>

#include "app/command_line.hpp"
#include "app/program.hpp"
#include "app/side_outputs.hpp"
#include "outputs/lrfd/lrfd_table.hpp"

namespace pierlive {

MemoryRun run_command_in_memory(std::string_view deck, std::span<const std::string_view> args,
                                const records::Clock& clock, std::string_view ahead_deck) {
  MemoryRun run;
  Command command = parse_command_line(args);
  switch (command.kind) {
    case Command::Kind::Help: run.standard_output = usage_text(); return run;
    case Command::Kind::Version: run.standard_output = version_text(); return run;
    case Command::Kind::BadUsage:
      run.status = code(ExitStatus::Usage);
      run.standard_error = "pierlive: " + command.problem + "\n" + std::string(usage_text());
      return run;
    case Command::Kind::Reactions:
      append_spans_text(run.standard_output, command.outputs.lrfd.spans, command.outputs.lrfd.reactions);
      return run;
    case Command::Kind::Run: break;
  }
  FileNames names = command.names;
  if (names.from_dialogue) {  // no names given: the deck is still run, as from the command line
    names = FileNames{false, "deck", "report", ExistingReport::Rewrite};
  }
  SideOutputs& outputs = command.outputs;
  outputs.ahead_in_memory = true;
  outputs.ahead_bytes = ahead_deck;
  auto results = std::make_unique<RunResults>();
  RunOutcome outcome = run_in_memory(deck, run.report, clock.read_time(), clock.read_date(), *results, names,
                                     outputs.option_warnings);
  std::string side_warnings;
  if (judge_run(names.deck, names, &outputs, *results, outcome)) {
    run.report.clear();  // refused as a usage error: nothing written
  } else if (outcome.data_files_due()) {
    auto asked = std::make_unique<SideTexts>();
    make_side_texts(outputs, *results, *asked);
    if (!asked->refusal.empty()) {
      outcome = RunOutcome{code(ExitStatus::Usage),
                           (outcome.message.empty() ? "" : outcome.message + '\n') + "pierlive: " + asked->refusal};
      run.report.clear();
    } else {
      if (asked->further_overflow && outcome.status == 0) outcome.status = code(ExitStatus::CardOverflow);
      // A data file named "-" goes to standard output, and the tables then
      // to standard error, as from the console.
      const std::string* texts[] = {&asked->json, &asked->csv, &asked->cards, &asked->html, &asked->design_csv};
      const auto files = outputs.files();
      for (std::size_t k = 0; k < files.size(); ++k) {
        if (*files[k] == kStandardOutput) run.standard_output += *texts[k];
      }
      const bool taken = outputs.files_to_standard_output() > 0 || outputs.standard_output_taken;
      (taken ? run.standard_error : run.standard_output) += asked->tables;
      side_warnings = asked->warnings;
      // Every data file, for the page to offer: those not asked for are made
      // by a second pass with every name given.
      SideOutputs every = outputs;
      bool all_asked = true;
      for (std::string* name : {&every.json, &every.csv, &every.cards, &every.html, &every.design_csv}) {
        all_asked = all_asked && !name->empty();
        if (name->empty()) *name = "memory";
      }
      auto all = std::make_unique<SideTexts>();
      if (!all_asked) make_side_texts(every, *results, *all);
      SideTexts& source = all_asked ? *asked : *all;
      run.json = std::move(source.json);
      run.csv = std::move(source.csv);
      run.cards = std::move(source.cards);
      run.html = std::move(source.html);
      run.design_csv = std::move(source.design_csv);
    }
  }
  run.status = outcome.status;
  run.standard_error += side_warnings;
  if (!outcome.message.empty()) run.standard_error += outcome.message + "\n";
  return run;
}

}  // namespace pierlive
