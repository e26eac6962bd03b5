// What the command line and the configuration file give of the cap's
// concrete and reinforcement: f'c and fy, the top and bottom bars (one layer
// of each), the stirrups, the clear cover, the zones along the cap that
// change them, and the factors of the crack control and the load rating.
// Bars and cover in inches, positions in feet from the left deck edge (on
// the square cross-section, as every position of the cap), stresses in ksi.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/option_value.hpp"

namespace pierlive {

// Modulus of elasticity of the reinforcing steel, ksi (AASHTO LRFD 5.4.3.2).
inline constexpr double kSteelModulus = 29000.0;
// Unit weight of the plain concrete in Ec, kcf (AASHTO LRFD C5.4.2.4: the
// reinforced concrete's 0.150 less 0.005 for its steel).
inline constexpr double kPlainConcreteWeight = 0.145;

inline constexpr OptionBounds kConcreteBounds{2.5, true, 15.0, "ksi", {}};
inline constexpr OptionBounds kSteelBounds{40.0, true, 100.0, "ksi", {}};
inline constexpr OptionBounds kCoverBounds{0.0, false, 6.0, "in", {}};
inline constexpr OptionBounds kRatingFactorBounds{0.0, false, 1.0, {}, {}};
// The product of the condition and system factors is not taken below this
// (the Manual for Bridge Evaluation 6A.4.2.1).
inline constexpr double kLeastConditionTimesSystem = 0.85;

// A US reinforcing bar: its size number, nominal diameter (in) and area (in^2).
struct BarSize {
  std::int32_t number = 0;
  double diameter = 0, area = 0;
};

// The standard bar of size #number (3 to 11, 14, 18); number 0 when none.
BarSize bar_size(int number);

// One layer of bars across the cap: N#S.
struct BarLayer {
  std::int32_t count = 0;
  BarSize bar{};

  double area() const { return count * bar.area; }
  bool given() const { return count > 0; }
};

// Stirrups: LEGS#S@S, legs of size #S at a spacing s along the cap (in).
struct Stirrups {
  std::int32_t legs = 0;
  BarSize bar{};
  double spacing = 0;

  double area() const { return legs * bar.area; }  // Av, in^2 per spacing
  bool given() const { return legs > 0; }
  // Av / s, in^2 per inch: the weaker of two stirrup layouts is the smaller.
  double per_inch() const { return spacing > 0 ? area() / spacing : 0.0; }
};

struct BarLayout {
  BarLayer top{}, bottom{};
  Stirrups stirrups{};
};

// A zone of the cap [from, to] (ft) with any of its bars and stirrups.
struct ReinforcementZone {
  double from = 0, to = 0;
  BarLayer top{}, bottom{};  // count 0: the zone does not change them
  Stirrups stirrups{};
};

struct ResistanceRequest {
  bool on = false;      // --resistance
  bool rating = false;  // --rating
  double fc = 0;        // f'c, ksi
  double fy = 60;       // ksi
  double cover = 2;     // clear cover to the stirrups, in
  BarLayout layout{};      // where no zone covers a point
  std::vector<ReinforcementZone> zones;
  std::int32_t crack_class = 1;  // 1: gamma_e 1.00, 2: 0.75
  double condition = 1.0, system = 1.0;  // phi_c, phi_s of the rating

  double exposure() const { return crack_class == 2 ? 0.75 : 1.00; }
};

// Readers of the option texts; false with the problem naming `option`.
// "N#S": a count of at least 2 and a standard size.
bool parse_bar_layer(std::string_view option, std::string_view text, BarLayer& out, std::string* problem);
// "LEGS#S@S": at least 1 leg, a size #3 to #6, a spacing above 0 (in).
bool parse_stirrups(std::string_view option, std::string_view text, Stirrups& out, std::string* problem);
// A zone: "from=A,to=B" with any of "top=N#S", "bottom=N#S",
// "stirrups=LEGS#S@S" (the keys of a [[reinforcement]] table).
bool parse_zone(std::string_view text, ReinforcementZone& out, std::string* problem);
// "1" or "2".
bool parse_crack_class(std::string_view text, std::int32_t& out, std::string* problem);

// The layout at x: the command line's, changed by every zone that covers x
// (from <= x <= to); where zones overlap the weaker governs, the smaller
// area of bars and the smaller Av / s of stirrups.
BarLayout layout_at(const ResistanceRequest& request, double x);

// The clear spacing between the bars of a layer across a cap b_in wide:
// the width inside the stirrups less the bars, over the gaps between them.
double clear_bar_spacing(const BarLayer& bars, const Stirrups& stirrups, double cover, double b_in);
// Centre-to-centre spacing of the bars of a layer (the crack control's s).
double bar_spacing(const BarLayer& bars, const Stirrups& stirrups, double cover, double b_in);

// What is wrong with the request for a cap of width and depth (ft) and ends
// [from, to] (ft): a layout missing, bars that do not fit one layer, a zone
// outside the cap or of no length, factors whose product is below 0.85.
// Names the option or the zone; empty when nothing is.
std::string resistance_request_problem(const ResistanceRequest& request, double width_ft, double depth_ft,
                                       double cap_from, double cap_to);

}  // namespace pierlive
