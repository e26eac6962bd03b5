// The cap model: the support reactions under a unit load by the equation of
// three moments (or from the frame), every action's influence coefficients at the beams by
// statics from those reactions, and a case's actions and their envelope over
// a set of cases as dot products with the coefficients.
#include "analysis/cap/cap_model.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pierlive {
namespace {

// Writes `prefix`, the number n and `suffix` into a name; every name fits
// in eight characters ("V@C5R+" is the longest).
std::array<char, 8> action_text(std::string_view prefix, int n, std::string_view suffix) {
  std::array<char, 8> text{};
  std::size_t at = 0;
  auto put = [&](char ch) {
    if (at < text.size()) text[at++] = ch;
  };
  for (char ch : prefix) put(ch);
  if (n >= 10) put(static_cast<char>('0' + n / 10));
  put(static_cast<char>('0' + n % 10));
  for (char ch : suffix) put(ch);
  return text;
}

CapAction make_action(CapActionKind kind, int index, std::string_view prefix, std::string_view suffix) {
  CapAction a;
  a.kind = kind;
  a.index = index;
  a.text = action_text(prefix, index, suffix);
  return a;
}

// The list of actions in the order every table shows them.
void list_actions(CapModel& m) {
  int& n = m.count;
  n = 0;
  for (int k = 1; k <= m.columns; ++k) m.action(++n) = make_action(CapActionKind::Reaction, k, "R", "");
  for (int k = 1; k <= m.columns; ++k) {
    for (int side = 0; side < 2; ++side) {
      CapAction a = make_action(CapActionKind::FaceMoment, k, "M@C", side ? "R" : "L");
      a.right_face = side == 1;
      a.x = m.faces(2 * k - 1 + side);
      m.action(++n) = a;
    }
  }
  for (int i = 1; i <= m.beams; ++i) {
    CapAction a = make_action(CapActionKind::BeamMoment, i, "M@B", "");
    a.x = m.beam_x(i);
    m.action(++n) = a;
  }
  for (int i = 1; i <= m.ahead_beams; ++i) {
    CapAction a = make_action(CapActionKind::BeamMoment, i, "M@A", "");
    a.ahead = true;
    a.x = m.ahead_x(i);
    m.action(++n) = a;
  }
  static constexpr std::string_view kShearSuffix[4] = {"L-", "L+", "R-", "R+"};
  for (int k = 1; k <= m.columns; ++k) {
    for (int s = 0; s < 4; ++s) {
      CapAction a = make_action(CapActionKind::FaceShear, k, "V@C", kShearSuffix[s]);
      a.right_face = s >= 2;
      a.just_right = s % 2 == 1;
      a.x = m.faces(2 * k - 1 + (a.right_face ? 1 : 0));
      m.action(++n) = a;
    }
  }
  if (m.on_frame()) {
    // Each column's forces: N, MT, MS, MB, VC.
    static constexpr std::pair<CapActionKind, std::string_view> kColumn[5] = {
        {CapActionKind::ColumnForce, "N"},   {CapActionKind::TopMoment, "MT"},  {CapActionKind::SoffitMoment, "MS"},
        {CapActionKind::BaseMoment, "MB"},   {CapActionKind::ColumnShear, "VC"}};
    for (int k = 1; k <= m.columns; ++k) {
      for (const auto& [kind, prefix] : kColumn) {
        CapAction a = make_action(kind, k, prefix, "");
        a.x = m.centres(k);
        m.action(++n) = a;
      }
    }
  } else if (m.columns == 1) {
    CapAction a = make_action(CapActionKind::ColumnMoment, 1, "MC", "");
    a.x = m.centres(1);
    m.action(++n) = a;
  }
  for (int i = 1; i <= m.beams; ++i) m.action(++n) = make_action(CapActionKind::Load, i, "P", "");
  for (int i = 1; i <= m.ahead_beams; ++i) {
    CapAction a = make_action(CapActionKind::Load, i, "A", "");
    a.ahead = true;
    m.action(++n) = a;
  }
}

// One action under a unit load at xb, from the support forces by statics
// on the part of the cap left of the section; `beam` is the beam the load
// stands at (of the ahead line when `ahead`), or 0.
double unit_action(const CapModel& m, const CapAction& a, double xb, const UnitLoadReactions& r, int beam,
                   bool ahead = false) {
  switch (a.kind) {
    case CapActionKind::Reaction:
      return r.R(a.index);
    case CapActionKind::ColumnMoment:
      // The jump of the cap moment across the column, M(c-) - M(c+), which
      // the column takes: the loads' moment about its centre, sum P (x - c).
      return r.couple(a.index);
    case CapActionKind::Load:
      return a.index == beam && a.ahead == ahead ? 1.0 : 0.0;
    case CapActionKind::FaceMoment:
    case CapActionKind::BeamMoment:
      return section_moment(m, a.x, xb, r);
    case CapActionKind::FaceShear:
      return section_shear(m, a.x, a.just_right, xb, r);
    case CapActionKind::ColumnForce:
      return r.R(a.index);
    case CapActionKind::TopMoment:
      return r.couple(a.index);
    case CapActionKind::SoffitMoment:
      // The column's moment runs straight from MB at the base to MT at the
      // centreline, changing by VC per foot: D/2 below the centreline it is
      // MT - VC D/2.
      return r.couple(a.index) - r.shear(a.index) * m.support.cap.depth / 2;
    case CapActionKind::BaseMoment:
      return r.base(a.index);
    case CapActionKind::ColumnShear:
      return r.shear(a.index);
  }
  return 0;
}

}  // namespace

