// The design forces of the cap: each action's coefficients at the beams and
// dead-load effects from the cap model's unit-load response, its live-load
// extremes from the exact LRFD search, and the combinations with the factor
// of each permanent load chosen by the sign of its effect.
#include "analysis/design/design_forces.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace pierlive {

namespace {

constexpr double kNothing = 1e-6;  // kips (or kip-feet): a live-load extreme this small is none

template <std::size_t N>
std::array<char, N> name_text(std::string_view name) {
  std::array<char, N> text{};
  std::copy_n(name.begin(), std::min(name.size(), N - 1), text.begin());
  return text;
}

template <std::size_t N>
std::string_view text_view(const std::array<char, N>& text) {
  std::size_t n = 0;
  while (n < N && text[n] != '\0') ++n;
  return {text.data(), n};
}

// The action `e` under a unit load at xb, by statics from the supports'
// forces r the cap model gives for that load; a frame column's force, which
// the supports' forces do not give, from the frame's whole response.
double unit_value(const CapModel& model, const DesignEffects& e, double xb, const UnitLoadReactions& r) {
  switch (e.kind) {
    case DesignKind::Reaction: return r.R(e.column);
    case DesignKind::ColumnMoment: return r.couple(e.column);
    case DesignKind::Moment: return section_moment(model, e.x, xb, r, e.just_right);
    case DesignKind::Shear: return section_shear(model, e.x, e.just_right, xb, r);
    case DesignKind::ColumnForce: {
      CapActionValues v;
      unit_load_actions(model, xb, v);
      return v(e.action);
    }
  }
  return 0;
}

double unit_value(const CapModel& model, const DesignEffects& e, double xb) {
  return unit_value(model, e, xb, unit_load_support(model, xb));
}

// The two Gauss-Legendre points of [lo, hi]: the mid-point plus or minus
// the half length over sqrt(3), each weighted by the half length.
struct GaussPair {
  double half = 0;
  std::array<double, 2> x{};
};

GaussPair gauss_pair(double lo, double hi) {
  const double g = 1.0 / std::sqrt(3.0);
  const double half = (hi - lo) / 2, mid = (hi + lo) / 2;
  return {half, {mid - half * g, mid + half * g}};
}

}  // namespace

// The response to a unit point load is a cubic polynomial of its position
// between the cap's breakpoints (its ends, the beams, the column faces and
// centres), so the two-point Gauss rule on each piece integrates it exactly.
void unit_responses(const CapModel& model, double from, double to, UnitResponses& out) {
  out = UnitResponses{};
  out.from = from;
  out.to = to;
  for (int b = 1; b <= model.beams; ++b) out.at_beam(b) = unit_load_support(model, model.beam_x(b));
  for (int b = 1; b <= model.ahead_beams; ++b) out.at_ahead(b) = unit_load_support(model, model.ahead_x(b));
  std::size_t n = 0;
  out.cut[n++] = from;
  out.cut[n++] = to;
  auto inside = [&](double x) {
    if (x > from && x < to) out.cut[n++] = x;
  };
  for (int i = 1; i <= model.beams; ++i) inside(model.beam_x(i));
  for (int i = 1; i <= model.ahead_beams; ++i) inside(model.ahead_x(i));
  for (int k = 1; k <= model.columns; ++k) {
    inside(model.centres(k));
    inside(model.faces(2 * k - 1));
    inside(model.faces(2 * k));
  }
  std::sort(out.cut.begin(), out.cut.begin() + static_cast<std::ptrdiff_t>(n));
  out.cuts = static_cast<std::int32_t>(n);
  out.actions = model.on_frame();
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const GaussPair p = gauss_pair(out.cut[k], out.cut[k + 1]);
    if (p.half <= 0) continue;
    for (std::size_t i = 0; i < 2; ++i) {
      out.gauss[k][i] = unit_load_support(model, p.x[i]);
      if (out.actions) unit_load_actions(model, p.x[i], out.gauss_actions[k][i]);
    }
  }
}

