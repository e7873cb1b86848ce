// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "core/Editor.h"
#include "editor/Startup.h"
#include "document/View.h"
#include "core/WindowRegions.h"
#include "document/Canvas.h"
#include "document/UnsavedChanges.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "surface/Numbers.h"
#include "surface/Reduce.h"
#include "tools/CanvasMouse.h"

namespace ink {
namespace {

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenMainWindow(editor); }
  // A new picture in place of the old one, whatever was drawn on it.
  void newPicture(int width, int height) {
    MarkPictureUnchanged(editor);
    platform.answerInput(std::to_string(width));
    platform.answerInput(std::to_string(height));
    NewPicture(editor);
  }
  int step(ZoomLevel zoom) const {
    for (int i = 0; i <= LargestZoomStep; ++i)
      if (ZoomLevels[static_cast<std::size_t>(i)] == zoom) return i;
    return -1;
  }
  FakePlatform platform;
  Editor editor{platform};
};

TEST(ViewTransformTest, APointOfTheShownCanvasLiesOnTheCanvasPixelUnderIt) {
  struct Case {
    ZoomLevel zoom;
    double shown;
    float canvas;
  };
  const std::vector<Case> cases = {
      {{1, 1}, 12, 12},  {{1, 1}, 12.75, 12}, {{1, 1}, -0.5, -1},  // 100 %: the pixel the point lies in
      {{4, 1}, 12, 3},                                             // 400 %: pixel 3 fills view pixels 12..15
      {{4, 1}, 15.9, 3}, {{4, 1}, 16, 4},     {{2, 1}, -1, -1},    // left of the canvas while a drag goes on
      {{1, 4}, 10, 42},  // 25 %: view pixel 10 shows pixels 40..43, the middle one
      {{1, 3}, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanvasCoordinate(c.zoom, c.shown), c.canvas)
        << c.zoom.enlarge << "/" << c.zoom.reduce << " at " << c.shown;
  EXPECT_EQ(ShownLength({1, 4}, 1654), 414);
  EXPECT_EQ(ShownLength({3, 1}, 10), 30);
  EXPECT_EQ(ShownRect({1, 4}, Rect{5, 8, 4, 1}), (Rect{1, 2, 2, 1}));
  EXPECT_EQ(ShownRect({2, 1}, Rect{5, 8, 4, 1}), (Rect{10, 16, 8, 2}));
  std::vector<std::string> texts;
  for (const ZoomLevel& zoom : ZoomLevels) texts.push_back(ZoomText(zoom));
  EXPECT_EQ(texts, (std::vector<std::string>{"12.5%", "16.7%", "25%", "33.3%", "50%", "100%", "200%", "300%", "400%",
                                             "600%", "800%"}));
}

// On a scaled screen the pointer and the drawing go through the same rule:
// the pixel read under the pointer is the one shown on its device pixel,
// whether the window system gives the position exact or rounded.
TEST(DeviceGridTest, ThePointerReadsThePixelShownUnderIt) {
  std::vector<int> shown;
  for (int d = 232; d < 240; ++d) shown.push_back(DeviceGrid{1.5, 155}.viewPixelOf(d));
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 2, 2, 3, 4, 4}));
  EXPECT_EQ((DeviceGrid{2, 10}.viewPixelOf(23)), 2);  // device 23 lies nearest to logical 12 (11.5 rounds up)
  EXPECT_EQ((DeviceGrid{1.25, 0}.edgeOf(4)), 5);
  EXPECT_EQ((DeviceGrid{1, 155}.viewPixelAt(12.7)), 12);  // unscaled: the pixel the point lies in
  for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    for (int origin : {0, 155, 157, 311}) {
      const DeviceGrid grid{ratio, origin};
      for (int d = grid.edgeOf(0); d < grid.edgeOf(30); ++d) {
        const int view = grid.viewPixelOf(d);
        EXPECT_LE(grid.edgeOf(view), d) << ratio << " " << d;
        EXPECT_GT(grid.edgeOf(view + 1), d) << ratio << " " << d;
        // The pointer on device pixel d, given exactly and rounded to a logical pixel (halves up, as Qt rounds).
        EXPECT_EQ(grid.viewPixelAt(d / ratio - origin), view) << ratio << " at " << origin << ": " << d;
        EXPECT_EQ(grid.viewPixelAt(std::floor(d / ratio + 0.5) - origin), view)
            << ratio << " at " << origin << ": " << d;
      }
    }
  }
}