std::string_view CapAction::name() const {
  std::size_t n = 0;
  while (n < text.size() && text[n] != '\0') ++n;
  return {text.data(), n};
}

bool is_moment(CapActionKind kind) {
  switch (kind) {
    case CapActionKind::FaceMoment:
    case CapActionKind::BeamMoment:
    case CapActionKind::ColumnMoment:
    case CapActionKind::TopMoment:
    case CapActionKind::SoffitMoment:
    case CapActionKind::BaseMoment:
      return true;
    default:
      return false;
  }
}

std::string_view cap_status_text(CapStatus status) {
  switch (status) {
    case CapStatus::Ready: return "the cap actions are defined";
    case CapStatus::NoColumns: return "no pier column: the cap has no actions";
    case CapStatus::FrameUnstable: return "the frame is a mechanism (one column on a pinned base): no cap model";
    case CapStatus::FrameUnsolved: return "the frame's stiffness matrix cannot be solved to 1e-9: no cap model";
    case CapStatus::ColumnsNotAscending: return "pier columns that coincide or run backward: no cap model";
    case CapStatus::PositionsNotFinite: return "a position that is not a finite number: no cap model";
  }
  return "";
}

UnitLoadReactions unit_load_reactions(const Row<double, kMaxColumns>& s, int columns, double x) {
  UnitLoadReactions r;
  const int n = std::clamp(columns, 0, kMaxColumns);
  if (n == 0) return r;
  if (n == 1) {
    // Fixed to a single column: it takes the whole load and its moment.
    r.R(1) = 1.0;
    r.couple(1) = x - s(1);
    return r;
  }
  // Support moments M(1..n), sagging positive. The outer ones are those of
  // the free cantilevers: -(arm) when the load stands beyond the outer column.
  Row<double, kMaxColumns> M{};
  M(1) = x < s(1) ? -(s(1) - x) : 0.0;
  M(n) = x > s(n) ? -(x - s(n)) : 0.0;
  // The span q holding the load (s(q) <= x <= s(q+1)), or 0 on a cantilever.
  int q = 0;
  if (x >= s(1) && x <= s(n)) {
    q = 1;
    while (q + 1 < n && x > s(q + 1)) ++q;
  }
  // Equation of three moments at each interior support j (Clapeyron), with
  // uniform stiffness: L(j-1) M(j-1) + 2 (L(j-1) + L(j)) M(j) + L(j) M(j+1)
  // = -6 EI (the free end rotations at j of the two simply supported spans).
  // A load P at distance d from the far end of a span of length L turns the
  // near end by P d (L^2 - d^2) / (6 L EI). Solved by Thomas' elimination:
  // the system is diagonally dominant, so no pivoting is needed.
  const int inner = n - 2;
  if (inner > 0) {
    Row<double, kMaxColumns> lower{}, diag{}, upper{}, rhs{};
    auto L = [&](int j) { return s(j + 1) - s(j); };
    for (int e = 1; e <= inner; ++e) {
      const int j = e + 1;
      lower(e) = L(j - 1);
      diag(e) = 2.0 * (L(j - 1) + L(j));
      upper(e) = L(j);
      double b = 0;
      if (q == j - 1) {  // the load is in the span left of j; its far end is s(j-1)
        const double d = x - s(j - 1), Lq = L(j - 1);
        b -= d * (Lq * Lq - d * d) / Lq;
      }
      if (q == j) {  // in the span right of j; its far end is s(j+1)
        const double d = s(j + 1) - x, Lq = L(j);
        b -= d * (Lq * Lq - d * d) / Lq;
      }
      if (e == 1) b -= lower(e) * M(1);
      if (e == inner) b -= upper(e) * M(n);
      rhs(e) = b;
    }
    for (int e = 2; e <= inner; ++e) {
      const double w = lower(e) / diag(e - 1);
      diag(e) -= w * upper(e - 1);
      rhs(e) -= w * rhs(e - 1);
    }
    M(inner + 1) = rhs(inner) / diag(inner);
    for (int e = inner - 1; e >= 1; --e) M(e + 1) = (rhs(e) - upper(e) * M(e + 2)) / diag(e);
  }
  // Shears either side of each support. In span j the moment runs from M(j)
  // to M(j+1): M(j+1) = M(j) + V+(j) L(j) - P (s(j+1) - x) for a load in
  // the span, so V+(j) = (M(j+1) - M(j)) / L(j) + P (s(j+1) - x) / L(j), and
  // V-(j+1) = V+(j) - P. Beyond the outer supports the shear is that of the
  // cantilever load alone. Each reaction is the jump of the shear at it.
  Row<double, kMaxColumns> left{}, right{};  // V just left and just right of each support
  left(1) = x < s(1) ? -1.0 : 0.0;
  right(n) = x > s(n) ? 1.0 : 0.0;
  for (int j = 1; j < n; ++j) {
    const double Lj = s(j + 1) - s(j);
    const double P = q == j ? 1.0 : 0.0;
    right(j) = (M(j + 1) - M(j)) / Lj + P * (s(j + 1) - x) / Lj;
    left(j + 1) = right(j) - P;
  }
  for (int j = 1; j <= n; ++j) r.R(j) = right(j) - left(j);
  return r;
}

