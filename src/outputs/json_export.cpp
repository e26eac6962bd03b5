// The JSON document of a run. Member names follow the deck's own names in
// lower case for what was read; the rest are plain words. Lengths are in
// feet from the left deck edge, forces in the deck's force unit.
#include "outputs/json_export.hpp"

#include <algorithm>
#include <string_view>

#include "model/pier_geometry.hpp"
#include "model/single_precision.hpp"
#include "outputs/cap/cap_json.hpp"
#include "outputs/card_file.hpp"
#include "outputs/text/json_text.hpp"
#include "outputs/design/design_json.hpp"
#include "outputs/resistance/resistance_json.hpp"
#include "outputs/lrfd/lrfd_json.hpp"
#include "report/opening_records.hpp"
#include "outputs/sweep/sweep_table.hpp"
#include "pierlive_version.hpp"

namespace pierlive {
namespace {

// What the side outputs add: the cases on `basis` (`side`), and the sweep
// (null when not asked for).
struct JsonSideParts {
  const LoadBasis& basis;
  const SideCases& side;
  const CaseProblemList& problems;
  const SweepCounts& counts;
  const SweepDeck* sweep_deck = nullptr;
  const SweepResult* sweep = nullptr;
};

void deck_as_read(JsonText& json, const Deck& deck) {
  const int beams = std::clamp(deck.NBEAM, 0, kMaxBeams);
  json.begin_object("deck");
  json.text("nprob", card_text(deck.NPROB));
  json.text("title", card_text(deck.TITLE));
  json.real("width", deck.WIDTH);
  json.real("x1", deck.X1);
  json.real("x2", deck.X2);
  json.real("distance", deck.DISTANCE);
  json.number("nbeam", deck.NBEAM);
  json.real("force", deck.FORCE);
  json.number("maxtrk", deck.MAXTRK);
  json.number("ncol", deck.NCOL);
  json.real("colwid", deck.COLWID);
  json.number("skew", deck.SKEW);
  row_reals(json, "d", deck.D, beams);
  row_reals(json, "xcol", deck.XCOL, std::clamp(deck.NCOL, 0, kMaxColumns));
  json.end_object();
}

void derived(JsonText& json, const RunResults& r) {
  const Deck& deck = r.deck;
  const int beams = std::clamp(deck.NBEAM, 0, kMaxBeams);
  const int columns = std::clamp(deck.NCOL, 0, kMaxColumns);
  json.begin_object("derived");
  json.real("roadway", deck.ROADW);
  json.number("lanes", deck.NLANE);
  json.number("trucks_possible", deck.NPOSS);
  json.number("trucks_in_use", deck.NTMAX);
  row_reals(json, "beam_positions", r.table.BEAMX, beams);
  json.real("skew_factor", r.pier.skew_factor);
  row_reals(json, "column_centres", r.pier.centres, columns);
  row_reals(json, "column_faces", r.pier.faces, 2 * columns);
  json.end_object();
}

// One bearing line of a pier with two: its deck's title, beams, positions
// and FORCE; with the LRFD loading its reactions of one lane per loading,
// with the design forces its beams' dead loads.
void bearing_line(JsonText& json, std::string_view key, const Deck& deck, const BeamList& x, const Findings& findings,
                  bool ahead) {
  const int beams = std::clamp(deck.NBEAM, 0, kMaxBeams);
  json.begin_object(key);
  json.text("title", card_text(deck.TITLE));
  json.number("beams", beams);
  row_reals(json, "positions", x, beams);
  json.real("force", deck.FORCE);
  const LrfdFindings& lrfd = findings.lrfd;
  if (lrfd.on) {
    json.begin_array("lane_reactions");
    for (int l = 0; l < lrfd.loadings; ++l) {
      const auto k = static_cast<std::size_t>(l);
      const LrfdLoads& loads = ahead ? lrfd.ahead_loading[k] : lrfd.loading[k];
      json.begin_object();
      json.text("loading", lrfd_loading_name(lrfd.kind[k]));
      json.real("truck", single(loads.truck));
      json.real("lane", single(loads.lane));
      json.end_object();
    }
    json.end_array();
  }
  const DesignFindings& design = findings.design;
  if (design.on) {
    dead_loads_json(json, "dc", ahead ? design.request.dc_ahead : design.request.dc, beams);
    dead_loads_json(json, "dw", ahead ? design.request.dw_ahead : design.request.dw, beams);
  }
  json.end_object();
}

// The two lines of a pier that carries them; nothing on a pier with one.
void bearing_lines(JsonText& json, const RunResults& r, const Findings& findings) {
  if (!r.has_ahead) return;
  json.begin_object("lines");
  bearing_line(json, "back", r.deck, r.table.BEAMX, findings, false);
  bearing_line(json, "ahead", r.ahead, r.ahead_beams, findings, true);
  json.end_object();
}

// The members of one case: its placement as kept, its fractions and P-loads
// as the caller states them with the loading they stand on (on a pier with
// two lines, `ahead_beams` of the ahead line's beside them), the report's
// own P-loads of a family case, its cards and its problems.
void case_members(JsonText& json, const CaseRecord& kept, int c, const SideCase& stated, const CaseLoading& how,
                  const CaseProblems& problems, int beams, int ahead_beams, const Findings* findings = nullptr) {
  json.begin_object();
  json.number("case", c);
  json.number("family", static_cast<int>(kept.family));
  json.text("family_name", family_name(kept.family));
  json.number("trucks", kept.trucks);
  row_reals(json, "wheel_lines", kept.wheels, kept.wheel_lines);
  json.number("wheel_line_count", kept.wheel_lines);
  json.real("fraction_sum", stated.fraction_sum);
  json.text("loading", loading_name(kept.family));
  json.text("lever_rule", lever_rule_name(how.rule));
  json.real("presence_factor", stated.factor);
  // Whether `p_loads` already carry the presence factor (the further cases
  // carry the loads their search found them with).
  json.boolean("presence_applied", how.factored);
  json.real("im", static_cast<float>(how.im));
  json.boolean("lane_load", how.lane_load);
  row_reals(json, "fractions", stated.fractions, beams);
  row_reals(json, "p_loads", stated.p_loads, beams);
  if (ahead_beams > 0) {
    row_reals(json, "ahead_fractions", stated.ahead_fractions, ahead_beams);
    row_reals(json, "ahead_p_loads", stated.ahead_p_loads, ahead_beams);
  }
  if (kept.family <= Family::CurbPair) {
    row_reals(json, "report_p_loads", kept.p_loads, beams);
  } else {
    json.null("report_p_loads");
  }
  row_numbers(json, "card_entries", kept.card, kept.entries);
  // The entries above are the true values; the cards print asterisks for
  // one that does not fit its six columns.
  json.boolean("card_overflow", card_overflow(kept));
  json.boolean("feasible", problems.feasible());
  json.begin_array("problems", true);
  for (CaseProblem p : kCaseProblems) {
    if (problems.has(p)) json.text(problem_name(p));
  }
  json.end_array();
  json.boolean("on_cards", c <= kMaxCardCaseNumber);
  if (findings != nullptr) cap_case_json(json, *findings, c);
  json.end_object();
}

// A family case, stated on the load basis, its presence factor beside its
// P-loads (not in them).
void one_case(JsonText& json, const CaseTable& table, const JsonSideParts& parts, int c, int beams) {
  CaseLoading how;
  how.rule = parts.basis.rule;
  case_members(json, table.cases(c), c, parts.side.cases(c), how, parts.problems(c), beams, parts.side.ahead_beams);
}

// A further case (the sweep's, the cap's or the LRFD's): its fractions and
// P-loads are those of its cards, the loads its analysis found it with.
void one_further_case(JsonText& json, const Deck& deck, const FurtherCases& further, int k, int c, int beams,
                      const Findings& findings) {
  const CaseRecord& kept = further.cases(k);
  const CaseLoading& how = further.loading(k);
  const SideCase stated{kept.fractions, kept.p_loads, kept.fraction_sum, how.factor, kept.ahead_fractions,
                        kept.ahead_p_loads};
  case_members(json, kept, c, stated, how, case_problems(deck, kept, kept.fraction_sum), beams, kept.ahead_beams,
               &findings);
}

void envelope_of(JsonText& json, const Envelope& envelope) {
  json.begin_array("envelope");
  for (int i = 1; i <= envelope.beams; ++i) {
    const BeamEnvelope& b = envelope.beam(i);
    json.begin_object();
    json.number("beam", i);
    json.real("largest", b.largest);
    json.real("smallest", b.smallest);
    row_numbers(json, "governing_cases", b.governing, b.governing_count);
    // The infeasible cases above `largest`, each as [case, P-load].
    json.begin_array("exceeded_by_infeasible", true);
    for (int k = 1; k <= b.exceeded_count; ++k) {
      json.begin_array({}, true);
      json.number(b.exceeded_by(k));
      json.real(b.exceeded_value(k));
      json.end_array();
    }
    json.end_array();
    json.end_object();
  }
  json.end_array();
}

void load_basis(JsonText& json, const LoadBasis& basis) {
  json.begin_object("load_basis");
  json.text("lever_rule", lever_rule_name(basis.rule));
  if (basis.presence.any()) {
    json.text("presence", basis.presence.aashto ? "aashto" : "list");
    row_reals(json, "presence_factors", basis.presence.factor, basis.presence.count);
  } else {
    json.null("presence");
    json.null("presence_factors");
  }
  json.boolean("factored", basis.presence.any());
  json.end_object();
}

void placement(JsonText& json, const SweepDeck& sd, const SweepPlacement& at, LeverRule rule) {
  WheelList wheels;
  const int lines = deck_wheels(sd, at, wheels);
  BeamList f;
  sweep_fractions(sd, rule, at.layout, at.trucks, at.wheels, f);
  json.number("trucks", at.trucks);
  row_reals(json, "wheel_lines", wheels, lines);
  json.text("layout", at.layout == Layout::Mirrored ? "mirrored" : "from-left");
  if (at.approach == Approach::Exact) {
    json.null("limit");
  } else {
    json.text("limit", at.approach == Approach::FromLeft ? "from-left" : "from-right");
  }
  json.number("wheel_line_count", lines);
  json.real("fraction_sum", fraction_sum(f, sd.NBEAM));
}

void sweep_of(JsonText& json, const JsonSideParts& parts, const Envelope& envelope) {
  if (parts.sweep == nullptr || parts.sweep_deck == nullptr) {
    json.null("sweep");
    return;
  }
  const SweepResult& sweep = *parts.sweep;
  json.begin_object("sweep");
  json.number("largest_truck_count", sweep.largest_trucks);
  // Rows of the cases' truck counts that do not fit the roadway or exceed
  // the trucks in use are not swept.
  json.begin_array("truck_counts_not_swept", true);
  for (int n = sweep.largest_trucks + 1; n <= parts.counts.tried; ++n) json.number(n);
  json.end_array();
  json.number("placements", sweep.placements);
  json.text("lever_rule", lever_rule_name(parts.basis.rule));
  json.boolean("factored", parts.basis.presence.any());
  json.begin_array("beams");
  for (int i = 1; i <= sweep.beams; ++i) {
    const BeamSweep& s = sweep.beam(i);
    const BeamEnvelope& f = envelope.beam(i);
    json.begin_object();
    json.number("beam", i);
    json.real("family_largest", f.largest);
    row_numbers(json, "family_cases", f.governing, f.governing_count);
    if (s.found) {
      json.real("sweep_largest", s.largest);
      const double ratio = sweep_ratio(f.largest, s.largest);
      if (ratio == ratio) {
        json.real("ratio", static_cast<float>(ratio));
      } else {
        json.null("ratio");
      }
      json.boolean("beyond_one_percent", sweep_marked(f.largest, s.largest));
      json.begin_object("placement");
      placement(json, *parts.sweep_deck, s.at, parts.basis.rule);
      json.end_object();
    } else {
      json.null("sweep_largest");
      json.null("ratio");
      json.boolean("beyond_one_percent", false);
      json.null("placement");
    }
    json.end_object();
  }
  json.end_array();
  json.end_object();
}

}  // namespace

void append_run_json(std::string& out, const RunResults& results, const Findings& findings) {
  const JsonSideParts parts{findings.basis, findings.side, findings.problems, findings.counts,
                            findings.swept ? &findings.sweep_deck : nullptr,
                            findings.swept ? &findings.sweep : nullptr};
  const Envelope& envelope = findings.envelope;
  JsonText json(out);
  json.begin_object();
  json.text("format", "pierlive/1");
  json.text("version", kProgramVersion);
  json.text("date", std::string_view(results.date.data(), results.date.size()));
  json.text("time", std::string_view(results.time.data(), results.time.size()));
  deck_as_read(json, results.deck);
  derived(json, results);
  bearing_lines(json, results, findings);
  if (results.end == DeckEnd::TooManyTrucks) {
    json.text("message", too_many_trucks_text(results.deck));
  } else {
    json.null("message");
  }
  // What the run accepted but doubts, as standard error and the page say it.
  json.begin_array("warnings");
  for (const std::string& warning : results.warnings.all()) json.text(warning);
  json.end_array();
  const int beams = std::clamp(results.deck.NBEAM, 0, kMaxBeams);
  json.begin_array("cases");
  if (results.end == DeckEnd::Cases) {
    for (int c = 1; c <= results.table.NCASE; ++c) one_case(json, results.table, parts, c, beams);
    for (int k = 1; k <= findings.further_cases.count; ++k) {
      one_further_case(json, results.deck, findings.further_cases, k, results.table.NCASE + k, beams, findings);
    }
  }
  json.end_array();
  load_basis(json, parts.basis);
  envelope_of(json, envelope);
  sweep_of(json, parts, envelope);
  cap_json(json, findings);
  append_lrfd_json(json, findings, results.table.NCASE);
  append_design_json(json, findings, results.table.NCASE);
  append_resistance_json(json, findings, results.table.NCASE);
  json.end_object();
}

}  // namespace pierlive
