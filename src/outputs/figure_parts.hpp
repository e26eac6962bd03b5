// The parts that the page's diagrams along the cap draw alike (the cap's
// actions, its design forces, its resistance and rating): their drawing
// units, the text placer that keeps labels apart, the line of zero, the
// round step of a scale of values, the scale with its ticks, a legend's
// line swatches and the cap with its beams and columns above a diagram.
// Lengths are drawing units, y downward.
#pragma once

#include <functional>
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

// The heights of the cap drawn above a diagram: beams from beam_top to the
// cap, the cap 12 units deep, columns 30 units below it.
struct CapOutline {
  double beam_top = 0, cap_top = 0, cap_bottom = 0, column_bottom = 0;
};

// The cap from its one end to the other, its beams standing on it (taken
// by the layout, so that no label covers them) and its columns below it,
// each labelled under its foot; from `beam_top` down.
CapOutline draw_cap_outline(Figure& f, const DesignFindings& d, const DrawingScale& scale, double beam_top);

}  // namespace pierlive
