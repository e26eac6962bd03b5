// The frame's options as the command line gives them: a column's section
// (a diameter, or b,h), the columns' heights (one, or one per column), the
// cap's section (B,D), each length within the frame's bounds, and the checks
// that need the deck's columns. Each parser returns false with a one-line
// problem naming its option. Lengths in feet.
#pragma once

#include <string>
#include <string_view>

#include "analysis/frame/frame_model.hpp"
#include "model/option_value.hpp"

namespace pierlive {

// The frame's sizes. A pier column stands 1 to 500 ft from its base to the
// cap's centreline; a column's diameter or side, and the cap's width and
// depth, are 0.25 to 50 ft. Beyond them the frame is no pier, and its
// stiffnesses, which go with the cube of a length, leave the range the
// frame can be solved in.
inline constexpr OptionBounds kColumnHeightBounds{1.0, true, 500.0, "ft", {}};
inline constexpr OptionBounds kSectionSideBounds{0.25, true, 50.0, "ft", {}};

// --column-diameter d, or --column-section b,h (h in the frame's plane).
bool parse_column_diameter(std::string_view text, ColumnSection& out, std::string* problem);
bool parse_column_section(std::string_view text, ColumnSection& out, std::string* problem);

// --column-height H or H1,H2,...: at most one per column of the data model.
bool parse_column_heights(std::string_view text, FrameParameters& out, std::string* problem);

// --cap-section B,D, each side within kSectionSideBounds: the frame's cap
// and the cap's weight of the design forces.
bool parse_cap_size(std::string_view text, CapSection& out, std::string* problem);

// What the frame asked for cannot be with a deck of NCOL columns: no column,
// a count of heights that is neither 1 nor NCOL, one column on a pinned base
// (a mechanism). Empty when it can.
std::string frame_deck_problem(const FrameParameters& frame, int NCOL);

}  // namespace pierlive
