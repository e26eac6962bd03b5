// The numbers a command line gives (the LRFD loads, the dynamic allowance,
// the spans): one form for all, the deck's real form written out in full
// (records::decode_number), and each option's bounds, checked on the value
// as the run uses it, so that no option can make a result that is zero by
// underflow or not finite.
#pragma once

#include <string>
#include <string_view>

namespace pierlive {

struct OptionBounds {
  double low = 0;
  bool low_included = false;  // from `low` (a value of `low` allowed), or above it
  double high = 0;            // at most this
  std::string_view unit;      // "kips", "ft", or empty for a ratio
  std::string_view note;      // said after the bounds, or empty
};

// A design vehicle's or the lane load's reaction per lane at the pier.
inline constexpr OptionBounds kLaneLoadBounds{0.0, false, 10000.0, "kips", {}};
// The same of the ahead bearing line, which may carry no live load.
inline constexpr OptionBounds kAheadLaneLoadBounds{0.0, true, 10000.0, "kips", {}};
// Each span either side of the pier.
inline constexpr OptionBounds kSpanBounds{0.0, false, 5000.0, "ft", {}};
// The dynamic load allowance.
inline constexpr OptionBounds kImpactBounds{0.0, true, 1.0, {}, "IM is a fraction: 0.33 for 33%"};

// The design forces' load modifier, eta = etaD etaR etaI: near 1 (0.95 to
// 1.05 each factor), refused far from it.
inline constexpr OptionBounds kLoadModifierBounds{0.5, true, 2.0, {}, "eta is near 1: 1.05 for a factor of 5% more"};
// The step of the design stations along the cap.
inline constexpr OptionBounds kStationStepBounds{0.1, true, 1000.0, "ft", {}};

// Reads `text` as the value of `option` within `bounds` into `value`. Empty
// when it is one, else the problem in one line naming the option, the text
// and what is wrong: not a number, or outside its bounds (a value that is 0
// in single precision counts as 0).
std::string read_option_value(std::string_view option, std::string_view text, const OptionBounds& bounds,
                              double& value);

// "above 0 and at most 10000 kips", "from 0 to 1": the bounds as a phrase.
std::string bounds_text(const OptionBounds& bounds);

}  // namespace pierlive