TEST(WindowRegionsTest, TheViewportTakesTheRoomTheWindowGains) {
  WindowRegions design = RegionsForSurface(DesignSurfaceWidth, DesignSurfaceHeight);
  EXPECT_EQ(design.canvasViewport, (PixelRect{155, 0, 494, 401}));
  EXPECT_EQ(design.horizontalBar, (PixelRect{0, 384, 477, 17}));
  EXPECT_EQ(design.verticalBar, (PixelRect{477, 0, 17, 384}));
  EXPECT_EQ(design.toolOptionsLeft, 664);
  // Smaller than the design size keeps the design places.
  EXPECT_EQ(RegionsForSurface(300, 200).canvasViewport, design.canvasViewport);
  WindowRegions large = RegionsForSurface(1280, 900);
  EXPECT_EQ(large.canvasViewport, (PixelRect{155, 0, 990, 900}));
  EXPECT_EQ(large.horizontalBar, (PixelRect{0, 883, 973, 17}));
  EXPECT_EQ(large.verticalBar, (PixelRect{973, 0, 17, 883}));
  EXPECT_EQ(large.toolOptionsLeft, 1160);  // the same 8 pixels from the right edge as at the design size
}

TEST_F(ViewTest, TheScrollBarsFollowTheViewportsSize) {
  newPicture(1650, 550);  // a canvas of 1654 x 554 pixels
  const ScrollBarState designX = editor.shell.horizontalScroll, designY = editor.shell.verticalScroll;
  EXPECT_EQ(designX.max, 1654 * 15 - 7155);
  EXPECT_EQ(designY.max, 554 * 15 - 5760);
  HorizontalScrollChange(editor, designX.max);

  CanvasViewportResize(editor, 990 * 15, 900 * 15);
  const ShellState& shell = editor.shell;
  // The whole height fits, so the view also has the vertical bar's room (and 25 twips more).
  const int viewWidth = (990 - 17) * 15 + 280;
  EXPECT_EQ(shell.horizontalScroll.max, 1654 * 15 - viewWidth);
  EXPECT_EQ(shell.horizontalScroll.largeChange, viewWidth / 25);
  EXPECT_EQ(shell.horizontalScroll.smallChange, RoundHalfEven(viewWidth / 100.0));
  EXPECT_EQ(shell.horizontalScroll.value,
            shell.horizontalScroll.max);  // a value beyond the new range comes back into it
  EXPECT_EQ(shell.canvasLeft, -shell.horizontalScroll.max);
  // The vertical bar goes, and the canvas returns to the top.
  EXPECT_FALSE(shell.verticalScroll.visible);
  EXPECT_EQ(shell.canvasTop, 0);

  CanvasViewportResize(editor, layout::CanvasViewportWidth, layout::CanvasViewportHeight);
  EXPECT_EQ(shell.horizontalScroll.max, designX.max);
  EXPECT_EQ(shell.verticalScroll.max, designY.max);
  EXPECT_EQ(shell.verticalScroll.smallChange, designY.smallChange);
}

TEST_F(ViewTest, TheWheelMovesTheBarsWithinTheirRange) {
  newPicture(1650, 550);
  ScrollViewBy(editor, 0, 900);
  EXPECT_EQ(editor.shell.verticalScroll.value, 900);
  EXPECT_EQ(editor.shell.canvasTop, -900);
  ScrollViewBy(editor, -5000, 0);  // already at the left edge
  EXPECT_EQ(editor.shell.horizontalScroll.value, 0);
  ScrollViewBy(editor, 1e6, 1e6);
  EXPECT_EQ(editor.shell.horizontalScroll.value, editor.shell.horizontalScroll.max);
  EXPECT_EQ(editor.shell.verticalScroll.value, editor.shell.verticalScroll.max);
  newPicture(100, 100);  // no bars: nothing moves
  ScrollViewBy(editor, 900, 900);
  EXPECT_EQ(editor.shell.canvasLeft, 0);
  EXPECT_EQ(editor.shell.canvasTop, 0);
}

