// The load basis of the side outputs: presence factors, the statically
// exact overhang rule, and the family cases restated on that basis.
#include "analysis/basis/load_basis.hpp"

#include <algorithm>
#include <cmath>

#include "cases/case_engine.hpp"
#include "model/pier_geometry.hpp"
#include "model/single_precision.hpp"
#include "records/decode.hpp"

namespace pierlive {

float PresenceFactors::of(int trucks) const {
  if (count <= 0) return 1.0f;
  return factor(std::clamp(trucks, 1, count));
}

std::string_view lever_rule_name(LeverRule rule) { return rule == LeverRule::Statics ? "statics" : "cases"; }

PresenceFactors aashto_presence() {
  PresenceFactors p;
  p.aashto = true;
  p.count = 4;
  p.factor(1) = 1.2f;
  p.factor(2) = 1.0f;
  p.factor(3) = 0.85f;
  p.factor(4) = 0.65f;
  return p;
}

bool parse_presence(std::string_view text, PresenceFactors& out, std::string* problem) {
  auto refuse = [&](std::string why) {
    if (problem != nullptr) *problem = std::move(why);
    return false;
  };
  if (text == "aashto" || text == "AASHTO") {
    out = aashto_presence();
    return true;
  }
  PresenceFactors p;
  for (;;) {
    std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    if (p.count >= kMaxPresenceFactors) return refuse("at most 20 factors");
    // The number form of every numeric option (records/decode.hpp).
    double value = 0;
    const bool number = records::decode_number(item, value) && std::isfinite(value);
    if (number && value > kMaxPresenceFactor) return refuse("a factor of at most 10");
    const float f = number && value > 0 ? single(value) : 0.0f;
    if (!(f > 0)) return refuse("aashto or a list of positive factors such as 1.2,1.0,0.85,0.65");
    p.factor(++p.count) = f;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  out = p;
  return true;
}

WheelShare wheel_line_share(LeverRule rule, double w, const BeamList& BEAMX, int NBEAM) {
  WheelShare share;
  const int beams = std::clamp(NBEAM, 2, kMaxBeams);
  auto add = [&](int beam, double f) {
    share.beam[share.terms] = beam;
    share.fraction[share.terms] = f;
    ++share.terms;
  };
  const double first = BEAMX(1), last = BEAMX(beams);
  if (w < first) {
    // Beyond the left outer beam by e: under statics the outer beam takes
    // 1 + e/S, its neighbour -e/S, so that the two balance the wheel line's
    // moment; under the rule of the cases the outer beam takes it whole.
    const double e = first - w, S = static_cast<double>(BEAMX(2)) - first;
    add(1, rule == LeverRule::Statics ? 1.0 + e / S : 1.0);
    if (rule == LeverRule::Statics) add(2, -e / S);
  } else if (w >= last) {
    const double e = w - last, S = last - static_cast<double>(BEAMX(beams - 1));
    add(beams, rule == LeverRule::Statics ? 1.0 + e / S : 1.0);
    if (rule == LeverRule::Statics) add(beams - 1, -e / S);
  } else {
    // Between beams i and i + 1: the lever rule, (B(i+1) - w)/S to beam i
    // and (w - B(i))/S to beam i + 1.
    int i = 1;
    while (i + 1 < beams && !(w < BEAMX(i + 1))) ++i;
    const double span = static_cast<double>(BEAMX(i + 1)) - BEAMX(i);
    add(i, (BEAMX(i + 1) - w) / span);
    add(i + 1, (w - BEAMX(i)) / span);
  }
  return share;
}

void share_fractions(LeverRule rule, int NWHEEL, const WheelList& wheel, const BeamList& BEAMX, int NBEAM,
                     BeamList& FRAC) {
  const int n = std::clamp(NWHEEL, 0, kMaxWheelLines);
  const int beams = std::clamp(NBEAM, 2, kMaxBeams);
  Row<double, kMaxBeams> f{};
  for (int k = 1; k <= n; ++k) {
    const WheelShare share = wheel_line_share(rule, wheel(k), BEAMX, beams);
    for (int t = 0; t < share.terms; ++t) f(share.beam[t]) += share.fraction[t];
  }
  // Shares that cancel (the -e/S of a wheel line beyond the outer beam
  // against the lever-rule shares of others) leave rounding residue; a sum
  // below kFractionNoise of one wheel line is that residue, and is 0.
  FRAC.clear();
  for (int i = 1; i <= beams; ++i) FRAC(i) = std::abs(f(i)) < kFractionNoise ? 0.0f : single(f(i));
}

void statics_fractions(int NWHEEL, const WheelList& wheel, const BeamList& BEAMX, int NBEAM, BeamList& FRAC) {
  share_fractions(LeverRule::Statics, NWHEEL, wheel, BEAMX, NBEAM, FRAC);
}

AheadLine ahead_line(const RunResults& results) {
  AheadLine line;
  if (!results.has_ahead) return line;
  line.beams = std::clamp(results.ahead.NBEAM, 0, kMaxBeams);
  line.beam_x = results.ahead_beams;
  line.D = results.ahead.D;
  line.force = results.ahead.FORCE;
  return line;
}

void line_fractions(LeverRule rule, int NWHEEL, const WheelList& wheel, const AheadLine& line, BeamList& FRAC) {
  FRAC.clear();
  if (!line.on()) return;
  if (rule == LeverRule::Statics) {
    share_fractions(rule, NWHEEL, wheel, line.beam_x, line.beams, FRAC);
    return;
  }
  lever_fractions(std::clamp(NWHEEL, 0, kMaxWheelLines) / 2, wheel, line.beam_x, line.D, line.beams, FRAC);
}

void load_ahead_line(const Deck& deck, const AheadLine& ahead, LeverRule rule, bool factored, float factor,
                     CaseRecord& kept) {
  if (!ahead.on()) return;
  kept.ahead_beams = ahead.beams;
  line_fractions(rule, kept.wheel_lines, kept.wheels, ahead, kept.ahead_fractions);
  kept.ahead_p_loads.clear();
  for (int i = 1; i <= ahead.beams; ++i) {
    const float p = single(static_cast<double>(kept.ahead_fractions(i)) * ahead.force);
    kept.ahead_p_loads(i) = factored ? single(static_cast<double>(p) * factor) : p;
  }
  Row<float, 2 * kMaxColumns> FACE;
  column_faces(deck, FACE);
  kept.entries = two_line_entries(deck, FACE, kept.p_loads, ahead.beams, ahead.beam_x, kept.ahead_p_loads, kept.card);
}

void side_cases(const CaseTable& table, const Deck& deck, const LoadBasis& basis, SideCases& out) {
  side_cases(table, deck, AheadLine{}, basis, out);
}

void side_cases(const CaseTable& table, const Deck& deck, const AheadLine& ahead, const LoadBasis& basis,
                SideCases& out) {
  out.count = std::clamp(table.NCASE, 0, kMaxCases);
  out.ahead_beams = ahead.beams;
  const int beams = std::clamp(deck.NBEAM, 0, kMaxBeams);
  for (int c = 1; c <= out.count; ++c) {
    const CaseRecord& kept = table.cases(c);
    SideCase& side = out.cases(c);
    if (basis.rule == LeverRule::Statics) {
      statics_fractions(kept.wheel_lines, kept.wheels, table.BEAMX, beams, side.fractions);
      side.p_loads.clear();
      for (int i = 1; i <= beams; ++i) side.p_loads(i) = single(static_cast<double>(side.fractions(i)) * deck.FORCE);
      side.fraction_sum = fraction_sum(side.fractions, beams);
    } else {
      // The report's own rule: the case as it was kept, its check included.
      side.fractions = kept.fractions;
      side.p_loads = kept.p_loads;
      side.fraction_sum = kept.fraction_sum;
    }
    side.factor = basis.presence.of(kept.trucks);
    for (int i = 1; i <= beams; ++i) {
      out.factored(i, c) = basis.presence.any() ? single(static_cast<double>(side.p_loads(i)) * side.factor)
                                                : side.p_loads(i);
    }
    // The same wheel lines on the ahead line, with its FORCE.
    line_fractions(basis.rule, kept.wheel_lines, kept.wheels, ahead, side.ahead_fractions);
    side.ahead_p_loads.clear();
    for (int i = 1; i <= ahead.beams; ++i) {
      side.ahead_p_loads(i) = single(static_cast<double>(side.ahead_fractions(i)) * ahead.force);
      out.ahead_factored(i, c) = basis.presence.any()
                                     ? single(static_cast<double>(side.ahead_p_loads(i)) * side.factor)
                                     : side.ahead_p_loads(i);
    }
  }
}

}  // namespace pierlive
