// SPDX-License-Identifier: GPL-3.0-or-later
// Lines and boxes of the picture box: flags, widths, dash styles, clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "support/SurfaceCompare.h"
#include "surface/Gdi.h"
#include "surface/PictureBox.h"
#include "surface/Raster.h"

namespace ink {
namespace {

constexpr ColourValue Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;

// The pixels of one row as text: '#' where the colour is, '.' elsewhere.
std::string RowText(const Surface& s, int y, int x0, int x1, ColourValue c) {
  std::string out;
  for (int x = x0; x <= x1; ++x) out += s.pixel(x, y) == c ? '#' : '.';
  return out;
}

TEST(Line, EachFlagPaintsItsShapeInItsColour) {
  // ForeColor is red, the passed colour black; FillColor green, solid.
  struct Case {
    int flags;
    std::initializer_list<const char*> art;
  };
  const Case cases[] = {
      {4, {"........", ".rrrrr..", "........", "........", "........"}},
      {6, {"........", ".#####..", "........", "........", "........"}},
      {22, {"........", ".#####..", ".#ggg#..", ".#####..", "........"}},
      {36, {"........", ".rrrrr..", ".rrrrr..", ".rrrrr..", "........"}},
      {38, {"........", ".#####..", ".#####..", ".#####..", "........"}},
  };
  for (const Case& c : cases) {
    PictureBox box(8, 5);
    box.ForeColor = Red;
    box.FillColor = Green;
    box.FillStyle = FillSolid;
    if (c.flags == 4 || c.flags == 6)
      box.Line(c.flags, 1, 1, 5, 1, Black);
    else
      box.Line(c.flags, 1, 1, 5, 3, Black);
    EXPECT_TRUE(SameSurface(SurfaceFromArt(c.art), box.image())) << "flags " << c.flags;
    EXPECT_EQ(box.CurrentX, 5) << "flags " << c.flags;
    EXPECT_EQ(box.CurrentY, c.flags <= 6 ? 1 : 3) << "flags " << c.flags;
  }
}

TEST(Line, OutlineBoxLeavesItsInsideWhenTheFillIsTransparent) {
  PictureBox box(8, 5);
  box.Line(22, 1, 1, 5, 3, Black);
  EXPECT_TRUE(SameSurface(SurfaceFromArt({"........", ".#####..", ".#...#..", ".#####..", "........"}), box.image()));
}

TEST(Line, WithoutTheFirstPointStartsAtTheCurrentPoint) {
  PictureBox box(8, 3);
  box.CurrentX = 1;
  box.CurrentY = 1;
  box.Line(LineColour, 0, 0, 4, 1, Black);  // x1, y1 ignored
  box.LineTo(6, 1, Black);
  EXPECT_TRUE(SameSurface(SurfaceFromArt({"........", ".######.", "........"}), box.image()));
  EXPECT_EQ(box.CurrentX, 6);
}

TEST(Line, BoxesAreTheSameFromEveryCorner) {
  for (int flags : {22, 38}) {
    for (int width : {1, 3}) {
      PictureBox reference(20, 20);
      reference.DrawWidth = width;
      reference.Line(flags, 4, 5, 14, 12, Black);
      const double corners[][4] = {{14, 12, 4, 5}, {14, 5, 4, 12}, {4, 12, 14, 5}};
      for (auto& c : corners) {
        PictureBox box(20, 20);
        box.DrawWidth = width;
        box.Line(flags, c[0], c[1], c[2], c[3], Black);
        EXPECT_TRUE(SameSurface(reference.image(), box.image()))
            << "flags " << flags << " width " << width << " from " << c[0] << "," << c[1];
      }
    }
  }
}

TEST(Line, WideOutlineBoxHasSquareCornersCentredOnTheEdges) {
  PictureBox box(30, 30);
  box.DrawWidth = 5;
  box.Line(22, 10, 10, 20, 18, Black);
  EXPECT_EQ(BoundsOf(box.image(), Black), (Rect{8, 8, 15, 13}));
  EXPECT_EQ(box.image().pixel(8, 8), Black);  // square outer corner
  EXPECT_EQ(box.image().pixel(12, 12), Black);
  EXPECT_EQ(box.image().pixel(13, 13), White);  // the inside begins past the pen
  EXPECT_EQ(box.image().pixel(17, 15), White);
  EXPECT_EQ(box.image().pixel(18, 16), Black);
}

TEST(Line, WidthOneLinesAreThinConnectedAndTheSameBothWays) {
  struct Case {
    int x1, y1, x2, y2;
  };
  for (Case c : {Case{2, 3, 30, 11}, {5, 28, 9, 1}, {0, 0, 31, 31}, {3, 17, 27, 17}, {12, 2, 12, 29}, {30, 4, 1, 9}}) {
    PictureBox forward(32, 32), backward(32, 32);
    forward.Line(6, c.x1, c.y1, c.x2, c.y2, Black);
    backward.Line(6, c.x2, c.y2, c.x1, c.y1, Black);
    EXPECT_TRUE(SameSurface(forward.image(), backward.image())) << c.x1 << "," << c.y1;
    const Surface& s = forward.image();
    EXPECT_EQ(s.pixel(c.x1, c.y1), Black);
    EXPECT_EQ(s.pixel(c.x2, c.y2), Black);
    EXPECT_EQ(CountColour(s, Black), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    // One pixel per step along the longer direction, each touching the last.
    bool xMajor = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    int lastOther = -100;
    for (int m = std::min(xMajor ? c.x1 : c.y1, xMajor ? c.x2 : c.y2);
         m <= std::max(xMajor ? c.x1 : c.y1, xMajor ? c.x2 : c.y2); ++m) {
      int found = -1;
      for (int o = 0; o < 32; ++o)
        if ((xMajor ? s.pixel(m, o) : s.pixel(o, m)) == Black) found = o;
      ASSERT_GE(found, 0);
      if (lastOther != -100) {
        EXPECT_LE(std::abs(found - lastOther), 1);
      }
      lastOther = found;
    }
  }
}

TEST(Line, ADotOfWidthWIsADiscWAcross) {
  struct Case {
    int width;
    int pixels;
  };
  // Pixel counts of the discs: 2x2, 3x3, 12-pixel disc of 4, and so on.
  for (Case c : {Case{1, 1}, {2, 4}, {3, 9}, {4, 12}, {5, 21}, {7, 37}, {20, 316}}) {
    PictureBox box(40, 40);
    box.DrawWidth = c.width;
    box.PSet(20, 20, Black);
    Rect r = BoundsOf(box.image(), Black);
    EXPECT_EQ(r.w, c.width) << c.width;
    EXPECT_EQ(r.h, c.width) << c.width;
    EXPECT_EQ(r.x, 20 - c.width / 2) << c.width;
    EXPECT_EQ(CountColour(box.image(), Black), c.pixels) << c.width;
    EXPECT_EQ(box.dirty(), r) << c.width;
    // A line with equal ends is the same one dot.
    PictureBox line(40, 40);
    line.DrawWidth = c.width;
    line.Line(6, 20, 20, 20, 20, Black);
    EXPECT_TRUE(SameSurface(box.image(), line.image())) << c.width;
  }
}

TEST(Line, WideLinesHaveRoundEndsAndFullWidth) {
  for (int width : {2, 7, 20}) {
    PictureBox box(80, 60);
    box.DrawWidth = width;
    box.Line(6, 20, 30, 50, 30, Black);
    const int before = width / 2, after = (width - 1) / 2;
    const Surface& s = box.image();
    // Across the middle the line is exactly `width` thick.
    EXPECT_EQ(s.pixel(35, 30 - before), Black) << width;
    EXPECT_EQ(s.pixel(35, 30 + after), Black) << width;
    EXPECT_EQ(s.pixel(35, 30 - before - 1), White) << width;
    EXPECT_EQ(s.pixel(35, 30 + after + 1), White) << width;
    // The ends reach half the width beyond the end points and are round.
    EXPECT_EQ(BoundsOf(s, Black), (Rect{20 - before, 30 - before, 30 + width, width})) << width;
    if (width > 2) {
      EXPECT_EQ(s.pixel(20 - before, 30 - before), White) << width;
    }
    // Drawn backwards it is the same line.
    PictureBox back(80, 60);
    back.DrawWidth = width;
    back.Line(6, 50, 30, 20, 30, Black);
    EXPECT_TRUE(SameSurface(s, back.image())) << width;
  }
}

TEST(Line, WideDiagonalCoversEveryPixelNearTheSegment) {
  PictureBox box(60, 60);
  box.DrawWidth = 7;
  box.Line(6, 10, 12, 45, 40, Black);
  // Every pixel centre within 3.5 of the segment is painted, none beyond 3.6.
  const double ax = 10, ay = 12, bx = 45, by = 40;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      double dx = bx - ax, dy = by - ay;
      double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
      if (d <= 3.49) {
        EXPECT_EQ(box.image().pixel(x, y), Black) << x << "," << y;
      }
      if (d >= 3.51) {
        EXPECT_EQ(box.image().pixel(x, y), White) << x << "," << y;
      }
    }
}

TEST(Line, PolylineCornersArePaintedAtEveryWidth) {
  for (int width : {1, 2, 7}) {
    PictureBox box(60, 60);
    box.DrawWidth = width;
    box.Line(6, 10, 10, 40, 10, Black);
    box.LineTo(40, 40, Black);
    box.LineTo(10, 40, Black);
    for (auto [x, y] : {std::pair{10, 10}, {40, 10}, {40, 40}, {10, 40}})
      EXPECT_EQ(box.image().pixel(x, y), Black) << width << " at " << x << "," << y;
    EXPECT_EQ(box.CurrentX, 10);
    EXPECT_EQ(box.CurrentY, 40);
  }
}

TEST(Line, DrawStylesDashOnlyAtWidthOne) {
  struct Case {
    int style;
    const char* first30;
  };
  const Case cases[] = {
      {DrawSolid, "##############################"},      {DrawDash, "##################......######"},
      {DrawDot, "###...###...###...###...###..."},        {DrawDashDot, "#########......###......######"},
      {DrawDashDotDot, "#########...###...###...######"},
  };
  for (const Case& c : cases) {
    PictureBox box(40, 3);
    box.DrawStyle = c.style;
    box.Line(6, 0, 1, 39, 1, Black);
    EXPECT_EQ(RowText(box.image(), 1, 0, 29, Black), c.first30) << "style " << c.style;
    // The same line drawn the other way starts its pattern at its own start
    // (and paints its end point, at x 0, as every line does).
    PictureBox back(40, 3);
    back.DrawStyle = c.style;
    back.Line(6, 29, 1, 0, 1, Black);
    std::string reversed(c.first30);
    reversed = std::string(reversed.rbegin(), reversed.rend());
    reversed[0] = '#';
    EXPECT_EQ(RowText(back.image(), 1, 0, 29, Black), reversed) << "style " << c.style;
    // At width 2 every style is solid.
    PictureBox wide(40, 4);
    wide.DrawStyle = c.style;
    wide.DrawWidth = 2;
    wide.Line(6, 1, 2, 30, 2, Black);
    EXPECT_EQ(RowText(wide.image(), 2, 1, 30, Black), std::string(30, '#')) << "style " << c.style;
  }
}

TEST(Line, DashesRunOnAcrossTheSegmentsOfAStroke) {
  for (int style : {DrawDash, DrawDot, DrawDashDot, DrawDashDotDot}) {
    PictureBox whole(70, 3), pieces(70, 3);
    whole.DrawStyle = pieces.DrawStyle = style;
    whole.Line(6, 0, 1, 65, 1, Black);
    pieces.Line(6, 0, 1, 4, 1, Black);
    for (int x : {5, 6, 13, 20, 33, 34, 50, 65}) pieces.LineTo(x, 1, Black);
    EXPECT_TRUE(SameSurface(whole.image(), pieces.image())) << "style " << style;
  }
}

// End points are painted whatever the pattern says there; the pixels between
// keep the pattern. Lengths 1 to 48 meet every place of every pattern twice.
TEST(Line, DashedLinesPaintBothEnds) {
  for (int style : {DrawDash, DrawDot, DrawDashDot, DrawDashDotDot}) {
    const raster::DashPattern* dash = raster::DashFor(style);
    for (int length = 1; length <= 48; ++length) {
      for (bool backwards : {false, true}) {
        PictureBox box(60, 3);
        box.DrawStyle = style;
        const int from = backwards ? 5 + length : 5, to = backwards ? 5 : 5 + length;
        box.Line(6, from, 1, to, 1, Black);
        std::string want(60, '.');
        for (int step = 0; step <= length; ++step)
          if (step == length || dash->on(step))
            want[static_cast<std::size_t>(backwards ? from - step : from + step)] = '#';
        EXPECT_EQ(RowText(box.image(), 1, 0, 59, Black), want)
            << "style " << style << ", length " << length << (backwards ? ", backwards" : "");
      }
    }
  }
  // A dash-dot line 300 pixels long ends where its pattern has a gap.
  PictureBox long_(400, 100);
  long_.DrawStyle = DrawDashDot;
  long_.Line(6, 50, 80, 350, 80, Black);
  EXPECT_EQ(long_.image().pixel(350, 80), Black);
  EXPECT_EQ(long_.image().pixel(349, 80), White);
}

// Only the stroke's last end is painted outside the pattern: a segment that
// carries the dashes on gives its start back to the pattern.
TEST(Line, AStrokeOfDashedSegmentsPaintsOnlyItsLastEnd) {
  PictureBox whole(70, 3), pieces(70, 3);
  whole.DrawStyle = pieces.DrawStyle = DrawDashDot;
  pieces.image().setPixel(20, 1, Green);  // under a gap of the pattern: it stays as it was
  whole.image().setPixel(20, 1, Green);
  whole.Line(6, 0, 1, 61, 1, Black);
  pieces.Line(6, 0, 1, 11, 1, Black);
  EXPECT_EQ(pieces.image().pixel(11, 1), Black);  // the stroke so far ends here
  for (int x : {20, 30, 61}) pieces.LineTo(x, 1, Black);
  EXPECT_TRUE(SameSurface(whole.image(), pieces.image())) << RowText(pieces.image(), 1, 0, 69, Black);
  EXPECT_EQ(pieces.image().pixel(11, 1), White);
  EXPECT_EQ(pieces.image().pixel(20, 1), Green);
  EXPECT_EQ(pieces.image().pixel(61, 1), Black);
  // A dot drawn where the stroke ended stays: it is not an end the next segment takes back.
  PictureBox dotted(70, 3);
  dotted.DrawStyle = DrawDashDot;
  dotted.Line(6, 0, 1, 11, 1, Black);
  dotted.Line(6, 11, 1, 11, 1, Black);
  dotted.LineTo(30, 1, Black);
  EXPECT_EQ(dotted.image().pixel(11, 1), Black);
}

TEST(Line, DashedBoxKeepsItsCorners) {
  PictureBox box(40, 40);
  box.DrawStyle = DrawDot;
  box.Line(22, 5, 5, 31, 25, Black);
  for (auto [x, y] : {std::pair{5, 5}, {31, 5}, {31, 25}, {5, 25}}) EXPECT_EQ(box.image().pixel(x, y), Black);
  EXPECT_EQ(RowText(box.image(), 5, 5, 16, Black), "###...###...");
  EXPECT_EQ(box.image().pixel(18, 15), White);
  EXPECT_LT(CountColour(box.image(), Black), 2 * (26 + 20));
}

TEST(Line, ZeroLengthLinesPaintOneDot) {
  for (int style : {DrawSolid, DrawDash, DrawDot}) {
    PictureBox box(10, 10);
    box.DrawStyle = style;
    box.Line(6, 4, 4, 6, 4, Black);  // leaves a dash run ending at (6, 4)
    box.Line(6, 2, 7, 2, 7, Black);
    box.Line(6, 6, 4, 6, 4, Black);  // even where a run ended
    EXPECT_EQ(box.image().pixel(2, 7), Black) << style;
    EXPECT_EQ(box.image().pixel(6, 4), Black) << style;
  }
}

TEST(Line, FractionalCoordinatesRoundHalvesToEven) {
  PictureBox box(10, 10);
  box.Line(38, 1.5, 2.5, 3.5, 4.4, Black);  // corners (2, 2) and (4, 4)
  EXPECT_EQ(BoundsOf(box.image(), Black), (Rect{2, 2, 3, 3}));
  box.PSet(6.5, 8.5, Red);  // (6, 8)
  EXPECT_EQ(box.image().pixel(6, 8), Red);
  EXPECT_EQ(box.Point(6.5, 8.5), Red);
  EXPECT_EQ(box.CurrentX, 6.5);
}

// Drawing that crosses an edge must leave exactly what the same drawing leaves
// on a larger surface, cut down.
TEST(Line, ClipsAtEveryEdgeLikeABiggerSurfaceCutDown) {
  struct Shape {
    const char* name;
    int flags;
    int width;
    int style;
    double x1, y1, x2, y2;
  };
  const Shape shapes[] = {
      {"thin line", 6, 1, DrawSolid, -7, 3, 25, 18},  {"thin line", 6, 1, DrawSolid, 10, -9, 4, 30},
      {"dashed", 6, 1, DrawDashDot, -30, -4, 41, 19}, {"wide", 6, 7, DrawSolid, -2, 5, 30, 1},
      {"wide", 6, 20, DrawSolid, 12, 25, 19, -3},     {"even", 6, 2, DrawSolid, 21, 0, 21, 16},
      {"box", 22, 5, DrawSolid, -3, -3, 23, 18},      {"box", 22, 1, DrawDash, -5, 2, 12, 30},
      {"filled", 38, 1, DrawSolid, 15, -6, 40, 9},    {"dot", 6, 9, DrawSolid, 0, 16, 0, 16},
  };
  const int pad = 40;  // a whole number of hatch cells, so the hatch lines up too
  for (const Shape& sh : shapes) {
    PictureBox small(22, 17), big(22 + 2 * pad, 17 + 2 * pad);
    for (PictureBox* b : {&small, &big}) {
      b->DrawWidth = sh.width;
      b->DrawStyle = sh.style;
      b->FillStyle = FillCross;
      b->FillColor = Green;
    }
    small.Line(sh.flags, sh.x1, sh.y1, sh.x2, sh.y2, Black);
    big.Line(sh.flags, sh.x1 + pad, sh.y1 + pad, sh.x2 + pad, sh.y2 + pad, Black);
    Surface cut(22, 17);
    BitBlt(cut, 0, 0, 22, 17, big.image(), pad, pad, SRCCOPY);
    EXPECT_TRUE(SameSurface(cut, small.image())) << sh.name << " " << sh.x1 << "," << sh.y1;
    EXPECT_EQ(small.dirty(), small.dirty().intersected(small.image().bounds())) << sh.name;
  }
}

TEST(Line, FarAwayEndsAreCutWithoutHangingOrWrapping) {
  PictureBox box(50, 20);
  box.Line(6, -1e12, 5, 1e12, 5, Black);
  EXPECT_EQ(RowText(box.image(), 5, 0, 49, Black), std::string(50, '#'));
  box.DrawWidth = 3;
  box.Line(6, 25, -1e15, 25, 1e15, Red);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(box.image().pixel(25, y), Red);
  box.Line(38, -1e18, -1e18, 1e18, 1e18, Blue);
  EXPECT_EQ(CountColour(box.image(), Blue), 50 * 20);
  box.Line(6, 1e9, 1e9, 2e9, 2e9, Black);  // entirely off: nothing
  EXPECT_EQ(CountColour(box.image(), Blue), 50 * 20);
}

TEST(Line, ReportsTheChangedRectangle) {
  PictureBox box(50, 50);
  box.takeDirty();
  box.DrawWidth = 5;
  box.Line(6, 10, 10, 30, 20, Black);
  EXPECT_EQ(box.takeDirty(), BoundsOf(box.image(), Black));
  box.Line(38, 40, 40, 60, 60, Red);
  EXPECT_EQ(box.takeDirty(), (Rect{40, 40, 10, 10}));
}

// A stroke's segments share their ends: each reports only the pixels it
// changed, so the next segment's rectangle leaves out the end the last one
// drew, and a line over pixels of its own colour reports nothing.
TEST(Line, LeavesOutOfTheChangedRectangleWhatAlreadyHadItsColour) {
  struct Case {
    int width;
    Rect next;  // the second segment's rectangle, after (10,20)-(20,20)
  };
  for (Case c : {Case{1, {21, 20, 10, 1}}, Case{3, {22, 19, 10, 3}}, Case{6, {22, 17, 11, 6}}}) {
    PictureBox box(50, 50);
    box.DrawWidth = c.width;
    box.Line(6, 10, 20, 20, 20, Black);
    box.takeDirty();
    const Surface before = box.image();
    box.Line(6, 20, 20, 30, 20, Black);
    const Rect next = box.takeDirty();
    EXPECT_EQ(next, c.next) << c.width;
    // Every pixel that changed lies inside it.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) {
        if (box.image().pixel(x, y) == before.pixel(x, y)) continue;
        EXPECT_FALSE(next.intersected({x, y, 1, 1}).empty()) << c.width << " at " << x << "," << y;
      }
    box.Line(6, 12, 20, 28, 20, Black);
    EXPECT_TRUE(box.takeDirty().empty()) << c.width << ": drawn again, nothing changes";
  }
}

}  // namespace
}  // namespace ink
