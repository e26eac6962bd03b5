// The frame's options as the command line gives them: a column's section
// (a diameter, or b,h), the columns' heights (one, or one per column), and
// the checks that need the deck's columns. Each parser returns false with a
// one-line problem naming its option. The cap's section, B,D, is read by
// parse_cap_section of the basis room, as the design forces read it.
#pragma once

#include <string>
#include <string_view>

#include "analysis/frame/frame_model.hpp"

namespace pierlive {

// --column-diameter d, or --column-section b,h (h in the frame's plane).
bool parse_column_diameter(std::string_view text, ColumnSection& out, std::string* problem);
bool parse_column_section(std::string_view text, ColumnSection& out, std::string* problem);

// --column-height H or H1,H2,...: at most one per column of the data model.
bool parse_column_heights(std::string_view text, FrameParameters& out, std::string* problem);

// What the frame asked for cannot be with a deck of NCOL columns: no column,
// a count of heights that is neither 1 nor NCOL, one column on a pinned base
// (a mechanism). Empty when it can.
std::string frame_deck_problem(const FrameParameters& frame, int NCOL);

}  // namespace pierlive