namespace {

// The integral of the action under a unit load along the cap's ends: the
// Gauss rule on each piece between the cap's breakpoints, a piece that
// holds a moment's or shear's own section cut there (its response changes
// its polynomial at the section). The points lie inside each piece, where
// the response is continuous, so a shear's jump at its section or a
// reaction's at its support is never sampled.
double unit_integral(const CapModel& model, const DesignEffects& e, const UnitResponses& unit) {
  const bool sectioned = e.kind == DesignKind::Moment || e.kind == DesignKind::Shear;
  // A column's force needs the frame's whole response, solved once where
  // the model is a frame (unit_value solves it afresh otherwise).
  const bool from_actions = e.kind == DesignKind::ColumnForce && unit.actions;
  double sum = 0;
  auto fresh = [&](double lo, double hi) {
    const GaussPair p = gauss_pair(lo, hi);
    if (p.half <= 0) return;
    sum += p.half * (unit_value(model, e, p.x[0]) + unit_value(model, e, p.x[1]));
  };
  for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(unit.cuts); ++k) {
    const double lo = unit.cut[k], hi = unit.cut[k + 1];
    if (sectioned && e.x > lo && e.x < hi) {
      fresh(lo, e.x);
      fresh(e.x, hi);
      continue;
    }
    const GaussPair p = gauss_pair(lo, hi);
    if (p.half <= 0) continue;
    std::array<double, 2> v{};
    for (std::size_t i = 0; i < 2; ++i) {
      v[i] = from_actions ? unit.gauss_actions[k][i](e.action) : unit_value(model, e, p.x[i], unit.gauss[k][i]);
    }
    sum += p.half * (v[0] + v[1]);
  }
  return sum;
}

// The live-load value of an action under the placement of an extreme.
double live_value(const LrfdFindings& lrfd, const DesignEffects& e, const LrfdSide& s) {
  if (!s.found) return 0;
  return lrfd_value(lrfd.setup[static_cast<std::size_t>(s.loading)], e.row, e.ahead_row, s.placement);
}

DesignEffects section_effects(DesignKind kind, double x, bool just_right) {
  DesignEffects e;
  e.kind = kind;
  e.x = x;
  e.just_right = just_right;
  return e;
}

// The action of the cap model numbered a as a design action, with its
// companions.
void cap_action_effects(const CapModel& model, int a, DesignAction& d) {
  const CapAction& c = model.action(a);
  d.text = name_text<12>(c.name());
  DesignEffects& e = d.effects;
  auto companion = [&](std::string_view name, const DesignEffects& of) {
    d.companion_text[static_cast<std::size_t>(d.companions)] = name_text<12>(name);
    d.companion[static_cast<std::size_t>(d.companions++)] = of;
  };
  const std::string k = std::to_string(c.index);
  switch (c.kind) {
    case CapActionKind::Reaction:
    case CapActionKind::ColumnMoment:
      e.kind = c.kind == CapActionKind::Reaction ? DesignKind::Reaction : DesignKind::ColumnMoment;
      e.column = c.index;
      companion("M@C" + k + "L", section_effects(DesignKind::Moment, model.faces(2 * c.index - 1), false));
      companion("M@C" + k + "R", section_effects(DesignKind::Moment, model.faces(2 * c.index), false));
      break;
    case CapActionKind::FaceMoment:
    case CapActionKind::BeamMoment: {
      e = section_effects(DesignKind::Moment, c.x, false);
      const std::string at(c.name().substr(1));
      companion("V" + at + "-", section_effects(DesignKind::Shear, c.x, false));
      companion("V" + at + "+", section_effects(DesignKind::Shear, c.x, true));
      break;
    }
    case CapActionKind::FaceShear: {
      e = section_effects(DesignKind::Shear, c.x, c.just_right);
      const std::string_view name = c.name();
      companion("M" + std::string(name.substr(1, name.size() - 2)), section_effects(DesignKind::Moment, c.x, false));
      break;
    }
    case CapActionKind::ColumnForce:
    case CapActionKind::TopMoment:
    case CapActionKind::SoffitMoment:
    case CapActionKind::BaseMoment:
    case CapActionKind::ColumnShear:
      // A column's force on the frame: its axial force and moments go
      // together into the column's interaction check.
      e.kind = DesignKind::ColumnForce;
      e.column = c.index;
      e.action = a;
      break;
    case CapActionKind::Load: break;
  }
}

