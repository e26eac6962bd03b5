// The main routine: opening, deck, cases, summary and cards, and every way a
// run ends. A failure of the record layer arrives here as Severe; all
// connections are closed (the report gets its owed line feed) either way.
#include "app/program.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/frame/frame_options.hpp"
#include "app/command_line.hpp"
#include "analysis/design/design_request.hpp"
#include "analysis/resistance/reinforcement.hpp"
#include "app/deck_reader.hpp"
#include "app/plausibility.hpp"
#include "cases/case_engine.hpp"
#include "model/pier_geometry.hpp"
#include "records/severe.hpp"
#include "report/case_page.hpp"
#include "report/summary.hpp"

namespace pierlive {

namespace {

// Warnings named one by one before the rest are only counted.
constexpr int kNamedOverflows = 10;

}  // namespace

std::string card_overflow_lines(std::span<const CardEntryAt> named, int count) {
  std::string lines;
  const int shown = std::min(count, static_cast<int>(named.size()));
  for (int k = 0; k < shown; ++k) {
    const CardEntryAt& at = named[static_cast<std::size_t>(k)];
    if (!lines.empty()) lines += '\n';
    lines += "pierlive: warning: card entry ";
    lines += at.entry > 0 ? std::to_string(at.entry) + " (both bearing lines by position) of case " +
                                std::to_string(at.case_number)
                          : "of case " + std::to_string(at.case_number) + ", beam " + std::to_string(at.beam);
    lines += " is " + std::to_string(at.value) + " thousandths and does not fit its 6 columns";
  }
  if (count > shown) {
    lines += "\npierlive: warning: " + std::to_string(count - shown) +
             " more card entries do not fit their 6 columns";
  }
  return lines;
}

std::string card_overflow_warning(const Deck& deck, const CaseTable& table) {
  std::array<CardEntryAt, kNamedOverflows> named{};
  return card_overflow_lines(named, overflowing_entries(deck, table, named));
}

std::string card_overflow_warning(const Deck& deck, std::span<const CaseRecord> further, int NCASE) {
  std::array<CardEntryAt, kNamedOverflows> named{};
  return card_overflow_lines(named, overflowing_entries(deck, further, NCASE + 1, named));
}

RunOutcome write_report(records::Connections& c, const records::TimeString& time, const records::DateString& date,
                        RunResults& results) {
  results.time = time;
  results.date = date;
  results.table.NCASE = 0;
  Deck& deck = results.deck;
  ImpliedFields implied;
  DeckResult read = read_deck(c, deck, time, date, implied);
  results.end = read.end;
  switch (read.end) {
    case DeckEnd::EndOfInput: {
      RunOutcome outcome{0, {}, read.missing_card};
      outcome.missing_where = read.where;
      return outcome;
    }
    case DeckEnd::TooManyTrucks: {
      // No case is laid out; the beams and columns still stand where the
      // deck puts them.
      beam_positions(deck.D, deck.NBEAM, results.table.BEAMX);
      results.pier = place_columns(deck);
      add_deck_warnings(results, implied, results.warnings);
      RunOutcome outcome;
      outcome.no_cases = true;
      return outcome;
    }
    case DeckEnd::Refused: return {code(ExitStatus::DeckRefused), "pierlive: " + read.refusal + "\npierlive: " + read.where};
    case DeckEnd::Cases: break;
  }
  // Every case is worked out first; the report's pages then print them.
  CaseTable& table = results.table;
  lay_out_cases(deck, table);
  results.pier = place_columns(deck);
  add_deck_warnings(results, implied, results.warnings);
  keep_card_entries(deck, table);
  write_case_blocks(c, table, deck);
  write_summary_and_cards(c, table, deck, date, time);
  RunOutcome outcome;
  outcome.message = card_overflow_warning(deck, table);
  outcome.card_overflow = !outcome.message.empty();
  return outcome;
}

namespace {

// Whether two names reach one file (device and inode, links followed).
bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool judge_run(const std::string& deck_name, const FileNames& names, const SideOutputs* outputs,
               RunResults& results, RunOutcome& outcome) {
  // The frame asked for must fit the deck's columns; else the command line
  // is refused as any other, nothing written.
  if (outputs != nullptr && (results.end == DeckEnd::Cases || results.end == DeckEnd::TooManyTrucks)) {
    const std::string problem = frame_deck_problem(outputs->frame, results.deck.NCOL);
    if (!problem.empty()) {
      std::string_view usage = usage_text();
      usage.remove_suffix(usage.ends_with('\n') ? 1 : 0);
      outcome = {code(ExitStatus::Usage), "pierlive: " + problem + "\n" + std::string(usage)};
      return true;
    }
  }
  // The ahead deck must stand on the back deck's cross-section and columns.
  if (outputs != nullptr && !outputs->ahead.empty() &&
      (results.end == DeckEnd::Cases || results.end == DeckEnd::TooManyTrucks)) {
    // The ahead deck is read, never written: a report or data file that is
    // the same file is refused, as for the deck itself.
    std::string problem;
    for (const std::string* written : {&names.report, &outputs->json, &outputs->csv, &outputs->cards, &outputs->html,
                                       &outputs->design_csv}) {
      if (problem.empty() && !written->empty() && same_file(outputs->ahead, *written)) {
        problem = "--ahead " + outputs->ahead + ": " + *written + " is the ahead deck itself";
      }
    }
    if (problem.empty()) {
      problem = outputs->ahead_in_memory
                    ? read_ahead_deck_text(outputs->ahead, outputs->ahead_bytes, results.deck, results.ahead,
                                           results.ahead_beams)
                    : read_ahead_deck(outputs->ahead, results.deck, results.ahead, results.ahead_beams);
    }
    if (!problem.empty()) {
      std::string_view usage = usage_text();
      usage.remove_suffix(usage.ends_with('\n') ? 1 : 0);
      outcome = {code(ExitStatus::Usage), "pierlive: " + problem + "\n" + std::string(usage)};
      return true;
    }
    results.has_ahead = true;
  }
  if (!names.from_dialogue) add_lost_wheel_lines_warning(results, results.warnings);
  // The dialogue ends with status 0 whatever the deck; from the command
  // line a report a script should not take for a whole one ends with 65.
  if (!names.from_dialogue) {
    if (outcome.missing_card != 0) {
      outcome.status = code(ExitStatus::ShortDeck);
      outcome.message = "pierlive: warning: the deck " + deck_name + " ends before card " +
                        std::to_string(outcome.missing_card) + "; the report stops there\npierlive: " +
                        outcome.missing_where;
    } else if (outcome.no_cases) {
      outcome.status = code(ExitStatus::NoCases);
      outcome.message = "pierlive: warning: the deck " + deck_name + " asks for " +
                        std::to_string(results.deck.NTMAX) + " trucks and " + std::to_string(results.deck.NPOSS) +
                        " fit its roadway; the report has no cases";
    } else if (outcome.card_overflow) {
      outcome.status = code(ExitStatus::CardOverflow);
    }
  }
  // The warnings come first on standard error, before what ended the run.
  if (!results.warnings.empty()) {
    std::string lines = warning_lines(results.warnings);
    if (outcome.message.empty()) lines.pop_back();
    outcome.message = lines + outcome.message;
  }
  // The design options are checked against the deck as soon as it is
  // read: a wrong one is a usage error, and nothing is written.
  if (outputs != nullptr && outputs->design.on && results.has_cases()) {
    const Deck& deck = results.deck;
    const int ahead_beams = results.has_ahead ? results.ahead.NBEAM : 0;
    std::string problem =
        design_request_problem(outputs->design, deck.NBEAM, static_cast<double>(deck.WIDTH), ahead_beams);
    if (problem.empty()) {
      // The cap holds every beam of both lines.
      std::vector<float> beam_x(results.table.BEAMX.v.begin(),
                                results.table.BEAMX.v.begin() + std::clamp(deck.NBEAM, 0, kMaxBeams));
      beam_x.insert(beam_x.end(), results.ahead_beams.v.begin(),
                    results.ahead_beams.v.begin() + std::clamp(ahead_beams, 0, kMaxBeams));
      const auto faces = static_cast<std::size_t>(2 * std::clamp(deck.NCOL, 0, kMaxColumns));
      problem = cap_ends_problem(outputs->design, beam_x, std::span<const float>(results.pier.faces.v.data(), faces));
    }
    // The zones of bars lie on the cap, between its ends.
    if (problem.empty()) {
      const DesignRequest& q = outputs->design;
      problem = resistance_request_problem(outputs->resistance, q.section.width, q.section.depth,
                                           q.ends_given ? q.end_left : 0.0,
                                           q.ends_given ? q.end_right : static_cast<double>(deck.WIDTH));
    }
    if (!problem.empty()) {
      outcome = {code(ExitStatus::Usage), "pierlive: " + problem};
      return true;
    }
  }
  return false;
}

namespace {

// Runs `body` and closes every connection after it, normally or on the
// record layer's error path.
template <class Body>
RunOutcome closing_all(records::Connections& c, Body&& body) {
  try {
    RunOutcome outcome = body();
    c.close();
    return outcome;
  } catch (const records::Severe& error) {
    c.close_quietly();
    return {error.number, records::error_lines(error)};
  }
}

// The run, with or without data files. The data files are opened right
// after the report, while its lock is held, so that the lock covers the
// whole set; the report is finished (its owed line feed, every buffer
// written) before they are written, and is renamed last, right after them,
// once every file of the set is synced. A failure of a data file drops the
// report's new contents with them: the run's files take their names all
// together or not at all.
RunOutcome run_whole(records::Connections& c, const records::Clock& clock, const FileNames& names, RunResults& results,
                     const SideOutputs* outputs, SideFiles* side) {
  auto drop_all = [&] {
    c.drop_report();
    abandon_output_files(side->files);
  };
  RunOutcome ended = closing_all(c, [&]() -> RunOutcome {
    Opened opened = names.from_dialogue ? open_by_dialogue(c)
                                        : open_by_names(c, names.deck, names.report, names.existing);
    if (opened == Opened::Exists) {
      return {code(ExitStatus::Usage), "pierlive: " + names.report + " exists; use --force to rewrite it"};
    }
    if (opened == Opened::IsDeck) {
      return {code(ExitStatus::Usage),
              "pierlive: the report " + c.output_name + " is the deck " + c.input_name + " itself; nothing written"};
    }
    if (opened == Opened::Declined) return {};
    if (side != nullptr) {
      try {
        open_side_files(*outputs, names, *side);
      } catch (const records::Severe&) {
        drop_all();
        throw;
      }
    }
    records::TimeString time = clock.read_time();
    records::DateString date = clock.read_date();
    // The run's warnings: the options' first, then the deck's as it is read.
    results.warnings = outputs != nullptr ? outputs->option_warnings : RunWarnings{};
    RunOutcome outcome = write_report(c, time, date, results);
    if (judge_run(c.input_name, names, outputs, results, outcome)) {
      if (side != nullptr) drop_all();
      return outcome;
    }
    if (side == nullptr) return outcome;
    // A report whose last writes fail keeps its own error path, when
    // closing; no data file is put in place then.
    if (!outcome.data_files_due() || !c.output.finish()) return outcome;
    try {
      write_side_files(*outputs, results, *side);
      if (!side->refusal.empty()) {
        // The run's files are all or none: the report goes with the data files.
        drop_all();
        return RunOutcome{code(ExitStatus::Usage),
                          (outcome.message.empty() ? "" : outcome.message + '\n') + "pierlive: " + side->refusal};
      }
      commit_output_files(side->files, c.report_due() ? &c.report_swap : nullptr, records::Unit::Output,
                          c.output_name);
      // A further case's card entry too wide for its field ends the run as
      // a family case's does (the warning is among the side warnings).
      if (side->further_overflow && !names.from_dialogue && outcome.status == 0) {
        outcome.status = code(ExitStatus::CardOverflow);
        outcome.card_overflow = true;
      }
    } catch (const records::Severe&) {
      drop_all();
      throw;
    }
    return outcome;
  });
  // Whatever ended the run, no data file's temporary file outlives it.
  if (side != nullptr) abandon_output_files(side->files);
  return ended;
}

}  // namespace

RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names) {
  auto results = std::make_unique<RunResults>();
  return run_program(c, clock, names, *results);
}

RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names, RunResults& results) {
  return run_whole(c, clock, names, results, nullptr, nullptr);
}

RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names, RunResults& results,
                       const SideOutputs& outputs, SideFiles& side) {
  return run_whole(c, clock, names, results, &outputs, &side);
}

RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date) {
  RunResults results;
  return run_in_memory(deck, report, time, date, results);
}

RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date, RunResults& results) {
  FileNames names;
  names.deck = "deck";
  names.report = "report";
  return run_in_memory(deck, report, time, date, results, names, RunWarnings{});
}

RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date, RunResults& results, const FileNames& names,
                         const RunWarnings& option_warnings) {
  records::Connections c;
  c.input_name = names.deck;
  c.output_name = names.report;
  c.input.attach_memory(deck);
  c.output.bytes().attach_memory(&report);
  c.output_open = true;
  results.warnings = option_warnings;
  return closing_all(c, [&] { return write_report(c, time, date, results); });
}

}  // namespace pierlive
