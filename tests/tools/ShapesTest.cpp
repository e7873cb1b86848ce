// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "ToolFixture.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

// The pixels of the rectangle outline from (x0, y0) to (x1, y1), on white.
Surface OutlineArt(int x0, int y0, int x1, int y1, int width = 40, int height = 30) {
  Surface s(width, height, White);
  // Both ends are included, so x0 = 10 and x1 = 19 give a side of ten pixels.
  for (int x = x0; x <= x1; ++x) s.setPixel(x, y0, Black), s.setPixel(x, y1, Black);
  for (int y = y0; y <= y1; ++y) s.setPixel(x0, y, Black), s.setPixel(x1, y, Black);
  return s;
}

// Cuts the top left part of a canvas to the size of OutlineArt's picture, since the two are
// compared as whole surfaces. Shapes under test must lie inside these 40 by 30 pixels, as paint
// beyond them is not seen.
Surface Corner(const Surface& s, int width = 40, int height = 30) {
  Surface out(width, height, White);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.setPixel(x, y, s.pixel(x, y));
  return out;
}

// The far edge of the drag is left out: from (10, 10) to (20, 15) the outline runs over 10 to 19
// across and 10 to 14 down. Dragging back from (20, 15) must give the very same pixels, not a box
// shifted by one.
TEST_F(ToolTest, RectangleDragCoversOneLessThanTheDragEitherWay) {
  for (bool backwards : {false, true}) {
    ToolHarness h;
    h.select(Tool::DrawRectangle);
    if (backwards)
      h.drag(20, 15, 10, 10);
    else
      h.drag(10, 10, 20, 15);
    EXPECT_TRUE(SameSurface(OutlineArt(10, 10, 19, 14), Corner(h.canvas()))) << (backwards ? "backwards" : "forwards");
    EXPECT_FALSE(h.editor.overlays.rubberBox.visible);
  }
}

TEST_F(ToolTest, FilledRectangleIsRightColourInsideLeftColourOutline) {
  // The inside is filled with the right colour, White here, so the canvas has to start in another
  // colour for the fill to show.
  editor.canvas.image().fill(Silver);
  FillPatternClick(editor, 4);  // the fill pattern plays no part
  ShapeOptionClick(editor, 0);
  select(Tool::DrawRectangle);
  drag(10, 10, 31, 21);
  EXPECT_EQ(at(10, 10), Black);
  EXPECT_EQ(at(30, 20), Black);
  EXPECT_EQ(at(20, 10), Black);
  for (int y = 11; y < 20; ++y)
    for (int x = 11; x < 30; ++x) ASSERT_EQ(at(x, y), White) << x << "," << y;
  // The release point itself lies just outside the outline, which ends at (30, 20).
  EXPECT_EQ(at(31, 21), Silver);
  // The fill is switched on for this one shape; the canvas must be left transparent again for
  // whatever is drawn next.
  EXPECT_EQ(editor.canvas.FillStyle, FillTransparent);
}

// The band takes the smaller coordinate of the press and the pointer on each axis: from (50, 40)
// to (30, 60) that is left 30, top 40 and a size of 20 by 20.
TEST_F(ToolTest, RubberBoxFollowsThePointerWithoutPainting) {
  select(Tool::DrawEllipse);
  press(50, 40);
  EXPECT_TRUE(editor.overlays.rubberBox.visible);
  EXPECT_TRUE(editor.overlays.rubberBox.ellipse);
  move(30, 60);
  const BoxOverlay& band = editor.overlays.rubberBox;
  EXPECT_EQ(band.left, 30);
  EXPECT_EQ(band.top, 40);
  EXPECT_EQ(band.width, 20);
  EXPECT_EQ(band.height, 20);
  // Slot 0 holds the canvas as it was at the press, so being equal to it means the drag has
  // painted nothing.
  EXPECT_TRUE(SameSurface(editor.document.undoSnapshots[0], canvas()));
}

TEST_F(ToolTest, EllipseFilledAndClear) {
  for (bool filled : {true, false}) {
    ToolHarness h;
    h.editor.colours.right = Red;
    ShapeOptionClick(h.editor, filled ? 0 : 1);
    h.select(Tool::DrawEllipse);
    h.drag(10, 10, 31, 21);  // covers 10..30 across, 10..20 down
    EXPECT_EQ(h.at(10, 15), Black);
    EXPECT_EQ(h.at(30, 15), Black);
    EXPECT_EQ(h.at(20, 10), Black);
    EXPECT_EQ(h.at(20, 20), Black);
    EXPECT_EQ(h.at(20, 15), filled ? Red : White);
    // The corner of the box lies outside the curve and stays blank, which tells the ellipse from a
    // rectangle.
    EXPECT_EQ(h.at(10, 10), White);
    EXPECT_EQ(h.editor.canvas.FillStyle, FillTransparent);
    EXPECT_FALSE(h.editor.overlays.rubberBox.visible);
  }
}