TEST_F(ViewTest, APressAtAViewPointPaintsTheCanvasPixelUnderIt) {
  newPicture(640, 400);
  editor.selectTool(Tool::Pencil);
  SetZoom(editor, step({4, 1}), 0, 0);
  ScrollViewBy(editor, 150 * 15, 90 * 15);  // the view starts 150 and 90 view pixels into the shown canvas
  // View point (203, 122) shows shown-canvas point (353, 212): canvas pixel (88, 53).
  const float x = CanvasXAt(editor, 203), y = CanvasYAt(editor, 122);
  EXPECT_EQ(x, 88);
  EXPECT_EQ(y, 53);
  CanvasPress(editor, 1, 0, x, y);
  CanvasRelease(editor, 1, 0, x, y);
  EXPECT_EQ(editor.canvas.image().pixel(88, 53), Black);
  for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
    EXPECT_EQ(editor.canvas.image().pixel(88 + dx, 53 + dy), White) << dx << "," << dy;
  EXPECT_EQ(editor.panels[PanelCursor], "");  // a press does not write the position
  CanvasMove(editor, 0, 0, CanvasXAt(editor, 207), CanvasYAt(editor, 122));
  EXPECT_EQ(editor.panels[PanelCursor], "89,53");  // canvas pixels, not view pixels
}

TEST_F(ViewTest, ZoomKeepsThePointUnderTheAnchorAndShowsTheLevel) {
  newPicture(1650, 550);
  ScrollViewBy(editor, 3000, 1500);
  const double anchorX = 300, anchorY = 200;
  const float beforeX = CanvasXAt(editor, anchorX), beforeY = CanvasYAt(editor, anchorY);
  ZoomStepAbout(editor, +1, anchorX, anchorY);
  EXPECT_EQ(editor.shell.view.zoom(), (ZoomLevel{2, 1}));
  EXPECT_EQ(CanvasXAt(editor, anchorX), beforeX);
  EXPECT_EQ(CanvasYAt(editor, anchorY), beforeY);
  EXPECT_EQ(editor.panels[PanelEmpty], "200%");
  // The bars measure the enlarged canvas, beyond the 16-bit range the canvas itself keeps to.
  EXPECT_EQ(editor.shell.horizontalScroll.max, 1654 * 2 * 15 - 7155);
  ZoomActualSize(editor);
  EXPECT_EQ(editor.panels[PanelEmpty], "");
  EXPECT_EQ(editor.shell.horizontalScroll.max, 1654 * 15 - 7155);

  for (int i = 0; i < 20; ++i) editor.run(Command::ZoomIn);
  EXPECT_EQ(editor.panels[PanelEmpty], "800%");
  EXPECT_FALSE(editor.menu.get(Command::ZoomIn).enabled);
  EXPECT_EQ(editor.shell.horizontalScroll.max, 1654 * 8 * 15 - 7155);
  for (int i = 0; i < 20; ++i) editor.run(Command::ZoomOut);
  EXPECT_EQ(editor.panels[PanelEmpty], "12.5%");
  EXPECT_FALSE(editor.menu.get(Command::ZoomOut).enabled);
  EXPECT_TRUE(editor.menu.get(Command::ZoomIn).enabled);
}

TEST_F(ViewTest, FitShowsTheWholePictureAtTheLargestLevelThatHoldsIt) {
  const std::vector<std::tuple<int, int, std::string>> cases = {
      {1650, 550, "25%"},  // 414 x 139 in a view of 477 x 384; 33 % would be 552 wide
      {2180, 2180, "16.7%"},
      {100, 80, "400%"},
      {473, 380, ""},  // exactly the view at 100 %
  };
  for (const auto& [width, height, text] : cases) {
    newPicture(width, height);
    editor.run(Command::FitWholePicture);
    EXPECT_EQ(editor.panels[PanelEmpty], text) << width << " x " << height;
    EXPECT_FALSE(editor.shell.horizontalScroll.visible) << width << " x " << height;
    EXPECT_FALSE(editor.shell.verticalScroll.visible) << width << " x " << height;
  }
}

