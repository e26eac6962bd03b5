// The numbers of the HTML page, each written into a small buffer of its own
// so that a text needed in several places (a P-load in the figure's title,
// over its bar and in the case's table) is made once. The page holds tens of
// thousands of numbers; these writers are what keeps it cheap to write.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace pierlive {

// Room for any float in fixed form with 4 decimals: 39 digits, the sign,
// the point and the decimals.
struct NumberText {
  std::array<char, 48> chars{};
  std::size_t size = 0;
  std::string_view view() const { return {chars.data(), size}; }
};

// A length in drawing units to the nearest tenth, halves away from zero, as
// an integer count of tenths: "12", "-3.5", never "-0". A tenth of a unit is
// far finer than any screen or printer shows; what is not finite is "0".
NumberText tenths_text(double v);

// The same text written at `to`, which has room for 16 characters; returns
// its end.
char* write_tenths(char* to, double v);

// `x` in fixed form with `decimals` (0 to 4) decimals, exactly the text of
// fmt's "{:.3f}" (or .4f, ...) of the float: rounded to nearest, exact
// halves to even, "-0.000" for a negative value that rounds to zero.
NumberText fixed_text(float x, int decimals);

// A position or length: `x` to 3 decimals, the zeros that end the decimals
// and a point left bare dropped ("114.945", "2.5", "40"), never "-0".
NumberText length_text(float x);

// `x` as its shortest round-trip decimal, the text of fmt's "{}".
NumberText shortest_text(float x);

}  // namespace pierlive
