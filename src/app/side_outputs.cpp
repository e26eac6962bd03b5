// The data files and tables of a command-line run. Each data file is made in
// memory, written to a temporary file in its own folder and renamed over its
// name with the rest of the run's files, so that a reader never meets half a
// file nor a mixed set.
#include "app/side_outputs.hpp"

#include "app/program.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "outputs/cap/cap_table.hpp"
#include "outputs/card_file.hpp"
#include "outputs/csv_export.hpp"
#include "outputs/design/design_csv.hpp"
#include "outputs/design/design_table.hpp"
#include "outputs/resistance/resistance_table.hpp"
#include "model/envelope.hpp"
#include "outputs/html_page.hpp"
#include "outputs/json_export.hpp"
#include "outputs/tables.hpp"
#include "records/severe.hpp"
#include "analysis/findings.hpp"
#include "outputs/sweep/sweep_table.hpp"
#include "outputs/lrfd/lrfd_table.hpp"

namespace pierlive {
namespace {

using records::Severe;
using records::Unit;

void write_to_stream(std::FILE* stream, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || std::fflush(stream) != 0) {
    throw Severe{records::kWriteError, Unit::DataFile, stream == stdout ? "stdout" : "stderr"};
  }
}

// Whether `v` is a finite number in single precision, as every output
// writes the design forces.
bool single_finite(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

// The same for the design forces, whose dead loads (--dc, --dw), factors
// (--combination) and load modifier (--eta) the options give without a
// bound of their own: every dead-load effect, live-load extreme and
// combined value of every section and station finite in single precision.
// Empty when they are, else the first that is not, named by the option
// that took it there.
std::string non_finite_design(const DesignFindings& design, const LrfdFindings& lrfd) {
  if (!design.on) return {};
  const std::string beyond = " gives a design force beyond the range of single precision (";
  const std::string nothing = "); nothing written";
  auto each_action = [&design](auto&& check) {
    for (const std::vector<DesignAction>* list : {&design.sections, &design.station_actions}) {
      for (const DesignAction& action : *list) {
        std::string problem = check(action);
        if (!problem.empty()) return problem;
      }
    }
    return std::string();
  };
  // The loads first: their totals, the effects of each dead load, and the
  // live load's extremes.
  for (const auto& [total, option] : {std::pair{design.dc_total, "--dc"}, std::pair{design.dw_total, "--dw"}}) {
    if (!single_finite(total)) return option + beyond + "the total of its loads" + nothing;
  }
  std::string problem = each_action([&](const DesignAction& action) -> std::string {
    std::vector<const DesignEffects*> effects{&action.effects};
    for (int j = 0; j < action.companions; ++j) effects.push_back(&action.companion[static_cast<std::size_t>(j)]);
    for (const DesignEffects* e : effects) {
      for (const auto& [value, option] : {std::pair{e->dc_beams, "--dc"}, std::pair{e->dc_cap, "--cap-section"},
                                          std::pair{e->dw, "--dw"}, std::pair{e->dc(), "--dc"}}) {
        if (!single_finite(value)) return option + beyond + "the dead load at " + std::string(action.name()) + nothing;
      }
    }
    for (const LrfdSide* side : {&action.ll_largest, &action.ll_smallest}) {
      if (side->found && !(single_finite(side->value) && single_finite(side->bound))) {
        return "--truck and --lane" + beyond + "the live load at " + std::string(action.name()) + nothing;
      }
    }
    return {};
  });
  if (!problem.empty()) return problem;
  // Then each combination: its factors, or the load modifier on them.
  const DesignRequest standard = standard_design_request();
  return each_action([&](const DesignAction& action) -> std::string {
    for (int k = 0; k < design.request.combinations; ++k) {
      const auto at = static_cast<std::size_t>(k);
      const Combination& c = design.request.combination[at];
      bool finite = true;
      for (const CombinedValue* v : {&action.largest[at], &action.smallest[at]}) {
        finite = finite && single_finite(v->value) && single_finite(v->concurrent[0]) &&
                 single_finite(v->concurrent[1]);
      }
      if (finite) continue;
      const std::string where = std::string(c.name()) + " at " + std::string(action.name()) + nothing;
      CombinedValue largest, smallest;
      combine(action, c, 1.0, lrfd, largest, smallest);
      if (c.strength && single_finite(largest.value) && single_finite(smallest.value)) {
        return "--eta" + beyond + where;
      }
      const bool built_in = std::any_of(
          standard.combination.begin(), standard.combination.begin() + standard.combinations,
          [&c](const Combination& b) {
            return b.name() == c.name() && b.dc_max == c.dc_max && b.dc_min == c.dc_min && b.dw_max == c.dw_max &&
                   b.dw_min == c.dw_min && b.ll == c.ll && b.strength == c.strength;
          });
      return (built_in ? std::string("--dc or --dw") : "--combination " + std::string(c.name())) + beyond + where;
    }
    return {};
  });
}

// No number that is not finite may reach an output. The deck's reading and
// the options' bounds keep the loads finite; what could still pass the
// single-precision range is a further case's fraction, its P-load over a
// wheel-line load that the options may make minute beside the lane load,
// and with it an LRFD extreme. Empty when every one is finite, else the
// first that is not.
std::string non_finite_result(const RunResults& results, const Findings& findings) {
  const int beams = std::clamp(results.deck.NBEAM, 0, kMaxBeams);
  int number = results.table.NCASE;
  for (const CaseRecord& kept : findings.further()) {
    ++number;
    bool finite = std::isfinite(kept.fraction_sum);
    for (int b = 1; b <= beams; ++b) {
      finite = finite && std::isfinite(kept.fractions(b)) && std::isfinite(kept.p_loads(b));
    }
    if (!finite) {
      const bool lrfd = kept.family == Family::Lrfd;
      return "case " + std::to_string(number) + " (" + std::string(family_name(kept.family)) +
             ") has a fraction or P-load beyond the range of single precision" +
             (lrfd ? " (a fraction is the P-load over the wheel-line load, (1 + IM) RT / 2)" : "") +
             "; nothing written";
    }
  }
  const LrfdFindings& lrfd = findings.lrfd;
  for (int a = 1; a <= lrfd.actions; ++a) {
    for (const LrfdSide* s : {&lrfd.action(a).largest, &lrfd.action(a).smallest}) {
      if (s->found && !(std::isfinite(s->value) && std::isfinite(s->bound))) {
        return "the LRFD extreme of " + std::string(lrfd.action(a).name()) + " is not finite; nothing written";
      }
    }
  }
  return non_finite_design(findings.design, lrfd);
}

// A frame the analysis cannot solve is refused with its true reason, as
// a usage error: nothing is written.
std::string unsolved_frame(const Findings& findings) {
  const CapModel& model = findings.cap.model;
  if (!findings.capped || (model.status != CapStatus::FrameUnstable && model.status != CapStatus::FrameUnsolved)) {
    return {};
  }
  return "--frame: " + frame_status_text(model.frame) + "; nothing written";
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
    // A link to nowhere reaches no file: the file rules refuse it when the
    // run opens its files (error 10), as for the report.
    struct stat file {};
    if (::stat(name->c_str(), &file) != 0) continue;
    if (deck_exists && file.st_dev == deck.st_dev && file.st_ino == deck.st_ino) {
      return {code(ExitStatus::Usage), "pierlive: the data file " + *name + " is the deck " + names.deck + " itself; nothing written"};
    }
    if (names.existing != ExistingReport::Rewrite) {
      return {code(ExitStatus::Usage), "pierlive: " + *name + " exists; use --force to rewrite it"};
    }
  }
  return {};
}

void make_side_texts(const SideOutputs& outputs, const RunResults& results, SideTexts& texts) {
  texts = SideTexts{};
  if (!outputs.any_asked()) return;  // nothing to work out for a plain run
  const bool json_only = results.end == DeckEnd::TooManyTrucks;
  if (!results.has_cases() && !json_only) return;
  // The sweep's governing placements are cases in every data file.
  const bool swept = outputs.sweep && results.has_cases();
  const FindingsRequest request{outputs.basis, swept, outputs.cap && results.has_cases(), outputs.lrfd, outputs.frame,
                                outputs.design, outputs.resistance};
  auto findings = std::make_unique<Findings>();
  make_findings(results, request, *findings);
  texts.refusal = unsolved_frame(*findings);
  if (texts.refusal.empty()) texts.refusal = non_finite_result(results, *findings);
  if (!texts.refusal.empty()) return;

  if (!outputs.json.empty()) append_run_json(texts.json, results, *findings);
  if (json_only) {
    // A table asked for of a run without cases says so in one line, so that
    // a script never takes an empty output for an empty table.
    if (outputs.envelope || outputs.sweep || outputs.check || outputs.cap || outputs.lrfd.on || outputs.design.on) {
      texts.tables = "no cases: " + std::to_string(results.deck.NTMAX) + " trucks selected, " +
                     std::to_string(results.deck.NPOSS) + " possible on the roadway\n";
    }
    return;
  }
  if (!outputs.csv.empty()) append_case_csv(texts.csv, results, *findings);
  // An entry of a further case too wide for its card is warned of as a
  // family case's is, and the run ends with the same status.
  const std::string overflow = card_overflow_warning(results.deck, findings->further(), results.table.NCASE);
  if (!overflow.empty()) {
    texts.warnings += overflow + "\n";
    texts.further_overflow = true;
  }
  if (!outputs.cards.empty()) {
    texts.warnings += card_basis_line(results.table.NCASE, findings->further_cases);
    const int left_out = append_card_file(texts.cards, results.table, findings->further());
    if (left_out > 0) {
      texts.warnings += "pierlive: warning: " + std::to_string(left_out) +
                        " further cases are numbered beyond 99 and left out of the card file; the JSON and the page "
                        "list them\n";
    }
  }
  if (!outputs.html.empty()) append_html_page(texts.html, results, *findings);
  if (!outputs.design_csv.empty()) append_design_csv(texts.design_csv, findings->design, &findings->resistance);

  const LoadBasis& basis = outputs.basis;
  std::string& tables = texts.tables;
  if (outputs.envelope) {
    append_envelope_table(tables, findings->envelope, basis);
    append_infeasible_note(tables, findings->envelope);
  }
  if (findings->swept) {
    if (!tables.empty()) tables += '\n';
    append_sweep_table(tables, findings->sweep_deck, findings->sweep, findings->counts, findings->envelope,
                       basis);
  }
  if (outputs.check) {
    if (!tables.empty()) tables += '\n';
    append_case_check(tables, results, *findings, findings->swept ? &findings->sweep : nullptr);
  }
  if (findings->capped) {
    if (!tables.empty()) tables += '\n';
    append_cap_table(tables, findings->cap);
  }
  if (findings->lrfd.on) {
    if (!tables.empty()) tables += '\n';
    append_lrfd_table(tables, *findings, results.table.NCASE);
  }
  if (findings->design.on) {
    if (!tables.empty()) tables += '\n';
    append_design_table(tables, findings->design, results.table.NCASE);
  }
  if (findings->resistance.on) {
    tables += '\n';
    append_resistance_tables(tables, findings->resistance, findings->design, results.table.NCASE);
  }
}

void open_side_files(const SideOutputs& outputs, const FileNames& names, SideFiles& side) {
  const bool rewrite = names.existing == ExistingReport::Rewrite;
  const auto asked = outputs.files();
  for (std::size_t k = 0; k < asked.size(); ++k) {
    if (!asked[k]->empty()) side.files[k] = open_output_file(*asked[k], rewrite, Unit::DataFile);
  }
}

void write_side_files(const SideOutputs& outputs, const RunResults& results, SideFiles& side) {
  auto texts = std::make_unique<SideTexts>();
  make_side_texts(outputs, results, *texts);
  // The JSON alone when the trucks do not fit: the others have no bytes due.
  std::string* made[] = {&texts->json, &texts->csv, &texts->cards, &texts->html, &texts->design_csv};
  for (std::size_t k = 0; k < side.files.size(); ++k) side.files[k].bytes = std::move(*made[k]);
  side.tables = std::move(texts->tables);
  side.warnings = std::move(texts->warnings);
  side.further_overflow = texts->further_overflow;
  side.refusal = std::move(texts->refusal);
  if (!side.refusal.empty()) return;
  write_output_files(side.files);
}

RunOutcome write_tables(const SideOutputs& outputs, const SideFiles& side) {
  if (side.tables.empty() && side.warnings.empty()) return {};
  try {
    // Standard output may already carry a data file or the report: the
    // tables then go to standard error, so that the file stays readable.
    const bool taken = outputs.files_to_standard_output() > 0 || outputs.standard_output_taken;
    if (!side.tables.empty()) write_to_stream(taken ? stderr : stdout, side.tables);
    if (!side.warnings.empty()) write_to_stream(stderr, side.warnings);
  } catch (const Severe& error) {
    return {error.number, records::error_line(error)};
  }
  return {};
}

}  // namespace pierlive