// The moment at section x with the shears just left and just right of it,
// named `name`, `left` and `right`; `side` 0 for a moment that does not
// jump at x, else -1 or 1 for the side of a column centre it is taken on.
DesignAction moment_with_shears(std::string_view name, double x, int side, std::string_view left,
                                std::string_view right) {
  DesignAction d;
  d.text = name_text<12>(name);
  d.effects = section_effects(DesignKind::Moment, x, side > 0);
  d.effects.sided = side != 0;
  d.companions = 2;
  d.companion_text[0] = name_text<12>(left);
  d.companion[0] = section_effects(DesignKind::Shear, x, false);
  d.companion_text[1] = name_text<12>(right);
  d.companion[1] = section_effects(DesignKind::Shear, x, true);
  return d;
}

// The moment at a column centre (the peak over a knife edge), with the
// shears either side of the centre. Where the column puts a couple on the
// cap (the frame, a single column) the moment jumps by it at the centre,
// and both sides are given: M@C<k>- just left, M@C<k>+ just right.
void centre_moment_effects(const CapModel& model, int k, std::vector<DesignAction>& out) {
  const std::string at = "@C" + std::to_string(k);
  const double x = model.centres(k);
  const std::string left = "V" + at + "-", right = "V" + at + "+";
  if (!moment_jumps_at_centres(model)) {
    out.push_back(moment_with_shears("M" + at, x, 0, left, right));
    return;
  }
  out.push_back(moment_with_shears("M" + at + "-", x, -1, left, right));
  out.push_back(moment_with_shears("M" + at + "+", x, 1, left, right));
}

// Whether x is a column centre where the cap's moment jumps.
bool on_jumping_centre(const CapModel& model, double x) {
  if (!moment_jumps_at_centres(model)) return false;
  for (int k = 1; k <= model.columns; ++k) {
    if (model.centres(k) == x) return true;
  }
  return false;
}

// Stations from the cap's left end at the step, and its right end.
void place_stations(double from, double to, double step, std::vector<double>& x) {
  x.clear();
  if (!(to > from) || !(step > 0)) {  // a cap of no length: one station
    x.push_back(from);
    return;
  }
  const auto count = static_cast<long>(std::floor((to - from) / step + 1e-9));
  for (long j = 0; j <= count; ++j) x.push_back(from + static_cast<double>(j) * step);
  if (x.back() < to - 1e-9) x.push_back(to);
}

// The live-load extremes of each distinct row once: the stations between two
// neighbouring load or support points share their shear coefficients, and
// a section of the cap model has its extremes from the LRFD findings.
class LiveSearch {
 public:
  explicit LiveSearch(const LrfdFindings& lrfd) : lrfd_(lrfd), work_(std::make_unique<LrfdWorkspace>()) {
    for (int a = 1; a <= lrfd.actions; ++a) {
      const LrfdAction& act = lrfd.action(a);
      seen_.emplace(key(act.coefficients, act.ahead_coefficients), Found{act.largest, act.smallest});
    }
  }

  void extremes(const DesignEffects& e, LrfdSide& largest, LrfdSide& smallest) {
    auto [at, fresh] = seen_.try_emplace(key(e.row, e.ahead_row));
    if (fresh) search_lrfd_extremes(lrfd_, e.row, e.ahead_row, *work_, at->second.largest, at->second.smallest);
    largest = at->second.largest;
    smallest = at->second.smallest;
  }

 private:
  struct Found {
    LrfdSide largest, smallest;
  };
  static std::string key(const BeamRow& row, const BeamRow& ahead) {
    std::string k(2 * sizeof(row.v), '\0');
    std::memcpy(k.data(), row.v.data(), sizeof(row.v));
    std::memcpy(k.data() + sizeof(row.v), ahead.v.data(), sizeof(ahead.v));
    return k;
  }
  const LrfdFindings& lrfd_;
  std::unique_ptr<LrfdWorkspace> work_;
  std::unordered_map<std::string, Found> seen_;
};

// Every part of one design action but the combinations.
void fill_action(const CapModel& model, const DesignRequest& request, const DesignFindings& f,
                 const UnitResponses& unit, LiveSearch& live, int cap_action, DesignAction& d) {
  design_effects(model, request, unit, f.cap_load, d.effects, cap_action);
  for (int j = 0; j < d.companions; ++j) {
    design_effects(model, request, unit, f.cap_load, d.companion[static_cast<std::size_t>(j)]);
  }
  live.extremes(d.effects, d.ll_largest, d.ll_smallest);
}

