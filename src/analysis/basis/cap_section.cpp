// Reading the cap's cross-section from its option text.
#include "analysis/basis/cap_section.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "records/number_chars.hpp"

namespace pierlive {

namespace {

bool read_length(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = records::number_from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

}  // namespace

bool parse_cap_section(std::string_view text, CapSection& section, std::string* problem) {
  const std::size_t comma = text.find(',');
  double width = 0, depth = 0;
  if (comma == std::string_view::npos || !read_length(text.substr(0, comma), width) ||
      !read_length(text.substr(comma + 1), depth)) {
    if (problem != nullptr) *problem = "--cap-section takes the cap's width and depth in feet, B,D";
    return false;
  }
  if (!(std::isfinite(width) && width > 0 && std::isfinite(depth) && depth > 0)) {
    if (problem != nullptr) *problem = "--cap-section takes a width and a depth that are positive finite numbers";
    return false;
  }
  section.width = width;
  section.depth = depth;
  return true;
}

}  // namespace pierlive