// An odd-sized drag keeps the exact middle of its box: the ellipse reaches the
// box the rubber band showed, on all four sides, filled or clear.
TEST_F(ToolTest, OddSizedEllipseFillsTheBoxOfTheRubberBand) {
  for (bool filled : {false, true}) {
    ToolHarness h;
    h.editor.colours.right = Red;
    ShapeOptionClick(h.editor, filled ? 0 : 1);
    h.select(Tool::DrawEllipse);
    h.press(150, 100);
    h.move(200, 140);
    // A copy, unlike the references elsewhere, so the checks after the release see the band as it
    // was during the drag.
    const BoxOverlay band = h.editor.overlays.rubberBox;
    h.release(200, 140);
    // The drag from (150, 100) to (200, 140) covers 150 to 199 across and 100 to 139 down. The
    // middle of such a box falls between columns 174 and 175 and rows 119 and 120, so the curve
    // must touch each side at both middle pixels.
    EXPECT_EQ(BoundsOf(h.canvas(), Black), (Rect{150, 100, 50, 40})) << (filled ? "filled" : "clear");
    EXPECT_EQ(band.left, 150);
    EXPECT_EQ(band.top, 100);
    for (auto [x, y] :
         {std::pair{150, 119}, {150, 120}, {199, 119}, {199, 120}, {174, 100}, {175, 100}, {174, 139}, {175, 139}})
      EXPECT_EQ(h.at(x, y), Black) << x << "," << y;
    EXPECT_EQ(h.at(174, 119), filled ? Red : White);
  }
}

// A dashed line paints its end point, wherever the pattern stands there.
TEST_F(ToolTest, DashDotLineEndsOnItsEndPoint) {
  for (Tool tool : {Tool::DrawLine, Tool::Pencil}) {
    ToolHarness h;
    LineStyleClick(h.editor, 3);
    h.select(tool);
    // The pattern has a gap at x = 349, so the black pixel at 350 is there only because the end
    // point is painted on its own.
    h.drag(50, 80, 350, 80);
    EXPECT_EQ(h.at(350, 80), Black) << ToolName(tool);
    EXPECT_EQ(h.at(50, 80), Black) << ToolName(tool);
    EXPECT_EQ(h.at(349, 80), White) << ToolName(tool);  // the gap before it stays
  }
}

TEST_F(ToolTest, ThinEllipseDrawsTheLineOrDotItCovers) {
  select(Tool::DrawEllipse);
  // The far edge is left out here too, so this covers column 10 and rows 10 to 29, a line of 20
  // pixels.
  drag(10, 10, 11, 30);  // one pixel wide
  for (int y = 10; y <= 29; ++y) EXPECT_EQ(at(10, y), Black) << y;
  EXPECT_EQ(at(10, 30), White);
  EXPECT_EQ(at(11, 20), White);
  drag(50, 10, 50, 10);  // a click without a drag covers nothing
  EXPECT_EQ(at(50, 10), White);
  // One pixel each way: the ellipse shrinks to a single dot at (60, 10).
  drag(60, 10, 61, 11);
  EXPECT_EQ(at(60, 10), Black);
}

TEST_F(ToolTest, LineEndsWhereTheLastMoveLeftTheBand) {
  select(Tool::DrawLine);
  press(10, 10);
  move(50, 50);
  EXPECT_TRUE(editor.overlays.rubberLine.visible);
  EXPECT_TRUE(SameSurface(editor.document.undoSnapshots[0], canvas()));  // nothing painted while dragging
  // The release point differs from the last move on purpose. The line keeps the end (50, 50) that
  // the band showed, and the release adds nothing towards (52, 51).
  release(52, 51);
  EXPECT_EQ(at(10, 10), Black);
  EXPECT_EQ(at(30, 30), Black);
  EXPECT_EQ(at(50, 50), Black);
  EXPECT_EQ(at(51, 51), White);
  EXPECT_EQ(at(52, 51), White);
  EXPECT_FALSE(editor.overlays.rubberLine.visible);
}

TEST_F(ToolTest, LineUsesTheChosenStyle) {
  LineStyleClick(editor, 1);  // dash
  select(Tool::DrawLine);
  drag(10, 10, 200, 10);
  int painted = 0;
  for (int x = 10; x <= 200; ++x) painted += at(x, 10) == Black;
  // From 10 to 200 there are 191 pixels. A solid line would paint them all, so fewer than 191
  // proves gaps and more than 20 proves dashes.
  EXPECT_GT(painted, 20);
  EXPECT_LT(painted, 191);
}

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

