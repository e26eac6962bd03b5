// The parts that the page's diagrams along the cap draw alike (the cap's
// actions, its design forces, its resistance and rating): their drawing
// units, the text placer that keeps labels apart, the line of zero, the
// round step of a scale of values, the scale with its ticks, a legend's
// line swatches and the cap with its beams and columns above a diagram
// (on a pier with two bearing lines, the back line's beams above the cap and
// the ahead line's below it). Lengths are drawing units, y downward.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/design/design_forces.hpp"
#include "outputs/drawing_scale.hpp"
#include "outputs/label_layout.hpp"

namespace pierlive {

// A diagram's drawing units: the case figures' width and room left of it
// for the scale of values, whose line stands at kDiagramAxisX; text sized to
// print at 7 pt or more.
inline constexpr double kDiagramAxisRoom = 90;
inline constexpr double kDiagramWidth = kFigureWidth + kDiagramAxisRoom;
inline constexpr double kDiagramFont = legible_font(kDiagramWidth);
inline constexpr double kDiagramAxisX = -15;

// A diagram's markup and the boxes of its labels so far: every text of a
// drawing goes through its one layout.
struct Figure {
  std::string& out;
  LabelLayout layout;
  explicit Figure(std::string& o) : out(o) {}

  // Text whose box is already placed: horizontal, its baseline at the
  // box's foot less the descent; filled with `colour` where one is given.
  void text_at(const LabelBox& box, std::string_view cls, std::string_view text, std::string_view colour = {});
  // A horizontal label placed near (x, y), anchored as `anchor` says ('s',
  // 'm', 'e'), pushed on as `push` says past the labels placed before it.
  LabelBox text(double x, double y, char anchor, Push push, std::string_view cls, std::string_view text,
                std::string_view colour = {});
};

// Where a legend's rows begin, left of the scale's line.
inline constexpr double kDiagramLegendX = kDiagramAxisX - 60;

// The line of zero across a diagram, at height y from x_from to x_to.
void draw_zero_line(std::string& out, double x_from, double x_to, double y);

// The attribute that dashes a stroke as `dash` says, none for no dash.
std::string dash_attribute(std::string_view dash);

// A round step of a scale, 1, 2 or 5 times a power of ten, about a fifth
// of the range; 1 for a range that is not a positive finite number.
double scale_step(double range);

// The scale of a diagram whose values lo..hi stand at heights y(value): a
// line at kDiagramAxisX with a tick at every multiple of `step` (never more
// than 40, whatever the values), each with its value as `tick_text` writes
// it to the left, and the unit above the line.
void draw_value_scale(Figure& f, double lo, double hi, double step, const std::function<double(double)>& y,
                      std::string_view unit, const std::function<std::string(double)>& tick_text,
                      std::string_view colour = {});

// A legend's item: a line swatch 24 units long at x whose text stands 30
// units from x, and the gap of 24 to the next item.
double legend_item_width(std::string_view text);
void draw_legend_line(std::string& out, double x, double baseline, std::string_view colour, std::string_view dash);
// An item in a row read left to right: its swatch and text with the
// baseline at y, the text pushed right past those before; returns where
// the next item begins.
double draw_legend_item(Figure& f, double x, double baseline, std::string_view colour, std::string_view dash,
                        std::string_view text);

// A pier with two bearing lines: the ahead line's beams hang this far below
// the cap, and its columns reach this much further down to hold them and
// the row of their labels; a row of beam labels takes kLineLabelRow.
inline constexpr double kAheadBeamDepth = 14;
inline constexpr double kLineLabelRow = kDiagramFont + 4;
inline constexpr double kAheadRoom = kAheadBeamDepth + kLineLabelRow + 16;

// The ahead line of a pier with two bearing lines under a cap from cap_top
// to cap_bottom whose left end stands at `left`: its beams at `ahead_x`
// (drawing units) hanging kAheadBeamDepth below the cap, each labelled A1,
// A2, ... under it, and the two lines named left of the cap, "back" at the
// height of the beams above it (from beam_top), "ahead" at those below.
void draw_ahead_line(Figure& f, std::span<const double> ahead_x, double left, double beam_top, double cap_top,
                     double cap_bottom);

// The heights of the cap drawn above a diagram: beams from beam_top to the
// cap, the cap 12 units deep, columns 30 units below it.
struct CapOutline {
  double beam_top = 0, cap_top = 0, cap_bottom = 0, column_bottom = 0;
};

// The cap from its one end to the other, its beams standing on it (taken
// by the layout, so that no label covers them) and its columns below it,
// each labelled under its foot; from `beam_top` down. On a pier with two
// bearing lines the back line's beams stand a row of labels lower, each
// labelled B1, B2, ... over it, and the ahead line's hang below the cap
// (draw_ahead_line), the columns kAheadRoom deeper.
CapOutline draw_cap_outline(Figure& f, const DesignFindings& d, const DrawingScale& scale, double beam_top);

}  // namespace pierlive