TEST_F(ViewTest, AReducedViewShowsBlockMeansAndKeepsTheCanvas) {
  newPicture(12, 8);                                     // 16 x 12 canvas pixels
  editor.canvas.image().fillRect({4, 0, 1, 12}, Black);  // a one-pixel black column
  const Surface before = editor.canvas.image();          // shares the pixels until one is written
  SetZoom(editor, step({1, 2}), 0, 0);
  UpdateReducedPicture(editor, editor.canvas.image().bounds());
  // The canvas itself never changes with the view.
  EXPECT_TRUE(SameSurface(before, editor.canvas.image()));
  const Surface& reduced = editor.shell.view.reduced.pixels;
  ASSERT_EQ(reduced.width(), 8);
  ASSERT_EQ(reduced.height(), 6);
  EXPECT_EQ(reduced.pixel(2, 3), 0x808080);  // half black, half white, rounded
  EXPECT_EQ(reduced.pixel(1, 3), White);
  // A change repaints only the blocks it touched.
  editor.canvas.image().fillRect({10, 10, 1, 1}, Black);
  EXPECT_EQ(UpdateReducedPicture(editor, {10, 10, 1, 1}), (Rect{5, 5, 1, 1}));
  EXPECT_EQ(reduced.pixel(5, 5), 0xBFBFBF);
  SetZoom(editor, ActualSizeStep, 0, 0);
  UpdateReducedPicture(editor, {0, 0, 1, 1});
  EXPECT_TRUE(editor.shell.view.reduced.pixels.empty());
}

// A noisy canvas, so every block's mean differs from its neighbours'.
void FillWithNoise(Surface& canvas) {
  unsigned state = 31;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      state = state * 1103515245u + 12345u;
      canvas.setPixel(x, y, (state >> 8) & 0xFFFFFF);
    }
}

// The reduced picture as the whole canvas's block means, made afresh.
Surface AllBlockMeans(const Surface& canvas, int factor) {
  Surface all(ReducedLength(canvas.width(), factor), ReducedLength(canvas.height(), factor));
  AverageBlocks(canvas, factor, canvas.bounds(), all);
  return all;
}

