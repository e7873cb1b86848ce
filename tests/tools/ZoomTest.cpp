// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Editor.h"
#include "document/Undo.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "surface/Gdi.h"
#include "tools/CanvasMouse.h"
#include "tools/Toolbox.h"
#include "tools/ZoomController.h"

namespace ink {
namespace {

struct BlockCase {
  int magnification;
  double x, y;
  ZoomBlock expected;
};

// The side s is 200 / magnification, and the corner is the pointer less s / 2, taken before s is
// rounded. For x15 at 150, 150 - 13.33 / 2 = 143.33 gives 143, whereas the rounded 13 would give
// 143.5 and so 144.
TEST(ZoomBlock, SizeAndCornerRoundToNearestWithHalvesToEven) {
  const BlockCase cases[] = {
      {1, 150, 120, {200, 50, 20}},    // 200 x 200 around the pointer
      {2, 150, 120, {100, 100, 70}},   // 100 x 100, doubled
      {15, 150, 120, {13, 143, 113}},  // s = 13.33: 13 x 13, corner 143.33 -> 143
      {15, 10, 3, {13, 3, -4}},        // 3.33 -> 3, -3.67 -> -4
      {8, 100, 101, {25, 88, 88}},     // 87.5 -> 88 and 88.5 -> 88: halves go to even
      {3, 40, 40, {67, 7, 7}},         // s = 66.67 -> 67, corner 6.67 -> 7
  };
  for (const BlockCase& c : cases) {
    ZoomBlock b = ZoomBlockAt(c.magnification, c.x, c.y);
    EXPECT_EQ(b.size, c.expected.size) << "x" << c.magnification;
    EXPECT_EQ(b.left, c.expected.left) << "x" << c.magnification;
    EXPECT_EQ(b.top, c.expected.top) << "x" << c.magnification;
  }
}

struct ZoomFixture : ::testing::Test {
  FakePlatform platform;
  Editor editor{platform};
  ZoomWindowState& zoom = editor.tools.zoom;

  void SetUp() override {
    // A picture where every pixel says where it is.
    Surface picture(300, 200);
    // Red repeats after 256 columns, so blue tells the two stretches apart: x = 4 has red 4 and
    // blue 0, x = 260 has red 4 and blue 100. Green holds the row, which stays below 256.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) picture.setPixel(x, y, Rgb(x % 256, y, x / 256 * 100));
    editor.canvas.setPicture(picture);
    ResetHistory(editor);
  }
  void move(float x, float y, int button = 0) { CanvasMove(editor, button, 0, x, y); }
};

TEST_F(ZoomFixture, ToolboxButtonOpensTheWindowAndItsStateFollowsTheWindow) {
  EXPECT_FALSE(editor.tools.zoom.open);
  ToolboxClick(editor, ToolboxButton::ZoomWindow);
  EXPECT_EQ(editor.selectedTool(), Tool::ViewZoom);
  EXPECT_TRUE(editor.tools.zoom.open);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::Zoom));
  EXPECT_EQ(zoom.caption, "Zoom Window x1");

  ZoomSliderChange(editor, 4);
  EXPECT_EQ(zoom.caption, "Zoom Window x4");
  ToolboxClick(editor, ToolboxButton::ZoomWindow);  // only brings it forward
  EXPECT_EQ(zoom.magnification, 4);

  move(100, 100);
  EXPECT_EQ(zoom.captures, 1);
  CloseZoomWindow(editor);  // the user closes it
  EXPECT_FALSE(editor.tools.zoom.open);
  // The button alternates between 0 and 1, so neither a plain move nor a drag may capture once the
  // window is closed.
  for (int i = 0; i < 5; ++i) move(100 + i, 100, i % 2);
  EXPECT_EQ(zoom.captures, 1) << "a closed window captures nothing";

  ToolboxClick(editor, ToolboxButton::ZoomWindow);
  EXPECT_EQ(zoom.magnification, 1) << "each opening starts with the slider at 1";
  EXPECT_EQ(zoom.caption, "Zoom Window x1");
}

TEST_F(ZoomFixture, ViewShowsTheBlockAroundThePointerMagnified) {
  ToolboxClick(editor, ToolboxButton::ZoomWindow);
  ZoomSliderChange(editor, 2);
  // At x2 the block is 100 x 100 with its corner at (150 - 50, 120 - 50) = (100, 70), the source
  // corner of the BitBlt below.
  move(150, 120);
  const Surface& canvas = editor.canvas.image();
  ASSERT_EQ(zoom.zoomCapture.width(), 100);
  Surface expected(100, 100);
  BitBlt(expected, 0, 0, 100, 100, canvas, 100, 70, SRCCOPY);
  EXPECT_TRUE(SameSurface(expected, zoom.zoomCapture.image()));
  // Every canvas pixel shows as 2 x 2; the pointer's pixel lies under the crosshair at (100, 100).
  const Surface& view = zoom.magnified;
  ASSERT_EQ(view.width(), 200);
  // View pixel v shows block pixel v / 2: (100, 100) is block pixel (50, 50), canvas (150, 120),
  // and so is (101, 101), while 102 / 2 = 51 moves on to column 151.
  EXPECT_EQ(view.pixel(100, 100), canvas.pixel(150, 120));
  EXPECT_EQ(view.pixel(101, 101), canvas.pixel(150, 120));
  EXPECT_EQ(view.pixel(102, 100), canvas.pixel(151, 120));
  EXPECT_EQ(view.pixel(0, 0), canvas.pixel(100, 70));
}

TEST_F(ZoomFixture, WhatLiesOutsideThePictureShowsLightGrey) {
  ToolboxClick(editor, ToolboxButton::ZoomWindow);
  ZoomSliderChange(editor, 4);  // a 50 x 50 block
  // The corner is (290 - 25, 5 - 25) = (265, -20). Block pixel (0, 0) is therefore in canvas row
  // -20 and (40, 30) in column 305, both outside, while (34, 24) is (299, 4), in the picture's
  // last column.
  move(290, 5);
  const Surface& block = zoom.zoomCapture.image();
  EXPECT_EQ(block.pixel(0, 0), Silver);    // above the picture
  EXPECT_EQ(block.pixel(40, 30), Silver);  // right of it
  EXPECT_EQ(block.pixel(0, 20), editor.canvas.image().pixel(265, 0));
  EXPECT_EQ(block.pixel(34, 24), editor.canvas.image().pixel(299, 4));

  move(100, 100);  // the next capture clears what the last one left
  EXPECT_EQ(zoom.zoomCapture.image().pixel(0, 0), editor.canvas.image().pixel(75, 75));
}

TEST_F(ZoomFixture, ViewZoomToolLeavesThePictureAlone) {
  ToolboxClick(editor, ToolboxButton::ZoomWindow);
  Surface before = editor.canvas.image();
  CanvasPress(editor, 1, 0, 20, 20);
  move(60, 40, 1);
  CanvasRelease(editor, 1, 0, 60, 40);
  EXPECT_TRUE(SameSurface(before, editor.canvas.image()));
  // The press, the move and the release together make one capture, so the count follows the
  // pointer's movement and not the button.
  EXPECT_EQ(zoom.captures, 1);
}

}  // namespace
}  // namespace ink