namespace {

// The model with its actions' scale: `force` (FORCE) and `width` (the
// length of a moment's scale).
void build_scaled(const BeamList& BEAMX, int NBEAM, const AheadLine& ahead, const PierColumns& pier, int NCOL,
                  const FrameParameters& support, double force, double width, CapModel& out) {
  CapModel& m = out;
  m.status = CapStatus::Ready;
  m.support = support;
  m.force = std::abs(force);
  m.width = std::abs(width);
  m.beams = std::clamp(NBEAM, 0, kMaxBeams);
  m.ahead_beams = std::clamp(ahead.beams, 0, kMaxBeams);
  m.columns = std::clamp(NCOL, 0, kMaxColumns);
  m.skew_factor = pier.skew_factor;
  m.count = 0;
  m.beam_x.clear();
  m.ahead_x.clear();
  m.centres.clear();
  m.faces.clear();
  for (int i = 1; i <= m.beams; ++i) m.beam_x(i) = BEAMX(i);
  for (int i = 1; i <= m.ahead_beams; ++i) m.ahead_x(i) = ahead.beam_x(i);
  for (int k = 1; k <= m.columns; ++k) {
    m.centres(k) = pier.centres(k);
    m.faces(2 * k - 1) = pier.faces(2 * k - 1);
    m.faces(2 * k) = pier.faces(2 * k);
  }
  if (m.columns == 0) {
    m.status = CapStatus::NoColumns;
    return;
  }
  for (int i = 1; i <= m.beams; ++i) {
    if (!std::isfinite(m.beam_x(i))) m.status = CapStatus::PositionsNotFinite;
  }
  for (int i = 1; i <= m.ahead_beams; ++i) {
    if (!std::isfinite(m.ahead_x(i))) m.status = CapStatus::PositionsNotFinite;
  }
  for (int f = 1; f <= 2 * m.columns; ++f) {
    if (!std::isfinite(m.faces(f))) m.status = CapStatus::PositionsNotFinite;
  }
  // Knife edges that coincide (a column spacing of 0, a skew of 90 degrees)
  // or come in the wrong order leave no span between them to solve for.
  for (int k = 1; k <= m.columns; ++k) {
    if (!std::isfinite(m.centres(k)) || (k > 1 && !(m.centres(k) > m.centres(k - 1)))) {
      m.status = CapStatus::ColumnsNotAscending;
    }
  }
  if (!m.ready()) return;
  if (m.on_frame()) {
    // The frame's cap runs from the first beam to the last, or to the outer
    // faces where they lie beyond.
    FrameGeometry g;
    g.columns = m.columns;
    g.lo = m.faces(1);
    g.hi = m.faces(2 * m.columns);
    for (int i = 1; i <= m.beams; ++i) {
      g.lo = std::min(g.lo, m.beam_x(i));
      g.hi = std::max(g.hi, m.beam_x(i));
    }
    for (int i = 1; i <= m.ahead_beams; ++i) {
      g.lo = std::min(g.lo, m.ahead_x(i));
      g.hi = std::max(g.hi, m.ahead_x(i));
    }
    g.centres = m.centres;
    g.faces = m.faces;
    build_frame(g, m.support, m.frame);
    if (m.frame.status != FrameStatus::Ready) {
      m.status = m.frame.status == FrameStatus::Mechanism ? CapStatus::FrameUnstable : CapStatus::FrameUnsolved;
      return;
    }
  }
  list_actions(m);
  // Terms that cancel in statics (a reaction that a load's position makes
  // zero, say) leave rounding residue of the order of the precision times
  // the lever arms. A coefficient below kNoiseShare of its unit scale (1 for
  // a force, the width for a moment: the action's scale per unit of FORCE)
  // is such residue and is set to zero.
  auto coefficients = [&m](double x, int i, bool on_ahead, Table<double, kMaxBeams, kMaxCapActions>& into) {
    const UnitLoadReactions r = unit_load_support(m, x);
    for (int a = 1; a <= m.count; ++a) {
      const double v = unit_action(m, m.action(a), x, r, i, on_ahead);
      into(i, a) = std::abs(v) < kNoiseShare * (is_moment(m.action(a).kind) ? m.width : 1.0) ? 0.0 : v;
    }
  };
  for (int i = 1; i <= m.beams; ++i) coefficients(m.beam_x(i), i, false, m.influence);
  for (int i = 1; i <= m.ahead_beams; ++i) coefficients(m.ahead_x(i), i, true, m.ahead_influence);
}

}  // namespace

