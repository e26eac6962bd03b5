// Reading the frame's options: comma-separated lengths in feet, each a
// positive finite number, and the frame checked against the deck's columns.
#include "analysis/frame/frame_options.hpp"

#include <charconv>
#include <cmath>

#include "records/number_chars.hpp"

namespace pierlive {
namespace {

// Up to `most` comma-separated positive finite lengths into out[0..]; the
// count read, or -1 when the text is not such a list (or longer).
int read_lengths(std::string_view text, double* out, int most) {
  // Reads items left to right, splitting at each comma; the last item has no comma, so substr(0,
  // npos) takes the rest of the text.
  int n = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    double value = 0;
    const char* end = item.data() + item.size();
    auto [ptr, ec] = records::number_from_chars(item.data(), end, value);
    // An empty item (as in "2,,3" or a trailing comma) is refused, and so is an item past `most`:
    // with most 1, "2,3" stores 2, then finds n == most and returns -1.
    if (ec != std::errc{} || ptr != end || item.empty() || n == most) return -1;
    // Zero and negative lengths are refused along with infinities and NaN.
    if (!std::isfinite(value) || !(value > 0)) return -1;
    out[n++] = value;
    if (comma == std::string_view::npos) return n;
    text = text.substr(comma + 1);
  }
}

// Sets the problem only when the caller asked for one, and returns false so a parser can return it
// directly.
bool refuse(std::string* problem, std::string text) {
  if (problem != nullptr) *problem = std::move(text);
  return false;
}

}  // namespace

bool parse_column_diameter(std::string_view text, ColumnSection& out, std::string* problem) {
  double v[1] = {};
  if (read_lengths(text, v, 1) != 1) return refuse(problem, "--column-diameter takes one positive length in feet");
  // A positive diameter marks the section round; width and depth stay 0.
  out = ColumnSection{v[0], 0, 0};
  return true;
}

bool parse_column_section(std::string_view text, ColumnSection& out, std::string* problem) {
  double v[2] = {};
  if (read_lengths(text, v, 2) != 2) return refuse(problem, "--column-section takes two positive lengths in feet, b,h");
  out = ColumnSection{0, v[0], v[1]};
  return true;
}

bool parse_column_heights(std::string_view text, FrameParameters& out, std::string* problem) {
  double v[kMaxColumns] = {};
  const int n = read_lengths(text, v, kMaxColumns);
  if (n < 1) {
    return refuse(problem, "--column-height takes one positive height in feet, or one per column (at most 5)");
  }
  // The count is kept so that height_of can use height(1) for every column when one height is
  // given, and frame_deck_problem can check the count against the deck's columns.
  out.heights = n;
  for (int k = 1; k <= n; ++k) out.height(k) = v[k - 1];
  return true;
}

std::string frame_deck_problem(const FrameParameters& frame, int NCOL) {
  // A frame that is off raises no problem, whatever its other options.
  if (!frame.on) return {};
  if (NCOL < 1) return "--frame needs a deck with a column";
  if (frame.heights != 1 && frame.heights != NCOL) {
    return "--column-height gives " + std::to_string(frame.heights) + " heights for a deck of " +
           std::to_string(NCOL) + " columns: give one, or one per column";
  }
  if (NCOL == 1 && frame.base == ColumnBase::Pinned) return "--base pinned under a single column is a mechanism";
  return {};
}

}  // namespace pierlive
