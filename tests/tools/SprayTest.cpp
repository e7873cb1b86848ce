// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "ToolFixture.h"
#include "tools/Smudge.h"
#include "tools/SprayCan.h"
#include "tools/Stipple.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

// Largest distance (and per-axis reach) of the painted pixels from (cx, cy).
struct Spread {
  // Straight-line distance, the measure for the spray's round reach; reachX and reachY serve the
  // stipple, whose limit holds for each axis.
  double farthest = 0;
  int reachX = 0, reachY = 0;
  int painted = 0;
};
// Any pixel that is not White counts as painted, so the canvas has to start out white. With
// nothing painted all values stay 0.
Spread Measure(const Surface& s, int cx, int cy) {
  Spread out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != White) {
        ++out.painted;
        out.farthest = std::max(out.farthest, std::hypot(x - cx, y - cy));
        out.reachX = std::max(out.reachX, std::abs(x - cx));
        out.reachY = std::max(out.reachY, std::abs(y - cy));
      }
  return out;
}

TEST(SprayTool, DotsFallWithinTheSliderWidthPlusSix) {
  for (int width : {1, 20}) {
    ToolHarness h;
    LineWidthChanged(h.editor, width);
    h.select(Tool::SprayCan);
    h.press(200, 200);
    // Many dabs at one spot, so that some dots come close to the limit and the lower bound below
    // has something to find.
    for (int i = 0; i < 200; ++i) h.move(200, 200);
    Spread s = Measure(h.canvas(), 200, 200);
    // Dot centres lie less than width + 6 away; rounding to a pixel and the
    // two-pixel pen reach a little further (half a diagonal plus a diagonal).
    EXPECT_LT(s.farthest, width + 6 + 2.2) << "width " << width;
    // For width 20 the farthest pixel must lie between 23 and 28.2, so a spray that ignores the
    // slider fails at one width or the other.
    EXPECT_GT(s.farthest, width + 3) << "width " << width;
    EXPECT_EQ(h.editor.canvas.DrawWidth, width);
  }
}

TEST(SprayTool, DrawsItsRandomNumbersInOrder) {
  ToolHarness h;
  FakePlatform otherPlatform;
  Editor twin(otherPlatform);  // the same never-seeded sequence
  LineWidthChanged(h.editor, 10);
  SprayDab(h.editor, 100, 100);
  for (int dot = 0; dot < 4; ++dot) {
    // The order of these draws is part of what is tested: x radius, y radius, then angle for each
    // dot. At width 10 the factor 15 plus 1 gives radii from 1 to just under 16.
    double rx = twin.NextRandom() * 15 + 1;
    double ry = twin.NextRandom() * 15 + 1;
    double a = twin.NextRandom() * 6.28 + 1;
    int px = static_cast<int>(std::lround(100 + std::cos(a) * rx));
    int py = static_cast<int>(std::lround(100 + std::sin(a) * ry));
    // A dot may fall a pixel to either side of the rounded centre, so one black pixel in the 3 by
    // 3 square is enough.
    bool near = false;
    for (int y = py - 1; y <= py + 1; ++y)
      for (int x = px - 1; x <= px + 1; ++x) near |= h.at(x, y) == Black;
    EXPECT_TRUE(near) << "dot " << dot << " near " << px << "," << py;
  }
  // The next numbers agree only if the dab drew exactly 4 * 3 = 12 of them, no more and no fewer.
  EXPECT_EQ(h.editor.NextRandom(), twin.NextRandom());
}

TEST(StippleTool, StrokesReachOneToSliderPlusTenEachWay) {
  for (int width : {1, 20}) {
    ToolHarness h;
    LineWidthChanged(h.editor, width);
    h.select(Tool::Stipple);
    h.press(200, 200);
    // The slider's width has to be back as soon as the press is handled, not just at the end of
    // the stroke.
    EXPECT_EQ(h.editor.canvas.DrawWidth, width);
    for (int i = 0; i < 300; ++i) h.move(200, 200);
    Spread s = Measure(h.canvas(), 200, 200);
    EXPECT_LE(s.reachX, width + 10) << "width " << width;
    EXPECT_LE(s.reachY, width + 10) << "width " << width;
    // For width 20 the longest reach must be 28 to 30 pixels, for width 1 it must be 9 to 11.
    EXPECT_GE(std::max(s.reachX, s.reachY), width + 8) << "width " << width;
    // Strokes are one pixel thin whatever the slider says.
    EXPECT_LT(s.painted, 300 * (width + 11));
    EXPECT_EQ(h.editor.canvas.DrawWidth, width);
  }
}

// Smudging carries colours from pixel to neighbour, so on a single colour it can change nothing.
// The press also takes no undo step.
TEST(SmudgeTool, FlatAreaStaysAsItWas) {
  ToolHarness h;
  LineWidthChanged(h.editor, 5);
  h.editor.canvas.image().fill(Red);
  Surface before = h.canvas();
  h.select(Tool::Smudge);
  h.markUndoSlots();
  h.press(50, 50);
  for (int x = 50; x < 80; ++x) h.move(x, 50);
  EXPECT_TRUE(SameSurface(before, h.canvas()));
  EXPECT_FALSE(h.snapshotTaken());
}

TEST(SmudgeTool, CarriesTheColourAlongAndNothingOutside) {
  ToolHarness h;
  h.editor.canvas.image().fill(Red);
  h.editor.canvas.image().setPixel(20, 20, Blue);
  // One dab spreads the centre's colour to the pixels left, right and below, while the diagonal
  // neighbour keeps its own.
  SmudgeDab(h.editor, 20, 20);
  EXPECT_EQ(h.at(19, 20), Blue);
  EXPECT_EQ(h.at(21, 20), Blue);
  EXPECT_EQ(h.at(20, 21), Blue);
  EXPECT_EQ(h.at(21, 21), Red);
  SmudgeDab(h.editor, 21, 20);  // the smudged pixel is carried on
  EXPECT_EQ(h.at(22, 20), Blue);
  Surface before = h.canvas();
  // One dab left of the canvas and one below its last row, 403: neither may change a pixel.
  SmudgeDab(h.editor, -1, 10);
  SmudgeDab(h.editor, 10, 404);
  EXPECT_TRUE(SameSurface(before, h.canvas()));
}

}  // namespace
}  // namespace ink
