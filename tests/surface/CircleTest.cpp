// SPDX-License-Identifier: GPL-3.0-or-later
// Circles, arcs, ellipses and the hatch fills of the picture box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/SurfaceCompare.h"
#include "surface/Gdi.h"
#include "surface/PictureBox.h"

namespace ink {
namespace {

constexpr ColourValue Red = 0x0000FF, Green = 0x00FF00;

TEST(Circle, RadiusFiveIsElevenAcrossWithAClosedOutline) {
  PictureBox box(40, 40);
  box.Circle(CircleWithColour, 20, 20, 5, Black);
  EXPECT_TRUE(SameSurface(SurfaceFromArt({
                              ".............",
                              "....#####....",
                              "...#.....#...",
                              "..#.......#..",
                              ".#.........#.",
                              ".#.........#.",
                              ".#.........#.",
                              ".#.........#.",
                              ".#.........#.",
                              "..#.......#..",
                              "...#.....#...",
                              "....#####....",
                              ".............",
                          }),
                          [&] {
                            Surface cut(13, 13);
                            BitBlt(cut, 0, 0, 13, 13, box.image(), 14, 14, SRCCOPY);
                            return cut;
                          }()))
      << "this is the classic midpoint circle of radius 5";
  EXPECT_EQ(box.CurrentX, 20);
  EXPECT_EQ(box.CurrentY, 20);
  EXPECT_EQ(box.dirty(), (Rect{15, 15, 11, 11}));
}

TEST(Circle, SizesFollowTheRadiusAndAspect) {
  struct Case {
    int flags;
    double radius, aspect;
    Rect bounds;  // centre (40, 30)
  };
  const Case cases[] = {
      {CircleWithColour, 0, 1, {40, 30, 1, 1}},       // radius 0: one dot
      {CircleWithColour, 10, 1, {30, 20, 21, 21}},    //
      {CircleEllipse, 10, 0.5, {30, 25, 21, 11}},     // aspect below 1: radius across
      {CircleEllipse, 10, 2, {35, 20, 11, 21}},       // aspect above 1: radius down
      {CircleEllipse, 8, 1, {32, 22, 17, 17}},        //
      {CircleEllipse, 6, INFINITY, {40, 24, 1, 13}},  // no width at all: a vertical stroke
      {CircleEllipse, 6, 0, {34, 30, 13, 1}},         // no height: a horizontal stroke
      {CircleEllipse, 0, NAN, {40, 30, 1, 1}},        // a zero-sized drag
      {CircleWithColour, 2.5, 1, {38, 28, 5, 5}},     //
  };
  for (const Case& c : cases) {
    PictureBox box(80, 60);
    box.Circle(c.flags, 40, 30, c.radius, Black, 0, 0, c.aspect);
    EXPECT_EQ(BoundsOf(box.image(), Black), c.bounds) << "radius " << c.radius << " aspect " << c.aspect;
  }
}

// The ellipse tool draws in the box it dragged: centre x0 + w/2, y0 + h/2,
// semi-axes w/2 and h/2. With an odd w or h that centre lies between two
// pixels, and the ellipse still reaches every side of its box, symmetrically.
TEST(Circle, EllipseInAnOddSizedBoxReachesEverySideOfIt) {
  struct Case {
    double x0, y0, w, h;
  };
  const Case cases[] = {
      {150, 100, 49, 39},  // the drag from (150, 100) to (200, 140)
      {20, 30, 49, 40},    // odd across only
      {20, 30, 50, 39},    // odd down only
      {10, 10, 3, 7},      // four pixels across
      {40, 20, 9, 9},      // an odd circle
      {30, 40, 40, 20},    // even: the centre is a pixel, as always
  };
  for (const Case& c : cases) {
    for (int fill : {FillTransparent, FillSolid}) {
      SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.x0 << "," << c.y0 << " fill " << fill);
      PictureBox box(260, 200);
      box.FillStyle = fill;
      box.FillColor = Green;
      box.Circle(CircleEllipse, c.x0 + c.w / 2, c.y0 + c.h / 2, std::max(c.w, c.h) / 2, Black, 0, 0, c.h / c.w);
      const Surface& s = box.image();
      EXPECT_EQ(BoundsOf(s, Black), (Rect{int(c.x0), int(c.y0), int(c.w) + 1, int(c.h) + 1}));
      const int right = int(c.x0 + c.w), bottom = int(c.y0 + c.h);
      for (int y = int(c.y0); y <= bottom; ++y)
        for (int x = int(c.x0); x <= right; ++x) {
          ASSERT_EQ(s.pixel(x, y), s.pixel(int(c.x0) + right - x, y)) << x << "," << y << " across";
          ASSERT_EQ(s.pixel(x, y), s.pixel(x, int(c.y0) + bottom - y)) << x << "," << y << " down";
        }
      if (fill == FillSolid && c.w > 2 && c.h > 2) {
        EXPECT_EQ(s.pixel(int(c.x0 + c.w / 2), int(c.y0 + c.h / 2)), Green);
      }
    }
  }
}

TEST(Circle, OutlineIsOneThinClosedRing) {
  for (double aspect : {1.0, 0.4, 2.5}) {
    PictureBox box(80, 80);
    box.Circle(CircleEllipse, 40, 40, 25, Black, 0, 0, aspect);
    // The inside is one 4-connected white area, apart from the outside.
    Surface& s = box.image();
    box.FillColor = Red;
    box.FillStyle = FillSolid;
    ExtFloodFill(box, 40, 40, White);
    EXPECT_EQ(s.pixel(0, 0), White) << aspect;  // nothing leaked out
    EXPECT_EQ(s.pixel(40, 40), Red) << aspect;
    // Each black pixel touches the inside: no doubled-up pixels.
    for (int y = 1; y < 79; ++y)
      for (int x = 1; x < 79; ++x) {
        if (s.pixel(x, y) != Black) continue;
        bool touchesInside = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) touchesInside |= s.pixel(x + dx, y + dy) == Red;
        EXPECT_TRUE(touchesInside) << aspect << " at " << x << "," << y;
      }
  }
}