void combine_all(const DesignRequest& request, const LrfdFindings& lrfd, DesignAction& d) {
  for (int c = 0; c < request.combinations; ++c) {
    const auto k = static_cast<std::size_t>(c);
    combine(d, request.combination[k], request.eta, lrfd, d.largest[k], d.smallest[k]);
  }
}

// The further case of an extreme's placement: one some action's extreme
// already made, or (when `add`) a new one of family "lrfd".
void find_further(const RunResults& results, const LrfdFindings& lrfd, std::span<const DesignAction> earlier,
                  bool add, LrfdSide& s, FurtherCases& further) {
  // An extreme of nothing is the live load absent: no placement, no case.
  s.further = 0;
  if (!s.found || std::abs(s.value) <= kNothing) return;
  s.further = lrfd_further_case(lrfd, s);
  for (const DesignAction& d : earlier) {
    if (s.further != 0) return;
    for (const LrfdSide* t : {&d.ll_largest, &d.ll_smallest}) {
      if (t->further > 0 && same_lrfd_placement(*t, s)) s.further = t->further;
    }
  }
  if (s.further != 0 || !add) return;
  CaseRecord kept;
  lrfd_case(results, lrfd, s, kept);
  s.further = further.add(kept, lrfd_case_loading(lrfd, s));
}

}  // namespace

std::string_view design_kind_name(DesignKind kind) {
  switch (kind) {
    case DesignKind::Reaction: return "reaction";
    case DesignKind::Moment: return "moment";
    case DesignKind::Shear: return "shear";
    case DesignKind::ColumnMoment: return "column-moment";
    case DesignKind::ColumnForce: return "column-force";
  }
  return "moment";
}

std::string_view DesignAction::name() const { return text_view(text); }

std::string_view DesignAction::companion_name(int j) const {
  return text_view(companion_text[static_cast<std::size_t>(j)]);
}

void design_effects(const CapModel& model, const DesignRequest& request, const UnitResponses& unit,
                    double cap_load, DesignEffects& e, int cap_action) {
  e.row = BeamRow{};
  e.dc_beams = e.dc_cap = e.dw = 0;
  // Terms that cancel in statics (the beams' dead loads either side of a
  // symmetric pier's axis, say) leave rounding residue: a sum below
  // kNoiseShare of the size of its terms is that residue, and is 0.
  const auto cancelled = [](double sum, double size) { return std::abs(sum) < kNoiseShare * size ? 0.0 : sum; };
  double dc_size = 0, dw_size = 0;
  for (int b = 1; b <= model.beams; ++b) {
    const double c =
        cap_action > 0 ? model.influence(b, cap_action) : unit_value(model, e, model.beam_x(b), unit.at_beam(b));
    // Rounding residue of terms that cancel in statics counts as nothing,
    // as in the cap model's own coefficients.
    e.row(b) = std::abs(c) < 1e-12 * std::max(1.0, std::abs(model.beam_x(model.beams))) ? 0.0 : c;
    e.dc_beams += e.row(b) * request.dc.at(b);
    e.dw += e.row(b) * request.dw.at(b);
    dc_size += std::abs(e.row(b) * request.dc.at(b));
    dw_size += std::abs(e.row(b) * request.dw.at(b));
  }
  // The ahead line's beams with their own dead loads.
  e.ahead_row = BeamRow{};
  for (int b = 1; b <= model.ahead_beams; ++b) {
    const double c = cap_action > 0 ? model.ahead_influence(b, cap_action)
                                    : unit_value(model, e, model.ahead_x(b), unit.at_ahead(b));
    e.ahead_row(b) = std::abs(c) < 1e-12 * std::max(1.0, std::abs(model.beam_x(model.beams))) ? 0.0 : c;
    e.dc_beams += e.ahead_row(b) * request.dc_ahead.at(b);
    e.dw += e.ahead_row(b) * request.dw_ahead.at(b);
    dc_size += std::abs(e.ahead_row(b) * request.dc_ahead.at(b));
    dw_size += std::abs(e.ahead_row(b) * request.dw_ahead.at(b));
  }
  e.dc_beams = cancelled(e.dc_beams, dc_size);
  e.dw = cancelled(e.dw, dw_size);
  // The cap's weight w per foot over [A, B] gives w times the integral of
  // the unit-load response over [A, B]; its scale is w over the deck's
  // width, times that width again for a moment.
  if (cap_load > 0) {
    const bool force = e.kind == DesignKind::Reaction || e.kind == DesignKind::Shear;
    e.dc_cap = cancelled(cap_load * unit_integral(model, e, unit), cap_load * model.width * (force ? 1.0 : model.width));
  }
}