TEST_F(ToolTest, HexagonHasItsFirstVertexBelowTheCentre) {
  // The radius is the vertical distance from the centre, |150 - 100| = |50 - 100| = 50, so a
  // pointer above the centre must give the same hexagon as one below it.
  for (float pointerY : {150.0f, 50.0f}) {
    ToolHarness h;
    h.editor.tools.polygon.sides = 6;
    h.select(Tool::Polygon);
    h.press(100, 100);
    h.move(100, pointerY);
    const auto& sides = h.editor.overlays.rubberPolygon;
    EXPECT_NEAR(sides[0].x1, 100, 1e-9);
    EXPECT_NEAR(sides[0].y1, 150, 1e-9);
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(sides[i].visible);
      EXPECT_NEAR(Distance(100, 100, sides[i].x1, sides[i].y1), 50, 1e-9);
      EXPECT_NEAR(Distance(sides[i].x1, sides[i].y1, sides[i].x2, sides[i].y2), 50, 1e-9);  // a regular hexagon
      // Each side has to begin where the one before it ends.
      if (i > 0) {
        EXPECT_NEAR(Distance(sides[i - 1].x2, sides[i - 1].y2, sides[i].x1, sides[i].y1), 0, 1e-9);
      }
    }
    EXPECT_NEAR(Distance(sides[5].x2, sides[5].y2, sides[0].x1, sides[0].y1), 0, 1e-6);  // closed
    // Clockwise on screen: the second vertex lies to the left of the first.
    EXPECT_LT(sides[0].x2, 100);
    // The overlay has slots for more sides than six; those past the side count stay hidden.
    EXPECT_FALSE(sides[6].visible);
    EXPECT_TRUE(SameSurface(h.editor.document.undoSnapshots[0], h.canvas()));
    h.release(100, pointerY);
    for (int i = 0; i < 6; ++i) {
      EXPECT_FALSE(sides[i].visible);
      // The release hides the sides but leaves their coordinates, which here tell where the
      // painted corners must be.
      EXPECT_EQ(h.at(static_cast<int>(std::lround(sides[i].x1)), static_cast<int>(std::lround(sides[i].y1))), Black);
    }
    EXPECT_EQ(h.at(100, 150), Black);
  }
}

TEST_F(ToolTest, FractionalSideCountLeavesTheOutlineOpen) {
  editor.tools.polygon.sides = 4.5;
  select(Tool::Polygon);
  press(100, 100);
  move(100, 140);
  const auto& sides = editor.overlays.rubberPolygon;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(sides[i].visible) << i;
  EXPECT_FALSE(sides[4].visible);
  // 360 / 4.5 is 80 degrees a side. The four whole sides turn through 320 degrees and leave 40
  // open, a gap of 2 * 40 * sin(20), about 27 pixels at radius 40.
  const double step = 2 * 3.14159265359 / 4.5;
  // The first vertex is at 90 degrees, straight down on screen, so the first side ends at 170
  // degrees.
  EXPECT_NEAR(sides[0].x2, 100 + 40 * std::cos(3.14159265359 / 2 + step), 1e-6);
  // Four sides of a 4.5-gon do not come back to the start.
  EXPECT_GT(Distance(sides[3].x2, sides[3].y2, sides[0].x1, sides[0].y1), 10);
}

TEST_F(ToolTest, PolygonBandStaysPutWhenThePointerIsLevelWithTheCentre) {
  editor.tools.polygon.sides = 5;
  select(Tool::Polygon);
  press(100, 100);
  move(100, 130);
  double x = editor.overlays.rubberPolygon[2].x1;
  // The vertical distance, which sets the radius, is now 0. The band keeps its last shape instead
  // of shrinking to a point, and the 40 pixels moved sideways do not count.
  move(140, 100);
  EXPECT_EQ(editor.overlays.rubberPolygon[2].x1, x);
}

// Button 2 is the right one. Beyond leaving the pixels alone, the drag may show no rubber band and
// use up no undo step.
TEST_F(ToolTest, RightButtonDragWithAShapeToolChangesNothing) {
  editor.tools.polygon.sides = 6;
  for (Tool tool : {Tool::DrawLine, Tool::DrawRectangle, Tool::DrawEllipse, Tool::Polygon}) {
    ToolHarness h;
    h.editor.tools.polygon.sides = 6;
    h.select(tool);
    Surface before = h.canvas();
    h.markUndoSlots();
    h.press(10, 10, 2);
    h.move(60, 50, 2);
    EXPECT_FALSE(h.editor.overlays.rubberLine.visible || h.editor.overlays.rubberBox.visible ||
                 h.editor.overlays.rubberPolygon[0].visible)
        << ToolName(tool);
    h.release(60, 50, 2);
    EXPECT_TRUE(SameSurface(before, h.canvas())) << ToolName(tool);
    EXPECT_FALSE(h.snapshotTaken()) << ToolName(tool);
  }
}

}  // namespace
}  // namespace ink