TEST(Circle, InsideIsPaintedAsForOutlineBoxesButArcsStayHollow) {
  PictureBox box(60, 30);
  box.FillColor = Green;
  box.FillStyle = FillSolid;
  box.Circle(CircleWithColour, 12, 12, 8, Black);
  box.Circle(CircleArcFullTurn, 40, 12, 8, Black, 0);
  EXPECT_EQ(box.image().pixel(12, 12), Green);
  EXPECT_EQ(box.image().pixel(12, 4), Black);
  EXPECT_EQ(box.image().pixel(40, 12), White);
  // The full-turn arc is exactly the circle's outline.
  PictureBox plain(60, 30);
  plain.Circle(CircleWithColour, 40, 12, 8, Black);
  Surface left(28, 30), right(28, 30);
  BitBlt(left, 0, 0, 28, 30, box.image(), 28, 0, SRCCOPY);
  BitBlt(right, 0, 0, 28, 30, plain.image(), 28, 0, SRCCOPY);
  EXPECT_TRUE(SameSurface(right, left));
}

TEST(Circle, PartialArcRunsCounterClockwiseFromStartToEnd) {
  PictureBox box(40, 40);
  box.Circle(CircleColour | CircleStart | CircleEnd, 20, 20, 10, Black, 0, std::numbers::pi / 2);
  // Upper right quarter only: from the right (30, 20) round to the top (20, 10).
  EXPECT_EQ(box.image().pixel(30, 20), Black);
  EXPECT_EQ(box.image().pixel(20, 10), Black);
  EXPECT_EQ(box.image().pixel(10, 20), White);
  EXPECT_EQ(box.image().pixel(20, 30), White);
  EXPECT_EQ(BoundsOf(box.image(), Black), (Rect{20, 10, 11, 11}));
  // A negative end also draws the radius to it.
  PictureBox pie(40, 40);
  pie.Circle(CircleColour | CircleStart | CircleEnd, 20, 20, 10, Black, 0, -std::numbers::pi / 2);
  for (int y = 10; y <= 20; ++y) EXPECT_EQ(pie.image().pixel(20, y), Black) << y;
}

TEST(Circle, WideOutlineIsCentredOnTheRadius) {
  for (int width : {2, 3, 7}) {
    PictureBox box(80, 80);
    box.DrawWidth = width;
    box.Circle(CircleWithColour, 40, 40, 20, Black);
    // Along the horizontal through the centre the ring is `width` thick, around x = 60.
    int thick = 0;
    for (int x = 40; x < 80; ++x) thick += box.image().pixel(x, 40) == Black;
    EXPECT_EQ(thick, width);
    EXPECT_EQ(box.image().pixel(60 - (width - 1) / 2, 40), Black);
    EXPECT_EQ(box.image().pixel(40, 40), White);
  }
}

TEST(Circle, DashedOutlineHasGapsOnlyAtWidthOne) {
  PictureBox dashed(80, 80), solid(80, 80), wide(80, 80);
  dashed.DrawStyle = DrawDash;
  dashed.Circle(CircleWithColour, 40, 40, 30, Black);
  solid.Circle(CircleWithColour, 40, 40, 30, Black);
  int all = CountColour(solid.image(), Black), some = CountColour(dashed.image(), Black);
  EXPECT_GT(some, all * 6 / 10);
  EXPECT_LT(some, all * 9 / 10);
  wide.DrawStyle = DrawDash;
  wide.DrawWidth = 2;
  wide.Circle(CircleWithColour, 40, 40, 30, Black);
  for (int x = 10; x <= 11; ++x) EXPECT_EQ(wide.image().pixel(x, 40), Black);
}

