// Reading the frame's options: comma-separated lengths in feet, each a
// number of the program's one form within the frame's bounds, and the frame
// checked against the deck's columns.
#include "analysis/frame/frame_options.hpp"

namespace pierlive {
namespace {

bool refuse(std::string* problem, std::string text) {
  if (problem != nullptr) *problem = std::move(text);
  return false;
}

// Reads `text`, from `least` to `most` comma-separated lengths, into
// out[0..], each within `bounds` (model/option_value.hpp). The count read;
// else 0 with the problem: `form` when the text is no such list, or the
// item outside its bounds or not a number, named with `option`.
int read_lengths(std::string_view option, std::string_view text, const OptionBounds& bounds, int least, int most,
                 const std::string& form, double* out, std::string* problem) {
  auto fail = [problem](std::string why) {
    refuse(problem, std::move(why));
    return 0;
  };
  int n = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    if (n == most) return fail(form);
    std::string why = read_option_value(option, text.substr(0, comma), bounds, out[n]);
    if (!why.empty()) return fail(std::move(why));
    ++n;
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  return n < least ? fail(form) : n;
}

}  // namespace

bool parse_column_diameter(std::string_view text, ColumnSection& out, std::string* problem) {
  double v[1] = {};
  if (read_lengths("--column-diameter", text, kSectionSideBounds, 1, 1,
                   "--column-diameter takes one length in feet, d", v, problem) == 0) {
    return false;
  }
  out = ColumnSection{v[0], 0, 0};
  return true;
}

bool parse_column_section(std::string_view text, ColumnSection& out, std::string* problem) {
  double v[2] = {};
  if (read_lengths("--column-section", text, kSectionSideBounds, 2, 2,
                   "--column-section takes two lengths in feet, b,h", v, problem) == 0) {
    return false;
  }
  out = ColumnSection{0, v[0], v[1]};
  return true;
}

bool parse_column_heights(std::string_view text, FrameParameters& out, std::string* problem) {
  double v[kMaxColumns] = {};
  const int n = read_lengths("--column-height", text, kColumnHeightBounds, 1, kMaxColumns,
                             "--column-height takes one height in feet, or one per column (at most 5)", v, problem);
  if (n == 0) return false;
  out.heights = n;
  for (int k = 1; k <= n; ++k) out.height(k) = v[k - 1];
  return true;
}

bool parse_cap_size(std::string_view text, CapSection& out, std::string* problem) {
  double v[2] = {};
  if (read_lengths("--cap-section", text, kSectionSideBounds, 2, 2,
                   "--cap-section takes the cap's width and depth in feet, B,D", v, problem) == 0) {
    return false;
  }
  out.width = v[0];
  out.depth = v[1];
  return true;
}

std::string frame_deck_problem(const FrameParameters& frame, int NCOL) {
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
