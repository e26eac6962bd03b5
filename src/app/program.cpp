// The main routine: opening, deck, cases, summary and cards, and every way a
// run ends. A failure of the record layer arrives here as Severe; all
// connections are closed (the report gets its owed line feed) either way.
#include "app/program.hpp"

#include <memory>

#include "app/deck_reader.hpp"
#include "cases/case_engine.hpp"
#include "model/pier_geometry.hpp"
#include "records/severe.hpp"
#include "report/case_page.hpp"
#include "report/summary.hpp"

namespace pierlive {

RunOutcome write_report(records::Connections& c, const records::TimeString& time, const records::DateString& date,
                        RunResults& results) {
  results.time = time;
  results.date = date;
  results.table.NCASE = 0;
  Deck& deck = results.deck;
  DeckResult read = read_deck(c, deck, time, date);
  results.end = read.end;
  switch (read.end) {
    case DeckEnd::EndOfInput: return {0, {}, read.missing_card};
    case DeckEnd::TooManyTrucks:
      // No case is laid out; the beams and columns still stand where the
      // deck puts them.
      beam_positions(deck.D, deck.NBEAM, results.table.BEAMX);
      results.pier = place_columns(deck);
      return {};
    case DeckEnd::Refused: return {kStatusRefused, "pierlive: " + read.refusal};
    case DeckEnd::Cases: break;
  }
  // Every case is worked out first; the report's pages then print them.
  CaseTable& table = results.table;
  lay_out_cases(deck, table);
  results.pier = place_columns(deck);
  keep_card_entries(deck, table);
  write_case_blocks(c, table, deck);
  write_summary_and_cards(c, table, deck, date, time);
  return {};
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
    return {error.number, records::error_line(error)};
  }
}

}  // namespace

RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names) {
  auto results = std::make_unique<RunResults>();
  return run_program(c, clock, names, *results);
}

RunOutcome run_program(records::Connections& c, const records::Clock& clock, const FileNames& names, RunResults& results) {
  return closing_all(c, [&]() -> RunOutcome {
    Opened opened = names.from_dialogue ? open_by_dialogue(c)
                                        : open_by_names(c, names.deck, names.report, names.existing);
    if (opened == Opened::Exists) {
      return {kStatusUsage, "pierlive: " + names.report + " exists; use --force to rewrite it"};
    }
    if (opened == Opened::IsDeck) {
      return {kStatusUsage,
              "pierlive: the report " + c.output_name + " is the deck " + c.input_name + " itself; nothing written"};
    }
    if (opened == Opened::Declined) return {};
    records::TimeString time = clock.read_time();
    records::DateString date = clock.read_date();
    RunOutcome outcome = write_report(c, time, date, results);
    if (outcome.missing_card != 0 && !names.from_dialogue) {
      outcome.status = kStatusShortDeck;
      outcome.message = "pierlive: warning: the deck " + c.input_name + " ends before card " +
                        std::to_string(outcome.missing_card) + "; the report stops there";
    }
    return outcome;
  });
}

RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date) {
  RunResults results;
  return run_in_memory(deck, report, time, date, results);
}

RunOutcome run_in_memory(std::string_view deck, std::string& report, const records::TimeString& time,
                         const records::DateString& date, RunResults& results) {
  records::Connections c;
  c.input_name = "deck";
  c.output_name = "report";
  c.input.attach_memory(deck);
  c.output.bytes().attach_memory(&report);
  c.output_open = true;
  return closing_all(c, [&] { return write_report(c, time, date, results); });
}

}  // namespace pierlive