TEST(Circle, ClipsAtEveryEdgeLikeABiggerSurfaceCutDown) {
  struct Shape {
    int flags, width, style, fill;
    double x, y, radius, start, end, aspect;
  };
  const Shape shapes[] = {
      {CircleWithColour, 1, DrawSolid, FillTransparent, 2, 3, 10, 0, 0, 1},
      {CircleEllipse, 3, DrawSolid, FillSolid, 20, 15, 12, 0, 0, 0.5},
      {CircleEllipse, 1, DrawDash, FillTransparent, 0, 8, 12, 0, 0, 1.7},
      {CircleWithColour, 1, DrawDashDotDot, FillTransparent, 11, 20, 14, 0, 0, 1},
      {CircleWithColour, 7, DrawSolid, FillDiagonalCross, 11, -4, 9, 0, 0, 1},
      {CircleColour | CircleStart | CircleEnd, 1, DrawDot, FillTransparent, 21, 8, 15, 1, 5, 1},
      {CircleArcFullTurn, 2, DrawSolid, FillSolid, -3, 16, 8, 0, 0, 1},
      // centres between pixels: the box of an odd-sized drag
      {CircleEllipse, 1, DrawSolid, FillSolid, 10.5, -2.5, 9.5, 0, 0, 7.5 / 9.5},
      {CircleEllipse, 1, DrawDashDot, FillTransparent, 19.5, 8, 6.5, 0, 0, 9 / 6.5},
      {CircleEllipse, 3, DrawSolid, FillHorizontal, 1.5, 14.5, 11.5, 0, 0, 1},
  };
  const int pad = 40;
  for (const Shape& sh : shapes) {
    PictureBox small(22, 17), big(22 + 2 * pad, 17 + 2 * pad);
    for (PictureBox* b : {&small, &big}) {
      b->DrawWidth = sh.width;
      b->DrawStyle = sh.style;
      b->FillStyle = sh.fill;
      b->FillColor = Green;
    }
    small.Circle(sh.flags, sh.x, sh.y, sh.radius, Black, sh.start, sh.end, sh.aspect);
    big.Circle(sh.flags, sh.x + pad, sh.y + pad, sh.radius, Black, sh.start, sh.end, sh.aspect);
    Surface cut(22, 17);
    BitBlt(cut, 0, 0, 22, 17, big.image(), pad, pad, SRCCOPY);
    EXPECT_TRUE(SameSurface(cut, small.image())) << "circle at " << sh.x << "," << sh.y;
  }
}

TEST(Hatch, EachFillStylePaintsItsLinesAtKnownPixels) {
  struct Case {
    int style;
    std::initializer_list<std::pair<int, int>> painted, untouched;
  };
  const Case cases[] = {
      {FillSolid, {{3, 3}, {9, 14}}, {}},
      {FillTransparent, {}, {{0, 0}, {8, 8}}},
      {FillHorizontal, {{3, 0}, {11, 8}}, {{3, 1}, {0, 4}}},
      {FillVertical, {{0, 5}, {8, 13}}, {{1, 5}, {4, 0}}},
      {FillUpDiagonal, {{7, 1}, {1, 7}, {8, 0}, {15, 9}}, {{1, 1}, {8, 1}}},
      {FillDownDiagonal, {{3, 3}, {11, 3}, {2, 10}}, {{3, 4}, {7, 1}}},
      {FillCross, {{0, 3}, {3, 0}, {8, 5}}, {{3, 3}, {7, 7}}},
      {FillDiagonalCross, {{2, 6}, {2, 2}, {9, 7}, {9, 9}}, {{2, 3}, {0, 4}}},
  };
  for (const Case& c : cases) {
    PictureBox box(16, 16);
    box.FillColor = Red;
    box.FillStyle = c.style;
    box.Line(22, -1, -1, 16, 16, Black);  // the outline lies outside; only the inside shows
    for (auto [x, y] : c.painted) EXPECT_EQ(box.image().pixel(x, y), Red) << c.style << " at " << x << "," << y;
    for (auto [x, y] : c.untouched) EXPECT_EQ(box.image().pixel(x, y), White) << c.style << " at " << x << "," << y;
    // The same hatch through a circle and through a flood fill, at the same pixels.
    PictureBox circle(16, 16), flood(16, 16);
    for (PictureBox* b : {&circle, &flood}) {
      b->FillColor = Red;
      b->FillStyle = c.style;
    }
    circle.Circle(CircleWithColour, 8, 8, 30, Black);
    ExtFloodFill(flood, 5, 5, White);
    EXPECT_TRUE(SameSurface(box.image(), circle.image())) << c.style;
    EXPECT_TRUE(SameSurface(box.image(), flood.image())) << c.style;
  }
}

}  // namespace
}  // namespace ink