void build_cap_model(const BeamList& BEAMX, int NBEAM, const PierColumns& pier, int NCOL, CapModel& out) {
  build_cap_model(BEAMX, NBEAM, pier, NCOL, FrameParameters{}, out);
}

void build_cap_model(const BeamList& BEAMX, int NBEAM, const PierColumns& pier, int NCOL,
                     const FrameParameters& support, CapModel& out) {
  // Without a deck the scale is a unit force and the largest distance of a
  // beam or face from the left deck edge.
  double reach = 1;
  for (int i = 1; i <= std::clamp(NBEAM, 0, kMaxBeams); ++i) {
    if (std::isfinite(BEAMX(i))) reach = std::max(reach, std::abs(static_cast<double>(BEAMX(i))));
  }
  for (int f = 1; f <= 2 * std::clamp(NCOL, 0, kMaxColumns); ++f) {
    if (std::isfinite(pier.faces(f))) reach = std::max(reach, std::abs(static_cast<double>(pier.faces(f))));
  }
  build_scaled(BEAMX, NBEAM, AheadLine{}, pier, NCOL, support, 1.0, reach, out);
}

UnitLoadReactions unit_load_support(const CapModel& model, double x) {
  if (!model.on_frame()) return unit_load_reactions(model.centres, model.columns, x);
  const FrameResponse f = frame_unit_load(model.frame, x);
  UnitLoadReactions r;
  r.R = f.R;
  r.couple = f.MT;
  r.shear = f.VC;
  r.base = f.MB;
  return r;
}

