// One reading of every numeric option: the number form, then the bounds.
#include "model/option_value.hpp"

#include <cmath>

#include "model/single_precision.hpp"
#include "records/decode.hpp"
#include "records/number_chars.hpp"

namespace pierlive {
namespace {

// The text as given, quoted when it holds anything but printable characters
// other than the blank, so that a blank or an empty text can be seen.
std::string shown(std::string_view text) {
  bool plain = !text.empty();
  std::string out;
  for (char ch : text) {
    if (ch <= ' ' || ch > '~') plain = false;
    out += ch < ' ' || ch > '~' ? '?' : ch;
  }
  return plain ? out : '"' + out + '"';
}

}  // namespace

std::string bounds_text(const OptionBounds& b) {
  std::string unit = b.unit.empty() ? std::string() : ' ' + std::string(b.unit);
  if (b.low_included) return "from " + records::shortest_text(b.low) + " to " + records::shortest_text(b.high) + unit;
  return "above " + records::shortest_text(b.low) + " and at most " + records::shortest_text(b.high) + unit;
}

std::string read_option_value(std::string_view option, std::string_view text, const OptionBounds& bounds,
                              double& value) {
  double v = 0;
  if (!records::decode_number(text, v)) {
    return std::string(option) + ' ' + shown(text) +
           " is not a number: digits with an optional point and exponent, such as 66.4 or 6.64E1, no blanks";
  }
  // The run uses the value in double precision and its loads and lengths in
  // single: a value that single precision takes to 0 is 0. (Only a value
  // within the upper bound is taken to single precision.)
  const bool below_high = v <= bounds.high;
  const bool above_low =
      bounds.low_included ? v >= bounds.low : v > bounds.low && below_high && single(v) > bounds.low;
  if (!above_low || !below_high) {
    std::string problem = std::string(option) + ' ' + shown(text) + " is outside its bounds: " + bounds_text(bounds);
    if (!bounds.note.empty()) problem += " (" + std::string(bounds.note) + ")";
    return problem;
  }
  value = v;
  return {};
}

}  // namespace pierlive
