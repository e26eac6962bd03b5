// The basis on which the data files and tables state P-loads: which lever
// rule shares the wheel lines among the beams, and whether the loads are
// multiplied by a multiple presence factor of the truck count. The report
// and its cards always use the lever rule of the cases, unfactored; only
// the side outputs follow the basis asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/case_model.hpp"
#include "model/run_results.hpp"

namespace pierlive {

enum class LeverRule : std::uint8_t {
  Cases,    // as the report: a wheel line beyond an outer beam gives it at most 1
  Statics,  // statically exact overhangs: 1 + e/S to the outer beam, -e/S to its neighbour
};

// At most 20 factors (one per truck count, more than any row holds), each
// at most 10: a factored P-load, FORCE times a fraction times the factor,
// then stays finite in single precision for every deck the reader accepts.
inline constexpr int kMaxPresenceFactors = 20;
inline constexpr float kMaxPresenceFactor = 10.0f;

// Multiple presence factors by truck count: factor(n) for n trucks, the
// last one given holding for every larger count. None given: every factor 1.
struct PresenceFactors {
  std::int32_t count = 0;
  bool aashto = false;  // the AASHTO LRFD factors 1.20, 1.00, 0.85, 0.65
  Row<float, kMaxPresenceFactors> factor{};

  float of(int trucks) const;
  bool any() const { return count > 0; }
};

struct LoadBasis {
  LeverRule rule = LeverRule::Cases;
  PresenceFactors presence;

  bool is_report_basis() const { return rule == LeverRule::Cases && !presence.any(); }
};

std::string_view lever_rule_name(LeverRule rule);  // "cases", "statics"

PresenceFactors aashto_presence();

// Parses "aashto" or a list such as "1.2,1.0,0.85,0.65". Returns false on
// anything else, and then says why in `problem` (when given): an empty item,
// a value that is not a positive finite number, one above
// kMaxPresenceFactor, or more than kMaxPresenceFactors values.
bool parse_presence(std::string_view text, PresenceFactors& out, std::string* problem = nullptr);

// Fractions of the wheel lines wheel(1..NWHEEL) (left-edge measure) by the
// statically exact rule. Between two beams the lever rule of the cases; a
// wheel line at e beyond an outer beam gives that beam 1 + e/S and its
// neighbour -e/S, S being the spacing between them. Every wheel line then
// counts exactly once: the fractions add up to NWHEEL.
void statics_fractions(int NWHEEL, const WheelList& wheel, const BeamList& BEAMX, int NBEAM, BeamList& FRAC);

// What one wheel line at w gives the beams under `rule`, in double
// precision, before any rounding: at most two beams. Between two beams the
// lever rule; beyond an outer beam by e, the statics rule gives 1 + e/S to
// it and -e/S to its neighbour, the rule of the cases gives it the whole
// wheel line. Each wheel line's share stands on its own, so a row's
// fractions are the sum of its wheel lines' shares; the report's own
// routine, which brackets the wheel lines together, differs from that sum
// only where two wheel lines stand beyond one outer beam (it loses one).
struct WheelShare {
  std::int32_t terms = 0;
  std::int32_t beam[2]{};
  double fraction[2]{};
};
WheelShare wheel_line_share(LeverRule rule, double w, const BeamList& BEAMX, int NBEAM);

// A beam's fraction below this share of one wheel line is rounding residue
// of shares that cancel, and is 0 (its P-load then 0 against the scale FORCE).
inline constexpr double kFractionNoise = 1e-9;

// Fractions of wheel lines wheel(1..NWHEEL) as the sum of their shares under
// `rule`, each beam's sum kept as a float (0 below kFractionNoise).
void share_fractions(LeverRule rule, int NWHEEL, const WheelList& wheel, const BeamList& BEAMX, int NBEAM,
                     BeamList& FRAC);

// The ahead span's bearing line of a pier with two: its beams at
// beam_x(1..beams), their spacings D (as a deck's) and the reaction `force`
// of one wheel line on them. Every wheel line placed across the pier loads
// both lines: the back line (the deck's beams) with the deck's FORCE, this
// one with its own, each shared among its beams by the run's lever rule.
// No beams: the pier has one line.
struct AheadLine {
  std::int32_t beams = 0;
  BeamList beam_x{};
  SpacingList D{};
  float force = 0;

  bool on() const { return beams > 0; }
};

// The ahead line of a run: the ahead deck's beams and FORCE, or none.
AheadLine ahead_line(const RunResults& results);

// Fractions of wheel lines wheel(1..NWHEEL) (left-edge measure) on the beams
// of `line` under `rule`: the statics rule as share_fractions; the rule of
// the cases by the cases' own routine on the line's beams.
void line_fractions(LeverRule rule, int NWHEEL, const WheelList& wheel, const AheadLine& line, BeamList& FRAC);

// A further case's loads on the ahead line: its wheel lines shared among the
// line's beams by `rule`, times the line's FORCE (and `factor` when
// `factored`), and its card entries made anew with both lines' beams in
// order of position. Nothing changes without an ahead line.
void load_ahead_line(const Deck& deck, const AheadLine& ahead, LeverRule rule, bool factored, float factor,
                     CaseRecord& kept);

// A family case on the side outputs' basis.
struct SideCase {
  BeamList fractions{};
  BeamList p_loads{};      // fraction x FORCE
  float fraction_sum = 0;  // compare with the case's wheel lines
  float factor = 1;        // presence factor of the case's truck count
  // On a pier with two lines, the same wheel lines on the ahead line.
  BeamList ahead_fractions{};
  BeamList ahead_p_loads{};  // fraction x the ahead line's FORCE
};

struct SideCases {
  std::int32_t count = 0;
  Row<SideCase, kMaxCases> cases{};
  Table<float, kMaxBeams, kMaxCases> factored{};  // p_loads x factor: what the envelope reads
  std::int32_t ahead_beams = 0;                         // 0: one line
  Table<float, kMaxBeams, kMaxCases> ahead_factored{};  // ahead_p_loads x factor
};

// The run's family cases on `basis`; with the report's basis they are the
// report's own values. With an ahead line, each case's wheel lines on that
// line too.
void side_cases(const CaseTable& table, const Deck& deck, const LoadBasis& basis, SideCases& out);
void side_cases(const CaseTable& table, const Deck& deck, const AheadLine& ahead, const LoadBasis& basis,
                SideCases& out);


}  // namespace pierlive
