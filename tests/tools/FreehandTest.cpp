// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "ToolFixture.h"
#include "document/UnsavedChanges.h"
#include "surface/PixelMemory.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

TEST_F(ToolTest, PencilPaintsInTheColourOfTheButton) {
  editor.colours.right = Red;
  select(Tool::Pencil);
  press(10, 10, 2);
  move(20, 10, 2);
  for (int x = 10; x <= 20; ++x) EXPECT_EQ(at(x, 10), Red) << x;
  press(10, 30, 1);
  move(20, 30, 1);
  EXPECT_EQ(at(15, 30), Black);
}

TEST_F(ToolTest, PencilWithBothButtonsHeldPaintsOnlyThePress) {
  select(Tool::Pencil);
  press(30, 30);
  move(40, 30, 3);
  EXPECT_EQ(at(30, 30), Black);
  EXPECT_EQ(at(35, 30), White);
  // The stroke then goes on from where the last painted move was.
  move(40, 40, 1);
  EXPECT_EQ(at(35, 35), Black);
}

TEST_F(ToolTest, PencilDragLeavingTheCanvasKeepsPaintingClipped) {
  select(Tool::Pencil);
  press(520, 100);
  move(600, 100);
  move(600, 200);
  move(510, 200);
  EXPECT_EQ(at(524, 100), Black);
  EXPECT_EQ(at(524, 200), Black);
  EXPECT_EQ(at(515, 200), Black);
}

TEST_F(ToolTest, BrushTipFourPaintsConcentricCirclesUpToRadiusFive) {
  BrushTipClick(editor, 4);
  select(Tool::Brush);
  markUndoSlots();
  press(50, 50);
  EXPECT_TRUE(snapshotTaken());
  EXPECT_EQ(at(50, 50), Black);
  for (auto [x, y] : {std::pair{55, 50}, {45, 50}, {50, 55}, {50, 45}}) EXPECT_EQ(at(x, y), Black);
  int painted = 0;
  for (int y = 40; y <= 60; ++y)
    for (int x = 40; x <= 60; ++x) {
      double d = std::hypot(x - 50, y - 50);
      if (at(x, y) == Black) {
        ++painted;
        EXPECT_LE(d, 5.6) << x << "," << y;
      }
    }
  // The rings fill most of the disc of radius 5 (about 79 pixels).
  EXPECT_GT(painted, 60);
}

// Extent of the painted pixels around a dab at (100, 100).
Rect PaintedBox(const Surface& s) {
  Rect box;
  for (int y = 80; y <= 120; ++y)
    for (int x = 80; x <= 120; ++x)
      if (s.pixel(x, y) != White) box = box.united({x, y, 1, 1});
  return box;
}

TEST_F(ToolTest, EachBrushTipPaintsItsShapeAroundThePointer) {
  // Tip 11's closing stroke reaches X+6.
  const Rect expected[12] = {{95, 95, 11, 11}, {95, 95, 11, 11}, {95, 95, 11, 11}, {95, 95, 11, 11},
                             {95, 95, 11, 11}, {95, 95, 11, 11}, {95, 95, 11, 11}, {95, 95, 11, 11},
                             {95, 95, 11, 11}, {95, 95, 11, 11}, {95, 95, 11, 11}, {95, 95, 12, 11}};
  for (int tip = 0; tip < 12; ++tip) {
    ToolHarness h;
    BrushTipClick(h.editor, tip);
    h.select(Tool::Brush);
    h.press(100, 100);
    EXPECT_EQ(PaintedBox(h.canvas()), expected[tip]) << "tip " << tip;
  }
}

TEST_F(ToolTest, BrushTipShapes) {
  struct Probe {
    int tip, x, y;
    bool painted;
  };
  const Probe probes[] = {
      {0, 95, 105, true},   {0, 95, 95, false},   // slash
      {1, 95, 95, true},    {1, 95, 105, false},  // backslash
      {2, 100, 95, true},   {2, 95, 95, false},   // cross
      {3, 95, 95, true},    {3, 97, 100, true},   // asterisk
      {5, 96, 104, true},                         // filled square
      {6, 96, 104, true},   {6, 96, 96, false},   // triangle, apex up
      {7, 96, 96, true},    {7, 96, 104, false},  // triangle, apex down
      {8, 104, 96, true},   {8, 96, 96, false},   // triangle, apex left
      {9, 96, 96, true},    {9, 104, 96, false},  // triangle, apex right
      {11, 106, 100, true}, {11, 96, 96, false},  // diamond
  };
  for (const Probe& p : probes) {
    ToolHarness h;
    BrushTipClick(h.editor, p.tip);
    h.select(Tool::Brush);
    h.press(100, 100);
    EXPECT_EQ(h.at(p.x, p.y) == Black, p.painted) << "tip " << p.tip << " at " << p.x << "," << p.y;
  }
}

TEST_F(ToolTest, BrushMovesPaintTipsWithoutJoiningOrSnapshots) {
  BrushTipClick(editor, 2);
  select(Tool::Brush);
  press(100, 100);
  markUndoSlots();
  move(140, 100);
  EXPECT_FALSE(snapshotTaken());
  EXPECT_EQ(at(140, 95), Black);
  EXPECT_EQ(at(120, 100), White);
}

