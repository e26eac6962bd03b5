// The LRFD findings of a run: each action searched once per loading, the
// loadings enveloped, the families' values beside them, and the governing
// placements made into cases on their own loads.
#include "analysis/lrfd/lrfd_findings.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>
#include <utility>

#include "analysis/basis/further_cases.hpp"
#include "model/option_value.hpp"
#include "model/pier_geometry.hpp"
#include "model/single_precision.hpp"

namespace pierlive {

namespace {

// An extreme below this share of its action's scale is none: no lane loads
// the action that way (kBeyondScaleShare, the share below which the cap's
// search sees no excess either).
constexpr double kNothing = kBeyondScaleShare;

// `value`, or 0 when it is rounding residue: below kNoiseShare of the scale.
double cleaned(double value, double scale) { return std::abs(value) < kNoiseShare * scale ? 0.0 : value; }

// The action's value in family case c on the run's basis, both lines loaded.
double family_value(const LrfdAction& a, const SideCases& side, int kase, int beams) {
  double v = 0;
  for (int b = 1; b <= beams; ++b) v += a.coefficients(b) * static_cast<double>(side.factored(b, kase));
  for (int b = 1; b <= side.ahead_beams; ++b) {
    v += a.ahead_coefficients(b) * static_cast<double>(side.ahead_factored(b, kase));
  }
  return v;
}

void set_name(LrfdAction& a, std::string_view name) {
  a.text = {};
  std::copy_n(name.begin(), std::min(name.size(), a.text.size() - 1), a.text.begin());
}

// How far an extreme goes beyond the families, as a share of the families'
// value (the largest above theirs, the smallest below); a family value of
// zero counts as a kip in a million, so that any excess over it ranks high.
double excess(const LrfdSide& s, bool largest) {
  if (!s.found) return -HUGE_VAL;
  if (!s.families_found) return HUGE_VAL;
  const double beyond = largest ? s.value - s.families : s.families - s.value;
  return beyond / std::max(std::abs(s.families), 1e-6);
}

// Each line's loads of one lane under a loading: as given, or from the
// spans each line's part of the pier reaction (the back line's alone on a
// pier with one line).
LineLoads lane_loads_of_lines(const LrfdRequest& request, LrfdLoading kind) {
  const double im = request.given.impact;
  switch (kind) {
    case LrfdLoading::Given: return {request.given, request.given_ahead};
    case LrfdLoading::Design:
      return request.two_lines ? design_line_loads(request.lines, im)
                               : LineLoads{design_lane_loads(request.reactions, im), {}};
    case LrfdLoading::TwoTrucks:
      return request.two_lines ? two_truck_line_loads(request.lines, im)
                               : LineLoads{two_truck_lane_loads(request.reactions, im), {}};
  }
  return {request.given, request.given_ahead};
}

}  // namespace

bool parse_spans(std::string_view text, PierSpans& spans, std::string* problem) {
  auto refuse = [&](std::string why) {
    if (problem != nullptr) *problem = std::move(why);
    return false;
  };
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return refuse("--spans takes two lengths in feet, L1,L2");
  double left = 0, right = 0;
  for (auto [item, span] : {std::pair{text.substr(0, comma), &left}, std::pair{text.substr(comma + 1), &right}}) {
    std::string why = read_option_value("--spans", item, kSpanBounds, *span);
    if (!why.empty()) return refuse(std::move(why));
  }
  spans.left = left;
  spans.right = right;
  return true;
}

std::string_view lrfd_loading_name(LrfdLoading loading) {
  switch (loading) {
    case LrfdLoading::Given: return "given";
    case LrfdLoading::Design: return "design";
    case LrfdLoading::TwoTrucks: return "two-trucks";
  }
  return "given";
}

bool same_lrfd_placement(const LrfdSide& a, const LrfdSide& b) {
  if (a.loading != b.loading || a.placement.lanes != b.placement.lanes) return false;
  for (int j = 1; j <= a.placement.lanes; ++j) {
    if (a.placement.loaded_left(j) != b.placement.loaded_left(j)) return false;
  }
  return true;
}

int lrfd_further_case(const LrfdFindings& lrfd, const LrfdSide& s) {
  for (int a = 1; a <= lrfd.actions; ++a) {
    for (const LrfdSide* t : {&lrfd.action(a).largest, &lrfd.action(a).smallest}) {
      if (t->found && t->further > 0 && same_lrfd_placement(*t, s)) return t->further;
    }
  }
  return 0;
}

std::string_view LrfdAction::name() const {
  std::size_t n = 0;
  while (n < text.size() && text[n] != '\0') ++n;
  return {text.data(), n};
}

void make_lrfd_findings(const RunResults& results, const LrfdRequest& request, const SideCases& side,
                        const CaseProblemList& problems, LrfdFindings& out, const FrameParameters& support) {
  auto cap = std::make_unique<CapModel>();
  if (request.on && results.has_cases()) {
    build_cap_model(results.deck, results.table.BEAMX, ahead_line(results), support, *cap);
  }
  make_lrfd_findings(results, request, side, problems, *cap, out);
}

void make_lrfd_findings(const RunResults& results, const LrfdRequest& request, const SideCases& side,
                        const CaseProblemList& problems, const CapModel& cap, LrfdFindings& out) {
  out = LrfdFindings{};
  out.request = request;
  out.deck_force = results.deck.FORCE;
  if (!request.on || !results.has_cases()) return;
  out.on = true;
  const Deck& deck = results.deck;
  const int beams = std::clamp(deck.NBEAM, 0, kMaxBeams);

  // The loadings: as given, or from the spans the design loading and the
  // interior-pier alternative, which the extremes envelope.
  // On a pier with two lines each line has its own loads per lane.
  if (request.from_spans) {
    out.kind[0] = LrfdLoading::Design;
    out.kind[1] = LrfdLoading::TwoTrucks;
    out.loadings = 2;
  } else {
    out.kind[0] = LrfdLoading::Given;
    out.loadings = 1;
  }
  for (int l = 0; l < out.loadings; ++l) {
    const auto k = static_cast<std::size_t>(l);
    const LineLoads both = lane_loads_of_lines(request, out.kind[k]);
    out.loading[k] = both.back;
    out.ahead_loading[k] = both.ahead;
  }
  // The beams where the cases stand them (as the cap model has them too);
  // curbs at X1 and WIDTH - X2.
  BeamRow x;
  for (int b = 1; b <= beams; ++b) x(b) = results.table.BEAMX(b);
  const double left = deck.X1, right = static_cast<double>(deck.WIDTH) - deck.X2;
  const AheadLine ahead = ahead_line(results);
  out.ahead_beams = ahead.beams;
  out.ahead_force = ahead.force;
  BeamRow ahead_x;
  for (int b = 1; b <= ahead.beams; ++b) ahead_x(b) = ahead.beam_x(b);
  for (int l = 0; l < out.loadings; ++l) {
    const auto k = static_cast<std::size_t>(l);
    out.setup[k] = lrfd_setup(left, right, beams, x, out.loading[k]);
    if (ahead.on()) lrfd_add_ahead_line(out.setup[k], ahead.beams, ahead_x, out.ahead_loading[k]);
  }
  out.status = out.setup[0].status;

  // The actions: each beam's P-load, then the cap's (its own P-loads left
  // out, being the same unit vectors).
  for (int b = 1; b <= beams; ++b) {
    LrfdAction& a = out.action(++out.actions);
    const std::string name = "P" + std::to_string(b);
    set_name(a, name);
    a.coefficients(b) = 1.0;
    a.scale = std::abs(static_cast<double>(deck.FORCE));
  }
  for (int b = 1; b <= ahead.beams; ++b) {
    LrfdAction& a = out.action(++out.actions);
    set_name(a, "A" + std::to_string(b));
    a.ahead_coefficients(b) = 1.0;
    a.scale = std::abs(static_cast<double>(ahead.force));
  }
  out.cap = cap.status;
  out.skew_factor = cap.skew_factor;
  if (cap.ready()) {
    for (int c = 1; c <= cap.count; ++c) {
      if (cap.action(c).kind == CapActionKind::Load || out.actions >= kMaxLrfdActions) continue;
      LrfdAction& a = out.action(++out.actions);
      set_name(a, cap.action(c).name());
      a.scale = action_scale(cap, c);
      for (int b = 1; b <= beams; ++b) a.coefficients(b) = cap.influence(b, c);
      for (int b = 1; b <= cap.ahead_beams; ++b) a.ahead_coefficients(b) = cap.ahead_influence(b, c);
    }
  }

  // The families' largest and smallest of each action, over the feasible cases.
  for (int a = 1; a <= out.actions; ++a) {
    LrfdAction& act = out.action(a);
    for (int c = 1; c <= side.count; ++c) {
      if (!problems(c).feasible()) continue;
      const double v = cleaned(family_value(act, side, c, beams), act.scale);
      if (!act.largest.families_found || v > act.largest.families) act.largest.families = v;
      if (!act.smallest.families_found || v < act.smallest.families) act.smallest.families = v;
      act.largest.families_found = act.smallest.families_found = true;
    }
  }

  if (out.status != LrfdStatus::Searched) return;
  auto work = std::make_unique<LrfdWorkspace>();
  for (int a = 1; a <= out.actions; ++a) {
    LrfdAction& act = out.action(a);
    if (search_lrfd_extremes(out, act.coefficients, act.ahead_coefficients, *work, act.largest, act.smallest)) {
      out.lanes_capped = true;
    }
    act.largest.value = cleaned(act.largest.value, act.scale);
    act.smallest.value = cleaned(act.smallest.value, act.scale);
  }
}

bool search_lrfd_extremes(const LrfdFindings& lrfd, const BeamRow& row, LrfdWorkspace& work, LrfdSide& largest,
                          LrfdSide& smallest) {
  return search_lrfd_extremes(lrfd, row, BeamRow{}, work, largest, smallest);
}

bool search_lrfd_extremes(const LrfdFindings& lrfd, const BeamRow& row, const BeamRow& ahead_row, LrfdWorkspace& work,
                          LrfdSide& largest, LrfdSide& smallest) {
  bool capped = false;
  LrfdResult r;
  for (int l = 0; l < lrfd.loadings; ++l) {
    lrfd_search(lrfd.setup[static_cast<std::size_t>(l)], row, ahead_row, work, r);
    if (r.status != LrfdStatus::Searched) continue;
    capped = capped || r.lanes_capped;
    // The envelope of the loadings: the first loading keeps a tie.
    if (!largest.found || r.largest.value > largest.value) {
      largest.found = true;
      largest.value = r.largest.value;
      largest.bound = r.largest.bound;
      largest.loading = l;
      largest.placement = r.largest.placement;
    }
    if (!smallest.found || r.smallest.value < smallest.value) {
      smallest.found = true;
      smallest.value = r.smallest.value;
      smallest.bound = r.smallest.bound;
      smallest.loading = l;
      smallest.placement = r.smallest.placement;
    }
  }
  return capped;
}

void lrfd_case(const RunResults& results, const LrfdSetup& setup, const LrfdLoads& loads,
               const LanePlacement& placement, CaseRecord& kept) {
  kept = CaseRecord{};
  const int beams = std::clamp(results.deck.NBEAM, 0, kMaxBeams);
  kept.family = Family::Lrfd;
  kept.trucks = placement.lanes;
  kept.wheel_lines = std::min(2 * placement.lanes, kMaxWheelLines);
  for (int k = 1; k <= kept.wheel_lines; ++k) kept.wheels(k) = single(placement.wheels(k));
  BeamRow p;
  lrfd_beam_loads(setup, placement, p);
  // The P-loads are the LRFD beam loads, dynamic allowance and presence
  // factor included; a fraction states the P-load in wheel-line loads,
  // (1 + IM) RT / 2, so that P = fraction x wheel-line load as in a case.
  const double wheel_line = loads.wheel_line();
  for (int b = 1; b <= beams; ++b) {
    // Lane shares that cancel on a beam leave residue below the scale FORCE.
    p(b) = cleaned(p(b), std::abs(static_cast<double>(results.deck.FORCE)));
    kept.p_loads(b) = single(p(b));
    kept.fractions(b) = single(wheel_line > 0 ? p(b) / wheel_line : 0.0);
  }
  kept.fraction_sum = fraction_sum(kept.fractions, beams);
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(results.deck, FACE);
  kept.entries = card_entries(results.deck, FACE, kept.p_loads, kept.card);
  if (setup.ahead.beams == 0) return;
  // The ahead line's loads, each fraction in its own line's wheel-line loads.
  BeamRow a;
  lrfd_ahead_beam_loads(setup, placement, a);
  kept.ahead_beams = setup.ahead.beams;
  BeamList ahead_x;
  for (int b = 1; b <= setup.ahead.beams; ++b) {
    a(b) = cleaned(a(b), std::abs(static_cast<double>(results.ahead.FORCE)));
    kept.ahead_p_loads(b) = single(a(b));
    kept.ahead_fractions(b) = single(setup.ahead.wheel_line > 0 ? a(b) / setup.ahead.wheel_line : 0.0);
    ahead_x(b) = results.ahead_beams(b);
  }
  kept.entries = two_line_entries(results.deck, FACE, kept.p_loads, kept.ahead_beams, ahead_x, kept.ahead_p_loads,
                                  kept.card);
}

void lrfd_case(const RunResults& results, const LrfdFindings& lrfd, const LrfdSide& s, CaseRecord& kept) {
  const auto l = static_cast<std::size_t>(s.loading);
  lrfd_case(results, lrfd.setup[l], lrfd.loading[l], s.placement, kept);
}

CaseLoading lrfd_case_loading(const LrfdFindings& lrfd, const LrfdSide& s) {
  CaseLoading how;
  how.rule = LeverRule::Statics;
  how.factored = true;
  how.factor = single(s.placement.presence);
  how.im = lrfd.loading[static_cast<std::size_t>(s.loading)].impact;
  how.lane_load = true;
  return how;
}

void add_lrfd_cases(const RunResults& results, LrfdFindings& lrfd, FurtherCases& further) {
  // Each distinct placement once, ranked by the most it beats the families
  // by in any extreme it governs.
  struct Ranked {
    const LrfdSide* at = nullptr;
    double excess = 0;
  };
  std::array<Ranked, 2 * kMaxLrfdActions> ranked{};
  int count = 0;
  for (int a = 1; a <= lrfd.actions; ++a) {
    for (int side = 0; side < 2; ++side) {
      const LrfdSide& s = side == 0 ? lrfd.action(a).largest : lrfd.action(a).smallest;
      // An extreme of nothing (an action no lane can load that way) has no
      // placement worth a case.
      if (!s.found || std::abs(s.value) <= kNothing * lrfd.action(a).scale) continue;
      const double e = excess(s, side == 0);
      int k = 0;
      while (k < count && !same_lrfd_placement(*ranked[static_cast<std::size_t>(k)].at, s)) ++k;
      if (k == count) ranked[static_cast<std::size_t>(count++)] = {&s, e};
      ranked[static_cast<std::size_t>(k)].excess = std::max(ranked[static_cast<std::size_t>(k)].excess, e);
    }
  }
  std::stable_sort(ranked.begin(), ranked.begin() + count,
                   [](const Ranked& x, const Ranked& y) { return x.excess > y.excess; });

  for (int k = 0; k < count; ++k) {
    const LrfdSide at = *ranked[static_cast<std::size_t>(k)].at;
    CaseRecord kept;
    lrfd_case(results, lrfd, at, kept);
    // Placements whose cases coincide are one case.
    const int index = further.add(kept, lrfd_case_loading(lrfd, at));
    if (index == 0) return;
    for (int a = 1; a <= lrfd.actions; ++a) {
      for (LrfdSide* s : {&lrfd.action(a).largest, &lrfd.action(a).smallest}) {
        if (s->found && s->further == 0 && same_lrfd_placement(*s, at)) s->further = index;
      }
    }
  }
}

}  // namespace pierlive
