// The placing of a figure's labels: a label that meets one placed before is
// moved just past it in the direction asked, and the boxes of text are
// estimated wide enough for the page's font; the round steps and ticks of
// the cap diagrams' scales of values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "outputs/figure_parts.hpp"
#include "outputs/label_layout.hpp"

namespace {

using pierlive::horizontal_box;
using pierlive::LabelBox;
using pierlive::LabelLayout;
using pierlive::Push;
using pierlive::text_width;
using pierlive::upward_box;

bool meet(const LabelBox& a, const LabelBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Two values at the same section, then a third at a section close by (a
// face 0.5 ft from a beam): each moved up just past the one before, the
// free one left where it was.
TEST(LabelLayout, PushesPastTheBoxItMeetsAndLeavesFreeLabelsAlone) {
  LabelLayout layout(2);
  LabelBox first = upward_box("-126.0 (1)", 15, 100, 200);
  EXPECT_EQ(layout.place(first, Push::Up), 0);
  LabelBox second = upward_box("48.0 (10)", 15, 100, 200);
  EXPECT_GT(layout.place(second, Push::Up), 0);
  EXPECT_DOUBLE_EQ(second.y1, first.y0 - 2);
  LabelBox third = upward_box("64.0 (10)", 15, 111.5, 200);
  layout.place(third, Push::Up);
  EXPECT_DOUBLE_EQ(third.y1, second.y0 - 2);
  LabelBox apart = upward_box("0.0", 15, 300, 200);
  EXPECT_EQ(layout.place(apart, Push::Up), 0);
  for (const LabelBox* a : {&first, &second, &third, &apart}) {
    for (const LabelBox* b : {&first, &second, &third, &apart}) {
      if (a != b) {
        EXPECT_FALSE(meet(*a, *b));
      }
    }
  }
  const LabelBox all = layout.extent();
  EXPECT_DOUBLE_EQ(all.y0, third.y0);
  EXPECT_DOUBLE_EQ(all.y1, 200);
}

// Labels in a row pushed right line up one after another; pushed down,
// one under another.
TEST(LabelLayout, RowsAndColumns) {
  LabelLayout layout(1);
  std::vector<LabelBox> placed;
  for (int k = 0; k < 4; ++k) {
    LabelBox box = horizontal_box("106.136", 14, 50, 100, 'm');
    layout.place(box, k % 2 == 0 ? Push::Right : Push::Down);
    placed.push_back(box);
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) EXPECT_FALSE(meet(placed[a], placed[b])) << a << " " << b;
  }
  EXPECT_TRUE(layout.free(horizontal_box("B1", 14, 500, 100, 's')));
  EXPECT_FALSE(layout.free(horizontal_box("B1", 14, 50, 100, 's')));
}

// DejaVu Sans: digits 0.636 em, the point 0.318, the minus 0.361, "@" 1.0,
// "M" 0.863; an estimate never below the font's own advance.
TEST(LabelLayout, WidthsHoldTheFontsAdvances) {
  EXPECT_GE(text_width("-1736.357", 10), 10 * (0.361 + 7 * 0.636 + 0.318));
  EXPECT_GE(text_width("M@C1L", 10), 10 * (0.863 + 1.0 + 0.698 + 0.636 + 0.557));
  EXPECT_LE(text_width("-1736.357", 10), 1.2 * 10 * (0.361 + 7 * 0.636 + 0.318));
  const LabelBox box = horizontal_box("10", 20, 100, 50, 'e');
  EXPECT_DOUBLE_EQ(box.x1, 100);
  EXPECT_GT(box.y1, 50);
  EXPECT_LT(box.y0, 50 - 0.9 * 20);
}

}  // namespace

// 1, 2 or 5 times a power of ten, the least of them that reaches a fifth of
// the range; 1 where the range is no positive finite number.
TEST(FigureParts, ScaleStepIsTheRoundStepNearAFifthOfTheRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double range, step;
  } table[] = {{10, 2}, {7, 2}, {3, 1}, {50, 10}, {1000, 200}, {0.3, 0.1}, {2400, 500}, {0, 1}, {-5, 1}, {inf, 1},
               {std::nan(""), 1}};
  for (const auto& row : table) EXPECT_NEAR(pierlive::scale_step(row.range), row.step, 1e-12) << row.range;
}

// A tick at every multiple of the step from lo to hi, zero included, each
// with its value as the caller writes it, and the unit above the line.
TEST(FigureParts, ValueScaleTicksEveryMultipleOfTheStep) {
  std::string out;
  pierlive::Figure f(out);
  pierlive::draw_value_scale(f, -10, 20, 10, [](double v) { return 100 - v; }, "kips",
                             [](double v) { return std::to_string(static_cast<int>(v)); }, "#111");
  std::size_t ticks = 0;
  for (std::size_t at = out.find("class=\"tick\""); at != std::string::npos; at = out.find("class=\"tick\"", at + 1)) {
    ++ticks;
  }
  EXPECT_EQ(ticks, 4u);
  for (const char* value : {">-10</text>", ">0</text>", ">10</text>", ">20</text>", ">kips</text>"}) {
    EXPECT_NE(out.find(value), std::string::npos) << value;
  }
  // The scale's line from the largest value (y 80) to the smallest (y 110).
  EXPECT_NE(out.find("<line class=\"scale\" x1=\"-15.0\" y1=\"80.0\" x2=\"-15.0\" y2=\"110.0\""), std::string::npos);
  EXPECT_NE(out.find("fill=\"#111\">kips</text>"), std::string::npos);
}
