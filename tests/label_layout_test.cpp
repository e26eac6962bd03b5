// The placing of a figure's labels: a label that meets one placed before is
// moved just past it in the direction asked, and the boxes of text are
// estimated wide enough for the page's font.
#include <gtest/gtest.h>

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