void combine(const DesignAction& action, const Combination& c, double eta, const LrfdFindings& lrfd,
             CombinedValue& largest, CombinedValue& smallest) {
  // The load modifier (AASHTO LRFD 1.3.2.1): eta on a load whose largest
  // factor applies, 1 / eta on one whose smallest factor applies; every
  // combination but the strength ones takes 1.
  const double up = c.strength ? eta : 1.0, down = c.strength ? 1.0 / eta : 1.0;
  const double dc = action.effects.dc(), dw = action.effects.dw;
  // For the largest value each permanent load type takes the factor that
  // makes its effect larger (one factor for the whole type, by the sign of
  // its total effect), the live load its largest extreme or nothing when
  // that is not positive; the smallest mirrors this.
  for (int side = 0; side < 2; ++side) {
    const bool high = side == 0;
    CombinedValue& v = high ? largest : smallest;
    v.dc_factor = (dc >= 0) == high ? c.dc_max * up : c.dc_min * down;
    v.dw_factor = (dw >= 0) == high ? c.dw_max * up : c.dw_min * down;
    const LrfdSide& s = high ? action.ll_largest : action.ll_smallest;
    const bool live = s.found && (high ? s.value > 0 : s.value < 0);
    v.ll_factor = live ? c.ll * up : 0.0;
    v.value = v.dc_factor * dc + v.dw_factor * dw + (live ? v.ll_factor * s.value : 0.0);
    // The actions that go with it: the same factors, the live load in the
    // same placement.
    v.concurrent = {};
    for (int j = 0; j < action.companions; ++j) {
      const DesignEffects& o = action.companion[static_cast<std::size_t>(j)];
      v.concurrent[static_cast<std::size_t>(j)] = v.dc_factor * o.dc() + v.dw_factor * o.dw +
                                                 (live ? v.ll_factor * live_value(lrfd, o, s) : 0.0);
    }
  }
}

void make_design_findings(const RunResults& results, const DesignRequest& request, const LrfdFindings& lrfd,
                          FurtherCases& further, DesignFindings& out, const FrameParameters& support) {
  auto model = std::make_unique<CapModel>();
  if (request.on && lrfd.on && results.has_cases()) {
    build_cap_model(results.deck, results.table.BEAMX, ahead_line(results), support, *model);
  }
  make_design_findings(results, request, lrfd, further, *model, out);
}

