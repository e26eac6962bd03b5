// Text labels of a figure placed so that no two overlap: each label's box
// is estimated from its text and font size, and a label whose box meets one
// placed before it is pushed on, in the direction its caller gives, just
// past the box it meets, until it meets none. The order of placing decides
// who stays put, so the layout is the same on every run.
#pragma once

#include <string_view>
#include <vector>

namespace pierlive {

// A box in drawing units, y downward: x0 <= x1, y0 <= y1.
struct LabelBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The advance of `text` in a sans-serif font of `size` units: each
// character's width in DejaVu Sans (the page's font), taken a little wide,
// so that a box estimated from it holds the text as a browser draws it.
double text_width(std::string_view text, double size);

// How far a line of text reaches above and below its baseline, as shares
// of its font size (DejaVu Sans' ascent and descent, a little wide).
inline constexpr double kTextAscent = 0.95;
inline constexpr double kTextDescent = 0.25;

// The box of a horizontal label with its baseline at y, anchored at x by
// `anchor` ('s' start, 'm' middle, 'e' end).
LabelBox horizontal_box(std::string_view text, double size, double x, double y, char anchor);

// The box of a label turned to read upward (rotate(-90) about its anchor),
// its glyphs centred on x, running from y up to y - width.
LabelBox upward_box(std::string_view text, double size, double x, double y);

// Where the baseline of an upward label with glyphs centred on x stands.
double upward_baseline_x(double x, double size);

enum class Push { Up, Down, Left, Right };

class LabelLayout {
 public:
  // Space kept free around every box.
  explicit LabelLayout(double gap = 1.5) : gap_(gap) {}

  bool free(const LabelBox& box) const;
  // Takes a box as it is (drawings' own texts that must not move).
  void take(const LabelBox& box) { boxes_.push_back(box); }
  // `box` moved in direction `push` until it meets no box placed before,
  // then taken; returns how far it moved (drawing units, never negative).
  double place(LabelBox& box, Push push);

  // The extent of every box taken.
  LabelBox extent() const;

 private:
  double gap_;
  std::vector<LabelBox> boxes_;
};

}  // namespace pierlive