// A black square outline enclosing (20, 20).
void DrawBox(Editor& editor) { editor.canvas.Line(LineFirstPoint | LineColour | LineOutline, 10, 10, 30, 30, Black); }

TEST_F(ToolTest, MiddleButtonFillUsesTheLastFillColour) {
  DrawBox(editor);
  select(Tool::FillRegion);
  editor.colours.left = Red;
  press(20, 20, 1);
  EXPECT_EQ(at(20, 20), Red);
  EXPECT_EQ(at(100, 100), White);
  editor.colours.left = Green;
  press(100, 100, 4);
  EXPECT_EQ(at(100, 100), Red);
  editor.colours.right = Blue;
  press(100, 100, 2);
  EXPECT_EQ(at(100, 100), Blue);
  EXPECT_EQ(at(10, 10), Black);
}

TEST_F(ToolTest, CrossHatchedFillThenBrushTipFourPaintsHatchedInsides) {
  DrawBox(editor);
  FillPatternClick(editor, 4);  // "Cross"
  editor.colours.left = Blue;
  select(Tool::FillRegion);
  press(20, 20);
  // A hatched fill keeps some white inside the box.
  int blue = 0, white = 0;
  for (int y = 11; y < 30; ++y)
    for (int x = 11; x < 30; ++x) {
      blue += at(x, y) == Blue;
      white += at(x, y) == White;
    }
  EXPECT_GT(blue, 0);
  EXPECT_GT(white, 0);
  EXPECT_EQ(editor.canvas.FillStyle, FillCross);

  auto bluePixelsAround = [this](int cx, int cy) {
    int n = 0;
    for (int y = cy - 5; y <= cy + 5; ++y)
      for (int x = cx - 5; x <= cx + 5; ++x) n += at(x, y) == Blue;
    return n;
  };
  editor.colours.left = Black;
  BrushTipClick(editor, 4);
  select(Tool::Brush);
  press(200, 200);
  EXPECT_GT(bluePixelsAround(200, 200), 0);

  // A rectangle leaves the canvas with a transparent fill: tip 4 is plain again.
  select(Tool::DrawRectangle);
  drag(300, 300, 310, 310);
  EXPECT_EQ(editor.canvas.FillStyle, FillTransparent);
  select(Tool::Brush);
  press(200, 300);
  EXPECT_EQ(bluePixelsAround(200, 300), 0);
}

TEST_F(ToolTest, StealColourPicksUnderThePointerAndKeepsItOutside) {
  editor.canvas.image().setPixel(5, 6, Red);
  editor.canvas.image().setPixel(7, 6, Green);
  select(Tool::StealColour);
  press(5, 6, 1);
  EXPECT_EQ(editor.colours.left, Red);
  press(7, 6, 2);
  EXPECT_EQ(editor.colours.right, Green);
  move(5, 6, 2);
  EXPECT_EQ(editor.colours.right, Red);
  press(-5, 6, 1);
  move(600, 6, 2);
  EXPECT_EQ(editor.colours.left, Red);
  EXPECT_EQ(editor.colours.right, Red);
}

// The first press on a fresh picture writes into the canvas's own pixels:
// neither the history nor the picture kept for the Save question shares
// them, so the dab copies no canvas (a copy of 2184 x 2184 is tens of
// milliseconds of fresh memory before the dab shows). Undo still brings the
// picture back, and it counts as changed until then.
TEST(CanvasSpeed, AFirstPressOnAFreshPictureCopiesNoCanvas) {
  FakePlatform platform;
  Editor editor(platform);
  editor.canvas = PictureBox(2184, 2184, White);
  ResetHistory(editor);
  editor.selectTool(Tool::Pencil);
  const PictureBox& canvas = editor.canvas;  // read only: a write would copy a shared canvas itself
  const StoredPixel* pixels = canvas.image().data();
  const PixelMemory before = LivePixelMemory();
  CanvasPress(editor, 1, 0, 1000, 1000);
  CanvasMove(editor, 1, 0, 1040, 1000);
  CanvasRelease(editor, 1, 0, 1040, 1000);
  EXPECT_EQ(canvas.image().data(), pixels) << "the canvas was copied";
  EXPECT_EQ(LivePixelMemory().buffers, before.buffers);
  EXPECT_NE(editor.canvas.image().pixel(1020, 1000), White);
  EXPECT_TRUE(PictureChanged(editor));
  UndoLastStep(editor);
  EXPECT_EQ(CountColour(editor.canvas.image(), White), 2184 * 2184);
  EXPECT_FALSE(PictureChanged(editor));
}

TEST(CanvasSpeed, APencilMoveTouchesOnlyItsOwnRectangle) {
  FakePlatform platform;
  Editor editor(platform);
  editor.canvas = PictureBox(2184, 2184, White);
  ResetHistory(editor);
  LineWidthChanged(editor, 20);
  editor.selectTool(Tool::Pencil);
  CanvasPress(editor, 1, 0, 1000, 1000);
  Rect pressed = editor.canvas.takeDirty();
  EXPECT_LE(pressed.w, 40);
  CanvasMove(editor, 1, 0, 1010, 1005);
  Rect moved = editor.canvas.takeDirty();
  EXPECT_FALSE(moved.empty());
  EXPECT_LE(moved.w, 60);
  EXPECT_LE(moved.h, 60);
}

}  // namespace
}  // namespace ink
