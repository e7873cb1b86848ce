// SPDX-License-Identifier: GPL-3.0-or-later
// "Panel Layout...": equal panels inside the margin, the gutter between them,
// each framed in the left colour, as one undo step.
#include "ToolFixture.h"
#include "tools/PanelLayout.h"

namespace ink {
namespace {

TEST(PanelRects, ThreePanelsOnAStrip) {
  auto panels = PanelRects({1, 3, 20, 20, 4}, 1500, 500);
  ASSERT_TRUE(panels);
  ASSERT_EQ(panels->size(), 3u);
  // 1420 pixels for three panels: 473, 473 and 474, the pixel left over last.
  EXPECT_EQ((*panels)[0], (Rect{20, 20, 473, 460}));
  EXPECT_EQ((*panels)[1], (Rect{513, 20, 473, 460}));
  EXPECT_EQ((*panels)[2], (Rect{1006, 20, 474, 460}));
}

TEST(PanelRects, RowsAndColumnsFillThePageInsideTheMargin) {
  auto panels = PanelRects({2, 2, 10, 5, 1}, 105, 65);
  ASSERT_TRUE(panels);
  ASSERT_EQ(panels->size(), 4u);
  EXPECT_EQ((*panels)[0], (Rect{5, 5, 42, 22}));
  EXPECT_EQ((*panels)[3], (Rect{57, 37, 43, 23}));
  EXPECT_EQ((*panels)[3].right(), 100);  // the margin on the right
  EXPECT_EQ((*panels)[3].bottom(), 60);
}

TEST(PanelRects, LayoutsThatDoNotFitAreRefused) {
  EXPECT_FALSE(PanelRects({1, 3, 20, 20, 4}, 90, 500));  // no room for the panels
  EXPECT_FALSE(PanelRects({1, 1, 0, 0, 5}, 10, 100));    // no wider than its two borders
  EXPECT_FALSE(PanelRects({0, 3, 20, 20, 4}, 1500, 500));
  EXPECT_FALSE(PanelRects({1, 21, 0, 0, 1}, 1500, 500));
  EXPECT_FALSE(PanelRects({1, 3, -1, 20, 4}, 1500, 500));
  EXPECT_FALSE(PanelRects({1, 3, 20, 20, 0}, 1500, 500));
  EXPECT_TRUE(PanelRects({1, 1, 0, 0, 4}, 9, 9));
}

struct PanelLayoutCommand : ToolTest {
  PanelLayoutCommand() {
    editor.canvas.resize(300, 100);
    editor.canvas.image().fill(White);
    ResetHistory(editor);
    editor.colours.left = Red;
  }
};

TEST_F(PanelLayoutCommand, DrawsEachBorderInTheLeftColourAsOneUndoStep) {
  const PanelLayout layout{1, 2, 10, 5, 2};
  platform.panelLayoutAnswers.push_back(layout);
  markUndoSlots();
  editor.run(Command::PanelLayout);
  EXPECT_TRUE(snapshotTaken());
  // Panels at x 5..144 and 155..294, y 5..94, frames two pixels wide inside them.
  for (int x : {5, 6, 144, 143, 155, 294}) EXPECT_EQ(at(x, 50), Red) << x;
  for (int x : {4, 7, 142, 145, 150, 154, 157, 295}) EXPECT_EQ(at(x, 50), White) << x;
  for (int y : {5, 6, 93, 94}) EXPECT_EQ(at(70, y), Red) << y;
  for (int y : {4, 7, 92, 95}) EXPECT_EQ(at(70, y), White) << y;
  EXPECT_EQ(CountColour(canvas(), Red), 2 * (2 * 140 * 2 + 2 * 86 * 2));
  UndoLastStep(editor);
  EXPECT_EQ(CountColour(canvas(), Red), 0);
  // The next dialog starts from the layout drawn.
  platform.panelLayoutAnswers.push_back(std::nullopt);
  editor.run(Command::PanelLayout);
  EXPECT_EQ(platform.panelLayoutShown, layout);
  EXPECT_EQ(CountColour(canvas(), Red), 0);
}

TEST_F(PanelLayoutCommand, ALayoutThatDoesNotFitSaysSoAndDrawsNothing) {
  platform.panelLayoutAnswers.push_back(PanelLayout{1, 20, 20, 20, 4});
  platform.answerMessage(MessageAnswer::Ok);
  markUndoSlots();
  editor.run(Command::PanelLayout);
  EXPECT_FALSE(snapshotTaken());
  EXPECT_EQ(CountColour(canvas(), Red), 0);
  EXPECT_EQ(platform.count("message"), 1);
}

}  // namespace
}  // namespace ink
