// The cap's cross-section as the command line gives it (`--cap-section B,D`):
// its width along the bridge and its depth, in feet. The cap's self weight
// and, for a frame, its stiffness follow from it.
#pragma once

#include <string>
#include <string_view>

namespace pierlive {

struct CapSection {
  double width = 0, depth = 0;  // feet; zero: not given

  bool given() const { return width > 0 && depth > 0; }
};

// Reads "B,D" into the section. False, with the reason naming the option,
// for anything but two positive finite lengths.
bool parse_cap_section(std::string_view text, CapSection& section, std::string* problem);

}  // namespace pierlive
