// The data files and tables of a command-line run. Each data file is made in
// memory, written to a temporary file in its own folder and renamed over its
// name, so that a reader never meets half a file.
#include "run/side_outputs.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "outputs/card_file.hpp"
#include "outputs/csv_export.hpp"
#include "outputs/envelope.hpp"
#include "outputs/html_page.hpp"
#include "outputs/json_export.hpp"
#include "records/file_safety.hpp"
#include "records/severe.hpp"
#include "run/single_precision.hpp"
#include "sweep/position_sweep.hpp"
#include "sweep/sweep_table.hpp"

namespace pierlive {
namespace {

using records::Severe;
using records::Unit;

void write_to_stream(std::FILE* stream, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || std::fflush(stream) != 0) {
    throw Severe{records::kWriteError, Unit::DataFile, stream == stdout ? "stdout" : "stderr"};
  }
}

void write_to_standard_output(std::string_view bytes) { write_to_stream(stdout, bytes); }

void publish(const std::string& name, std::string_view bytes) {
  if (name == kStandardOutput) {
    write_to_standard_output(bytes);
  } else {
    records::write_file_atomically(name, bytes, static_cast<int>(Unit::DataFile));
  }
}

}  // namespace

RunOutcome check_side_files(const SideOutputs& outputs, const FileNames& names) {
  // The deck is never written, whatever name a data file gives it. The deck
  // is compared by device and inode without opening it: a pipe as deck must
  // keep its one reader.
  struct stat deck {};
  const bool deck_exists = ::stat(names.deck.c_str(), &deck) == 0;
  for (const std::string* name : outputs.files()) {
    if (name->empty() || *name == kStandardOutput) continue;
    struct stat file {};
    if (::stat(name->c_str(), &file) != 0) continue;
    if (deck_exists && file.st_dev == deck.st_dev && file.st_ino == deck.st_ino) {
      return {kStatusUsage, "pierlive: the data file " + *name + " is the deck " + names.deck + " itself; nothing written"};
    }
    if (names.existing != ExistingReport::Rewrite) {
      return {kStatusUsage, "pierlive: " + *name + " exists; use --force to rewrite it"};
    }
  }
  return {};
}

namespace {

// The further cases of the card file: the placements that govern some beam
// beyond the family cases, on the report's own basis (the lever rule of the
// cases, unfactored), whatever basis the other side outputs use.
std::vector<FurtherCase> further_card_cases(const RunResults& results, const SweepDeck& sd,
                                            const SweepResult& swept, const LoadBasis& basis) {
  SweepResult own;
  const SweepResult* sweep = &swept;
  if (!basis.is_report_basis()) {
    run_sweep(sd, LoadBasis{}, 1, largest_truck_count(results.table), own);
    sweep = &own;
  }
  const GoverningPlacements governing =
      governing_beyond_families(*sweep, compute_envelope(results.table, results.deck.NBEAM));
  std::vector<FurtherCase> further(static_cast<std::size_t>(governing.count));
  for (int k = 1; k <= governing.count; ++k) {
    const SweepPlacement& at = governing.at(k);
    FurtherCase& extra = further[static_cast<std::size_t>(k - 1)];
    extra.trucks = at.trucks;
    BeamList fractions;
    sweep_fractions(sd, LeverRule::Cases, at.layout, at.trucks, at.wheels, fractions);
    for (int i = 1; i <= sd.NBEAM; ++i) extra.p_loads(i) = single(static_cast<double>(fractions(i)) * sd.FORCE);
  }
  return further;
}

}  // namespace

RunOutcome write_side_outputs(const SideOutputs& outputs, const RunResults& results) {
  const bool json_only = results.end == DeckEnd::TooManyTrucks;
  if (!results.has_cases() && !json_only) return {};
  try {
    const LoadBasis& basis = outputs.basis;
    auto side = std::make_unique<SideCases>();
    side_cases(results.table, results.deck, basis, *side);
    const Envelope envelope = compute_envelope(side->factored, side->count, results.deck.NBEAM);
    const bool swept = outputs.sweep && results.has_cases();
    SweepDeck sd;
    auto sweep = std::make_unique<SweepResult>();
    if (swept) {
      sd = prepare_sweep_deck(results.deck, results.table.BEAMX);
      run_sweep(sd, basis, 1, largest_truck_count(results.table), *sweep);
    }
    std::string bytes;
    if (!outputs.json.empty()) {
      JsonSideParts parts{basis, *side, swept ? &sd : nullptr, swept ? sweep.get() : nullptr};
      append_run_json(bytes, results, envelope, parts);
      publish(outputs.json, bytes);
    }
    if (json_only) return {};
    if (!outputs.csv.empty()) {
      bytes.clear();
      append_case_csv(bytes, results, *side);
      publish(outputs.csv, bytes);
    }
    if (!outputs.cards.empty()) {
      bytes.clear();
      if (swept) {
        const std::vector<FurtherCase> further = further_card_cases(results, sd, *sweep, basis);
        append_card_file(bytes, results.table, results.deck, further);
      } else {
        append_card_file(bytes, results.table);
      }
      publish(outputs.cards, bytes);
    }
    if (!outputs.html.empty()) {
      bytes.clear();
      append_html_page(bytes, results, envelope);
      publish(outputs.html, bytes);
    }
    bytes.clear();
    if (outputs.envelope) {
      if (!basis.is_report_basis()) bytes += basis_line(basis) + "\n";
      append_envelope_table(bytes, envelope);
    }
    if (swept) {
      if (!bytes.empty()) bytes += '\n';
      append_sweep_table(bytes, sd, *sweep, envelope, basis);
    }
    if (outputs.check) {
      if (!bytes.empty()) bytes += '\n';
      append_wheel_line_check(bytes, results.table, *side, swept ? &sd : nullptr, swept ? sweep.get() : nullptr,
                              basis);
    }
    if (!bytes.empty()) {
      // Standard output may already carry a data file: the tables then go
      // to standard error, so that the file stays readable.
      write_to_stream(outputs.files_to_standard_output() > 0 ? stderr : stdout, bytes);
    }
  } catch (const Severe& error) {
    return {error.number, records::error_line(error)};
  }
  return {};
}

}  // namespace pierlive
