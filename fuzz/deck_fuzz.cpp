// Arbitrary bytes as a deck, through the whole run held in memory with every
// data file, table and the position sweep made from it. Besides crashes,
// sanitizer reports, leaks and hangs: a run must end in one of the ways the
// program knows, with an error line exactly when the status is not 0, and
// every data file must be whole and agree with the report. The file path
// (opening, existence, rewrite) has a target of its own, file_fuzz.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "analysis/frame/frame_options.hpp"
#include "app/program.hpp"
#include "app/side_outputs.hpp"
#include "records/clock.hpp"
#include "records/severe.hpp"

namespace {

constexpr pierlive::records::TimeString kTime{'1', '2', ':', '3', '4', ':', '5', '6'};
constexpr pierlive::records::DateString kDate{'0', '1', '-', 'J', 'A', 'N', '-', '9', '9'};

bool known_status(int status) {
  using namespace pierlive::records;
  switch (status) {
    case 0:
    case kRecordTooLong:
    case kEndOfFile:
    case kReadError:
    case kInputConversion:
    case code(pierlive::ExitStatus::DeckRefused): return true;
    default: return false;
  }
}

// The side outputs of a run, chosen by the deck's first byte (a column the
// deck never reads, so the fuzzer flips it freely): bit 0 presence factors
// and the statics rule, bit 1 the page, bit 2 the sweep, bit 3 the cap, bit 4
// the LRFD loading, bit 5 the cap and its columns as a frame, bit 6 with the
// LRFD loading the design forces (stations every 10 ft, with their CSV, and
// the verdict and rating on them), bit 7 with the cap or the LRFD loading a
// second bearing line, the deck's beams mirrored about its middle, with
// loads of its own; the
// JSON, the CSV and the card file always. The costly parts thus run on a
// share of the inputs and the target keeps its speed. The frame and the
// design forces run only where the program would run them: on a deck whose
// columns and beams their options fit; on one of more than 10 beams they
// take the place of the page and the sweep. The JSON parses, the CSV has a row
// per case of the JSON and beam, the card file is the report's card lines,
// the page is whole, the design CSV is there when the design forces are.
// The deck's own beams mirrored about the middle of the deck, as the ahead
// line of a pier with two: ascending, within the deck, most often beside the
// back line's beams rather than on them.
void put_mirrored_ahead_line(pierlive::RunResults& results) {
  const pierlive::Deck& deck = results.deck;
  const int n = deck.NBEAM;
  results.has_ahead = true;
  results.ahead = deck;
  results.ahead.FORCE = deck.FORCE * 1.25f;
  for (int i = 1; i <= n; ++i) {
    results.ahead_beams(i) = deck.WIDTH - results.table.BEAMX(n + 1 - i);
    results.ahead.D(i) = i == 1 ? results.ahead_beams(1) : results.ahead_beams(i) - results.ahead_beams(i - 1);
  }
}

void check_side_outputs(pierlive::RunResults& results, const std::string& report, unsigned choice) {
  pierlive::SideOutputs asked;
  asked.json = asked.csv = asked.cards = "file";
  asked.envelope = asked.check = true;
  if ((choice & 2) != 0) asked.html = "file";
  asked.sweep = (choice & 4) != 0;
  asked.cap = (choice & 8) != 0;
  if ((choice & 16) != 0) {
    asked.lrfd.on = true;
    asked.lrfd.given = pierlive::LrfdLoads{66.40, 64.0, 0.33};
  }
  if ((choice & 1) != 0) {
    asked.basis.rule = pierlive::LeverRule::Statics;
    asked.basis.presence = pierlive::aashto_presence();
  }
  const pierlive::CapSection cap_section{3.5, 3.5};
  if ((choice & 32) != 0) {
    pierlive::FrameParameters& f = asked.frame;
    f.on = true;
    f.heights = 1;
    f.height(1) = 20.0;
    f.column.diameter = 3.0;
    f.cap = cap_section;
    if (pierlive::frame_deck_problem(f, results.deck.NCOL).empty()) {
      asked.cap = true;
    } else {
      f = pierlive::FrameParameters{};
    }
  }
  if ((choice & 64) != 0 && asked.lrfd.on) {
    pierlive::DesignRequest& d = asked.design;
    d.on = true;
    d.dc.count = d.dw.count = 1;
    d.dc.value(1) = 103.11;
    d.dw.value(1) = 9.92;
    d.section = cap_section;
    d.station = 10.0;
    asked.design_csv = "file";
    if (!pierlive::design_request_problem(d, results.deck.NBEAM, static_cast<double>(results.deck.WIDTH)).empty()) {
      d = pierlive::standard_design_request();
      asked.design_csv.clear();
    }
    // With the design forces, the verdict and the rating on them: one layout
    // and a zone over the left half of the deck.
    if (d.on) {
      pierlive::ResistanceRequest& v = asked.resistance;
      v.on = v.rating = true;
      v.fc = 4.0;
      v.layout = {{8, pierlive::bar_size(9)}, {6, pierlive::bar_size(9)}, {2, pierlive::bar_size(5), 6.0}};
      v.zones.push_back({0.0, static_cast<double>(results.deck.WIDTH) / 2, {10, pierlive::bar_size(11)}, {}, {}});
    }
  }
  // The frame or the design forces with the page and the sweep on a deck of
  // many beams would take the target past its second per input.
  if ((asked.frame.on || asked.design.on) && results.deck.NBEAM > 10) {
    asked.html.clear();
    asked.sweep = false;
  }
  // Two bearing lines where an analysis of the cap loads them.
  const bool two_lines = (choice & 128) != 0 && (asked.cap || asked.lrfd.on) && results.has_cases();
  if (two_lines) {
    put_mirrored_ahead_line(results);
    asked.lrfd.two_lines = asked.lrfd.on;
    asked.lrfd.given_ahead = pierlive::LrfdLoads{41.0, 36.0, 0.33};
    asked.design.dc_ahead = asked.design.dc;
    asked.design.dw_ahead = asked.design.dw;
  }
  auto texts = std::make_unique<pierlive::SideTexts>();
  pierlive::make_side_texts(asked, results, *texts);
  // A result beyond single precision is refused, with nothing written.
  if (!texts->refusal.empty()) {
    if (!texts->json.empty() || !texts->csv.empty() || !texts->cards.empty() || !texts->html.empty()) std::abort();
    return;
  }
  if (!results.has_cases()) {
    if (!texts->csv.empty() || !texts->cards.empty() || !texts->html.empty()) std::abort();
    if (results.end != pierlive::DeckEnd::TooManyTrucks) return;
  }
  // Parsed once: the JSON of a large deck with every part is megabytes.
  const nlohmann::json doc = nlohmann::json::parse(texts->json, nullptr, false);
  if (doc.is_discarded()) std::abort();
  if (!results.has_cases()) return;
  // The JSON and the CSV list the same cases: the families' and the further ones.
  std::size_t rows = 0;
  for (char ch : texts->csv) rows += ch == '\n';
  const std::size_t cases = doc.contains("cases") ? doc["cases"].size() : 0;
  if (cases < static_cast<std::size_t>(results.table.NCASE)) std::abort();
  const int beams = results.deck.NBEAM + (two_lines ? results.ahead.NBEAM : 0);
  if (rows != 1 + cases * static_cast<std::size_t>(beams)) std::abort();
  // The card file holds the report's card lines first, then any governing
  // placements of the sweep.
  const std::size_t first_card = report.find("61LL", report.find("FOR PIER PROGRAM INPUT"));
  if (first_card == std::string::npos) std::abort();
  if (texts->cards.compare(0, report.size() - first_card, report, first_card) != 0) std::abort();
  if (!asked.html.empty() && !texts->html.ends_with("</html>\n")) std::abort();
  if (!asked.design_csv.empty() && (texts->design_csv.empty() || texts->design_csv.back() != '\n')) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view deck(reinterpret_cast<const char*>(data), size);
  std::string report;
  auto results = std::make_unique<pierlive::RunResults>();
  pierlive::RunOutcome outcome = pierlive::run_in_memory(deck, report, kTime, kDate, *results);
  if (outcome.data_files_due()) check_side_outputs(*results, report, size > 0 ? data[0] : 0u);
  if (!known_status(outcome.status)) std::abort();
  // In memory only the card warning comes with status 0.
  if ((outcome.status == 0 && !outcome.card_overflow) != outcome.message.empty()) std::abort();
  // A report that holds anything ends with its line feed.
  if (!report.empty() && report.back() != '\n') std::abort();
  return 0;
}