void make_design_findings(const RunResults& results, const DesignRequest& request, const LrfdFindings& lrfd,
                          FurtherCases& further, const CapModel& model, DesignFindings& out) {
  out = DesignFindings{};
  out.request = request;
  if (!request.on || !lrfd.on || !results.has_cases()) return;
  out.on = true;
  const Deck& deck = results.deck;
  out.cap = model.status;
  out.skew_factor = model.skew_factor;
  out.searched = lrfd.status == LrfdStatus::Searched;
  if (!model.ready()) return;
  out.columns = model.columns;
  out.centres = model.centres;
  out.faces = model.faces;
  out.beams = model.beams;
  out.beam_x = model.beam_x;
  out.ahead_beams = model.ahead_beams;
  out.ahead_x = model.ahead_x;

  // The cap's self weight: 0.150 kcf x B x D per foot along the cap; a foot
  // of the square cross-section holds 1 / cos(skew) feet of a skewed cap.
  out.cap_from = request.ends_given ? request.end_left : 0.0;
  out.cap_to = request.ends_given ? request.end_right : static_cast<double>(deck.WIDTH);
  out.cap_weight = kConcreteWeight * request.section.width * request.section.depth;
  out.cap_load = model.skew_factor > 0 ? out.cap_weight / model.skew_factor : 0.0;
  for (int b = 1; b <= model.beams; ++b) {
    out.dc_total += request.dc.at(b);
    out.dw_total += request.dw.at(b);
  }
  for (int b = 1; b <= model.ahead_beams; ++b) {
    out.dc_total += request.dc_ahead.at(b);
    out.dw_total += request.dw_ahead.at(b);
  }
  out.dc_total += out.cap_load * (out.cap_to - out.cap_from);

  LiveSearch live(lrfd);
  auto unit = std::make_unique<UnitResponses>();
  unit_responses(model, out.cap_from, out.cap_to, *unit);
  // The sections of the cap model, the column centres' moments after the
  // face moments.
  std::vector<int> of_action;  // the cap action of each section, or 0
  for (int a = 1; a <= model.count; ++a) {
    const CapAction& c = model.action(a);
    if (c.kind == CapActionKind::Load) continue;
    if (c.kind == CapActionKind::BeamMoment && c.index == 1 && !c.ahead) {
      for (int k = 1; k <= model.columns; ++k) centre_moment_effects(model, k, out.sections);
      of_action.resize(out.sections.size(), 0);
    }
    DesignAction d;
    cap_action_effects(model, a, d);
    out.sections.push_back(d);
    of_action.push_back(a);
  }
  for (std::size_t k = 0; k < out.sections.size(); ++k) {
    DesignAction& d = out.sections[k];
    fill_action(model, request, out, *unit, live, of_action[k], d);
    const std::span<const DesignAction> earlier(out.sections.data(), k);
    find_further(results, lrfd, earlier, true, d.ll_largest, further);
    find_further(results, lrfd, earlier, true, d.ll_smallest, further);
    combine_all(request, lrfd, d);
  }

  // The stations: the moment and the shears either side at each; on a
  // column centre where the moment jumps, the moment either side, each
  // with the shear on its side.
  place_stations(out.cap_from, out.cap_to, request.station, out.station_x);
  out.stations = static_cast<std::int32_t>(out.station_x.size());
  out.station_actions.reserve(4 * out.station_x.size());
  for (std::size_t j = 0; j < out.station_x.size(); ++j) {
    const double x = out.station_x[j];
    std::vector<DesignAction> at;
    if (on_jumping_centre(model, x)) {
      at.push_back(moment_with_shears("M-", x, -1, "V-", "V+"));
      at.push_back(moment_with_shears("M+", x, 1, "V-", "V+"));
    } else {
      at.push_back(moment_with_shears("M", x, 0, "V-", "V+"));
    }
    const std::size_t moments = at.size();
    for (const bool right : {false, true}) {
      DesignAction v;
      v.text = name_text<12>(right ? "V+" : "V-");
      v.effects = section_effects(DesignKind::Shear, x, right);
      v.companions = 1;
      at.push_back(v);
    }
    for (DesignAction& d : at) {
      d.station = static_cast<std::int32_t>(j + 1);
      design_effects(model, request, *unit, out.cap_load, d.effects);
    }
    // The companions, worked once: each moment's the two shears, each
    // shear's the moment on its side.
    for (std::size_t m = 0; m < moments; ++m) at[m].companion = {at[moments].effects, at[moments + 1].effects};
    for (const std::size_t v : {moments, moments + 1}) {
      const DesignAction& m = v == moments ? at.front() : at[moments - 1];
      at[v].companion_text[0] = m.text;
      at[v].companion[0] = m.effects;
    }
    for (DesignAction& d : at) {
      live.extremes(d.effects, d.ll_largest, d.ll_smallest);
      find_further(results, lrfd, out.sections, false, d.ll_largest, further);
      find_further(results, lrfd, out.sections, false, d.ll_smallest, further);
      combine_all(request, lrfd, d);
      out.station_actions.push_back(d);
    }
  }
  for (const auto* list : {&out.sections, &out.station_actions}) {
    for (const DesignAction& d : *list) {
      for (const LrfdSide* s : {&d.ll_largest, &d.ll_smallest}) {
        if (s->found) out.bound = std::max(out.bound, s->bound);
      }
    }
  }
}

}  // namespace pierlive