namespace {

// Whether column k stands in the part of the cap left of the section at
// `at`: left of it, or on it when the section is taken just right of it.
bool left_of(const CapModel& m, int k, double at, bool just_right) {
  return m.centres(k) < at || (m.centres(k) == at && just_right);
}

// The section's actions are worked on the free body on its side with fewer
// columns (the left one when they are as many): beyond the outer columns
// that is the cantilever alone, whose actions statics fixes exactly
// whatever the supports, and a mirror-symmetric pier has each action worked
// as its mirror's is.
bool from_left(const CapModel& m, double at, bool just_right) {
  int left = 0;
  for (int k = 1; k <= m.columns; ++k) left += left_of(m, k, at, just_right) ? 1 : 0;
  return 2 * left <= m.columns;
}

}  // namespace

double section_moment(const CapModel& m, double at, double xb, const UnitLoadReactions& r, bool just_right) {
  double M = 0;
  if (from_left(m, at, just_right)) {
    for (int k = 1; k <= m.columns; ++k) {
      if (left_of(m, k, at, just_right)) M += r.R(k) * (at - m.centres(k)) - r.couple(k);
    }
    if (xb < at) M -= at - xb;
    return M;
  }
  // The part right of the section: each reaction bends it by R (c - at),
  // each couple by +couple, the load by -(xb - at).
  for (int k = 1; k <= m.columns; ++k) {
    if (!left_of(m, k, at, just_right)) M += r.R(k) * (m.centres(k) - at) + r.couple(k);
  }
  if (xb > at) M -= xb - at;
  return M;
}

bool moment_jumps_at_centres(const CapModel& m) { return m.on_frame() || m.columns == 1; }

double section_shear(const CapModel& m, double at, bool just_right, double xb, const UnitLoadReactions& r) {
  const bool load_left = just_right ? xb <= at : xb < at;
  double V = 0;
  if (from_left(m, at, just_right)) {
    for (int k = 1; k <= m.columns; ++k) V += left_of(m, k, at, just_right) ? r.R(k) : 0.0;
    return load_left ? V - 1.0 : V;
  }
  // From the right: the load right of the section less the reactions there
  // (the reactions balance the unit load).
  for (int k = 1; k <= m.columns; ++k) V -= left_of(m, k, at, just_right) ? 0.0 : r.R(k);
  return load_left ? V : V + 1.0;
}

void unit_load_actions(const CapModel& model, double x, CapActionValues& out) {
  out.clear();
  if (!model.ready()) return;
  const UnitLoadReactions r = unit_load_support(model, x);
  int beam = 0;
  for (int i = 1; i <= model.beams; ++i) {
    if (model.beam_x(i) == x) beam = i;
  }
  for (int a = 1; a <= model.count; ++a) out(a) = unit_action(model, model.action(a), x, r, beam);
}

void build_cap_model(const Deck& deck, const BeamList& BEAMX, const FrameParameters& support, CapModel& out) {
  build_scaled(BEAMX, deck.NBEAM, AheadLine{}, place_columns(deck), deck.NCOL, support, deck.FORCE, deck.WIDTH, out);
}

void build_cap_model(const Deck& deck, const BeamList& BEAMX, const AheadLine& ahead, const FrameParameters& support,
                     CapModel& out) {
  // One wheel line loads both lines: its force on the cap is both FORCEs.
  const double force = ahead.on() ? std::abs(static_cast<double>(deck.FORCE)) + std::abs(static_cast<double>(ahead.force))
                                  : static_cast<double>(deck.FORCE);
  build_scaled(BEAMX, deck.NBEAM, ahead, place_columns(deck), deck.NCOL, support, force, deck.WIDTH, out);
}