TEST_F(ViewTest, AZoomOutReducesWhatTheViewShowsAndTheRestWhenItIsShown) {
  newPicture(2180, 2180);  // the largest canvas, 2184 x 2184
  FillWithNoise(editor.canvas.image());
  SetZoom(editor, step({1, 2}), 0, 0);
  UpdateReducedPicture(editor, editor.canvas.takeDirty());
  const Reduction& reduced = editor.shell.view.reduced;
  ASSERT_EQ(reduced.factor, 2);
  // 1092 x 1092 reduced pixels, tiles of 64: the view (under 800 x 800) shows a part.
  EXPECT_GT(reduced.staleCount, 0);
  ReduceShown(editor, {0, 0, 300, 200});
  const int staleAfterView = reduced.staleCount;
  const Surface expected = AllBlockMeans(editor.canvas.image(), 2);
  for (int y : {0, 199})
    for (int x : {0, 150, 299}) EXPECT_EQ(reduced.pixels.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
  // Scrolled to the far corner, that part is reduced when it is painted.
  ReduceShown(editor, {1000, 1000, 92, 92});
  EXPECT_LT(reduced.staleCount, staleAfterView);
  EXPECT_EQ(reduced.pixels.pixel(1091, 1091), expected.pixel(1091, 1091));
  ReduceShown(editor, reduced.pixels.bounds());
  EXPECT_EQ(reduced.staleCount, 0);
  EXPECT_TRUE(reduced.pixels.samePixels(expected));
}

TEST_F(ViewTest, AFactorShownBeforeIsKeptAndCatchesUpWithWhatChangedMeanwhile) {
  newPicture(400, 300);
  FillWithNoise(editor.canvas.image());
  SetZoom(editor, step({1, 2}), 0, 0);
  UpdateReducedPicture(editor, editor.canvas.takeDirty());
  ReduceShown(editor, editor.shell.view.reduced.pixels.bounds());
  const Surface atHalf = editor.shell.view.reduced.pixels;  // shares the kept buffer's pixels
  SetZoom(editor, step({1, 4}), 0, 0);
  UpdateReducedPicture(editor, editor.canvas.takeDirty());
  // Drawn on at 25 %, far from where the view is: the kept half-size picture goes stale there.
  editor.canvas.image().fillRect({300, 200, 10, 10}, Black);
  UpdateReducedPicture(editor, {300, 200, 10, 10});
  SetZoom(editor, step({1, 2}), 0, 0);
  UpdateReducedPicture(editor, editor.canvas.takeDirty());
  const Reduction& reduced = editor.shell.view.reduced;
  EXPECT_EQ(reduced.factor, 2);
  EXPECT_EQ(reduced.staleCount, 1) << "only the tile the change met";
  ReduceShown(editor, reduced.pixels.bounds());
  EXPECT_TRUE(reduced.pixels.samePixels(AllBlockMeans(editor.canvas.image(), 2)));
  EXPECT_FALSE(reduced.pixels.samePixels(atHalf));
  // A picture of another size drops what was kept.
  newPicture(100, 100);
  UpdateReducedPicture(editor, editor.canvas.takeDirty());
  const ViewState& view = editor.shell.view;
  if (view.zoom().reduce > 1) {
    EXPECT_EQ(view.reduced.pixels.width(), ReducedLength(104, view.zoom().reduce));
  }
  for (const Reduction& kept : view.keptReductions) EXPECT_EQ(kept.pixels.width(), ReducedLength(104, kept.factor));
}

// Zooms, partial paints and edits in any order: whatever each factor's tiles
// went through, once shown they are the block means of the canvas as it is.
TEST_F(ViewTest, EveryFactorCatchesUpWithEditsMadeWhileOthersWereShown) {
  newPicture(900, 600);  // over 64 tiles across at 50 %, so runs of stale tiles meet fresh ones
  FillWithNoise(editor.canvas.image());
  const int steps[] = {step({1, 2}), step({1, 3}), step({1, 4}), step({1, 6}), step({1, 8}), ActualSizeStep};
  std::mt19937 random(29);
  auto upTo = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 60; ++round) {
    SetZoom(editor, steps[upTo(6)], 0, 0);
    UpdateReducedPicture(editor, editor.canvas.takeDirty());
    ReduceShown(editor, {upTo(500), upTo(300), 1 + upTo(400), 1 + upTo(300)});  // a part of the view painted
    const Rect edit{upTo(900), upTo(600), 1 + upTo(200), 1 + upTo(150)};
    editor.canvas.image().fillRect(edit, static_cast<ColourValue>(random() & 0xFFFFFF));
    UpdateReducedPicture(editor, edit);
  }
  for (int zoomStep : steps) {
    SetZoom(editor, zoomStep, 0, 0);
    UpdateReducedPicture(editor, editor.canvas.takeDirty());
    const Reduction& reduced = editor.shell.view.reduced;
    if (reduced.factor == 1) continue;
    ReduceShown(editor, reduced.pixels.bounds());
    EXPECT_EQ(reduced.staleCount, 0);
    EXPECT_TRUE(reduced.pixels.samePixels(AllBlockMeans(editor.canvas.image(), reduced.factor)))
        << "factor " << reduced.factor;
  }
}

TEST(AverageBlocksTest, ABlockAtTheEdgeAveragesOnlyItsOwnPixels) {
  Surface picture(5, 3, White);
  picture.fillRect({4, 0, 1, 3}, Black);  // the last column, alone in its block of 2 x 2
  Surface reduced(ReducedLength(5, 2), ReducedLength(3, 2), 0x123456);
  AverageBlocks(picture, 2, picture.bounds(), reduced);
  EXPECT_EQ(reduced.pixel(2, 0), Black);
  EXPECT_EQ(reduced.pixel(2, 1), Black);
  EXPECT_EQ(reduced.pixel(1, 1), White);
}

}  // namespace
}  // namespace ink
