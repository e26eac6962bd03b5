// Widths are DejaVu Sans advances in ems, rounded up to cover its bold face;
// any character not listed counts as the widest. Moving a box past the box
// it meets (rather than by small steps) keeps the search short and the
// labels as close to their places as the others allow.
#include "outputs/label_layout.hpp"

#include <algorithm>
#include <cmath>

namespace pierlive {
namespace {

double char_width(char ch) {
  if (ch >= '0' && ch <= '9') return 0.70;
  switch (ch) {
    case ' ': case '.': case ',': case ':': return 0.38;
    case '-': case '(': case ')': case '+': return 0.46;
    case 'i': case 'l': case 'j': case 't': case 'f': case 'r': return 0.45;
    case 'm': case 'w': case 'M': case 'W': case '@': return 1.05;
    default: break;
  }
  if (ch >= 'a' && ch <= 'z') return 0.70;
  if (ch >= 'A' && ch <= 'Z') return 0.85;
  return 1.05;
}

bool meets(const LabelBox& a, const LabelBox& b, double gap) {
  return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

}  // namespace

double text_width(std::string_view text, double size) {
  double ems = 0;
  for (char ch : text) {
    // A character beyond ASCII counts once, at its lead byte.
    if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) continue;
    ems += char_width(ch);
  }
  return ems * size;
}

LabelBox horizontal_box(std::string_view text, double size, double x, double y, char anchor) {
  const double w = text_width(text, size);
  const double x0 = anchor == 's' ? x : anchor == 'e' ? x - w : x - w / 2;
  return {x0, y - kTextAscent * size, x0 + w, y + kTextDescent * size};
}

LabelBox upward_box(std::string_view text, double size, double x, double y) {
  const double half = (kTextAscent + kTextDescent) * size / 2;
  return {x - half, y - text_width(text, size), x + half, y};
}

// Turned upward, the ascent stands left of the baseline and the descent
// right of it.
double upward_baseline_x(double x, double size) { return x + (kTextAscent - kTextDescent) * size / 2; }

bool LabelLayout::free(const LabelBox& box) const {
  return std::none_of(boxes_.begin(), boxes_.end(), [&](const LabelBox& b) { return meets(box, b, gap_); });
}

double LabelLayout::place(LabelBox& box, Push push) {
  const LabelBox start = box;
  // Each move clears one box for good (the others only lie further on), so
  // this ends after at most one move per box.
  for (std::size_t tries = 0; tries <= boxes_.size(); ++tries) {
    const auto hit = std::find_if(boxes_.begin(), boxes_.end(), [&](const LabelBox& b) { return meets(box, b, gap_); });
    if (hit == boxes_.end()) break;
    double dx = 0, dy = 0;
    switch (push) {
      case Push::Up: dy = hit->y0 - gap_ - box.y1; break;
      case Push::Down: dy = hit->y1 + gap_ - box.y0; break;
      case Push::Left: dx = hit->x0 - gap_ - box.x1; break;
      case Push::Right: dx = hit->x1 + gap_ - box.x0; break;
    }
    box.x0 += dx, box.x1 += dx, box.y0 += dy, box.y1 += dy;
  }
  boxes_.push_back(box);
  return std::fabs(box.x0 - start.x0) + std::fabs(box.y0 - start.y0);
}

LabelBox LabelLayout::extent() const {
  if (boxes_.empty()) return {};
  LabelBox e = boxes_.front();
  for (const LabelBox& b : boxes_) {
    e.x0 = std::min(e.x0, b.x0), e.y0 = std::min(e.y0, b.y0);
    e.x1 = std::max(e.x1, b.x1), e.y1 = std::max(e.y1, b.y1);
  }
  return e;
}

}  // namespace pierlive