void build_cap_model(const Deck& deck, const BeamList& BEAMX, CapModel& out) {
  build_cap_model(deck, BEAMX, FrameParameters{}, out);
}

int find_cap_action(const CapModel& model, std::string_view name) {
  for (int a = 1; a <= model.count; ++a) {
    if (model.action(a).name() == name) return a;
  }
  return 0;
}

double action_scale(const CapModel& model, int a) {
  return is_moment(model.action(a).kind) ? model.force * model.width : model.force;
}

double without_noise(const CapModel& model, int a, double value) {
  return std::abs(value) < kNoiseShare * action_scale(model, a) ? 0.0 : value;
}

double action_of_loads(const CapModel& model, int a, const BeamList& p_loads, const BeamList& ahead_p_loads) {
  double v = 0;
  for (int i = 1; i <= model.beams; ++i) v += model.influence(i, a) * p_loads(i);
  for (int i = 1; i <= model.ahead_beams; ++i) v += model.ahead_influence(i, a) * ahead_p_loads(i);
  return v;
}

void cap_actions(const CapModel& model, const BeamList& p_loads, const BeamList& ahead_p_loads,
                 CapActionValues& out) {
  out.clear();
  for (int a = 1; a <= model.count; ++a) out(a) = without_noise(model, a, action_of_loads(model, a, p_loads, ahead_p_loads));
}

void cap_actions(const CapModel& model, const BeamList& p_loads, CapActionValues& out) {
  cap_actions(model, p_loads, BeamList{}, out);
}

double along_skewed_cap(const CapModel& model, int a, double square_value) {
  if (!is_moment(model.action(a).kind)) return square_value;
  return model.skew_factor > 0 ? square_value / model.skew_factor : std::numeric_limits<double>::quiet_NaN();
}

void cap_case_envelope(const CapModel& model, const Table<float, kMaxBeams, kMaxCases>& loads, int NCASE,
                       const Row<bool, kMaxCases>& feasible, CapCaseEnvelope& out) {
  // A pier with one line: the ahead line's loads are never read.
  cap_case_envelope(model, loads, loads, NCASE, feasible, out);
}

void cap_case_envelope(const CapModel& model, const Table<float, kMaxBeams, kMaxCases>& loads,
                       const Table<float, kMaxBeams, kMaxCases>& ahead_loads, int NCASE,
                       const Row<bool, kMaxCases>& feasible, CapCaseEnvelope& out) {
  out.actions = model.count;
  out.cases = std::clamp(NCASE, 0, kMaxCases);
  for (int c = 1; c <= out.cases; ++c) {
    for (int a = 1; a <= model.count; ++a) {
      double v = 0;
      for (int i = 1; i <= model.beams; ++i) v += model.influence(i, a) * loads(i, c);
      for (int i = 1; i <= model.ahead_beams; ++i) v += model.ahead_influence(i, a) * ahead_loads(i, c);
      out.value(a, c) = without_noise(model, a, v);
    }
  }
  for (int a = 1; a <= model.count; ++a) {
    ActionEnvelope& e = out.action(a);
    e = ActionEnvelope{};
    double scale = 0;
    for (int c = 1; c <= out.cases; ++c) {
      if (!feasible(c)) continue;
      const double v = out.value(a, c);
      scale = std::max(scale, std::abs(v));
      const bool first = !e.largest.found;
      if (first || v > e.largest.value) e.largest.value = v;
      if (first || v < e.smallest.value) e.smallest.value = v;
      e.largest.found = e.smallest.found = true;
    }
    // Every feasible case within the tie tolerance of an extreme reaches it.
    const double tie = kTieShare * scale;
    for (int c = 1; c <= out.cases; ++c) {
      if (!feasible(c)) continue;
      const double v = out.value(a, c);
      if (v >= e.largest.value - tie) e.largest.cases(++e.largest.count) = c;
      if (v <= e.smallest.value + tie) e.smallest.cases(++e.smallest.count) = c;
    }
  }
}

}  // namespace pierlive
