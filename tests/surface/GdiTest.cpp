// SPDX-License-Identifier: GPL-3.0-or-later
// The gdi-style calls on surfaces: pixels, block copies, stretching, flood fill.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/SurfaceCompare.h"
#include "surface/Gdi.h"
#include "surface/PictureBox.h"

namespace ink {
namespace {

// Checks the gdi-style calls by comparing surfaces pixel by pixel with results worked out
// independently: a formula, a small piece of art, a second surface or a simple reference fill. The
// copy tests mostly read from a numbered pattern, so a pixel taken from the wrong place has the
// wrong colour. The flood fill tests go through a picture box, which supplies the fill colour and
// style and collects the changed rectangle. Each test builds its own surfaces, so none depends on
// another having run.
constexpr ColourValue Red = 0x0000FF;

// A surface whose every pixel has its own colour, so any misplaced copy shows.
Surface Numbered(int w, int h) {
  // Red depends on the column alone and green on the row alone, which makes each colour unique
  // while no channel passes 255. That holds up to 37 columns and 24 rows; the tests here stay
  // within 12 by 10.
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, Rgb(x * 7 + 1, y * 11 + 2, (x + y) * 3));
  return s;
}

TEST(Gdi, GetPixelAndSetPixelVStayInside) {
  Surface s(4, 3);
  SetPixelV(s, 2, 1, 0x123456);
  EXPECT_EQ(GetPixel(s, 2, 1), 0x123456);
  // Each point is one step outside a different edge of the 4 by 3 surface.
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}}) {
    SetPixelV(s, x, y, Black);  // ignored
    EXPECT_EQ(GetPixel(s, x, y), NoColour);
  }
  // Pixels lie row by row, so (2, 1) is at index 1 * 4 + 2 = 6.
  EXPECT_EQ(s.data()[1 * 4 + 2], 0xFF123456u);  // stored with its padding byte set
}

TEST(BitBlt, CopiesARectangle) {
  Surface src = Numbered(10, 8), dst(12, 12);
  Rect changed = BitBlt(dst, 3, 4, 5, 3, src, 2, 1, SRCCOPY);
  EXPECT_EQ(changed, (Rect{3, 4, 5, 3}));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // The block goes from (2, 1) to (3, 4), so a painted pixel finds its source one column left
      // and three rows up. Around the block the surface must stay white.
      bool inside = x >= 3 && x < 8 && y >= 4 && y < 7;
      EXPECT_EQ(dst.pixel(x, y), inside ? src.pixel(x - 1, y - 3) : White) << x << "," << y;
    }
}

TEST(BitBlt, XorWithSilverFlipsTheTopTwoBitsOfEachChannel) {
  Surface src = Numbered(6, 5), dst(6, 5, Silver);
  BitBlt(dst, 0, 0, 6, 5, src, 0, 0, SRCINVERT);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      ColourValue v = src.pixel(x, y);
      EXPECT_EQ(dst.pixel(x, y), Rgb(RedOf(v) ^ 192, GreenOf(v) ^ 192, BlueOf(v) ^ 192));
      // A plain XOR of two whole words would cancel the padding bytes, 0xFF ^ 0xFF = 0, so the
      // copy has to set the byte again.
      EXPECT_EQ(dst.data()[y * 6 + x] >> 24, 0xFFu);
    }
  BitBlt(dst, 0, 0, 6, 5, src, 0, 0, SRCINVERT);  // twice gives silver back
  EXPECT_TRUE(SameSurface(Surface(6, 5, Silver), dst));
}

TEST(BitBlt, ClipsAtEveryEdgeOfBothSurfaces) {
  struct Case {
    int x, y, w, h, sx, sy;
  };
  // The cases cut the block at each side of the target and run it off the source. With x = -3 and
  // w = 6, target columns 0 to 2 take source columns 3 to 5; with sx = -4, target columns 4 to 9
  // take source columns 0 to 5. A block wholly outside or with a negative width copies nothing.
  const Case cases[] = {
      {-3, 2, 6, 4, 0, 0},    {5, -2, 9, 5, 1, 1}, {2, 6, 4, 9, 0, 0},       {7, 1, 8, 3, 0, 2},
      {0, 0, 20, 20, -4, -2}, {1, 1, 5, 5, 7, 5},  {-100, -100, 3, 3, 0, 0}, {2, 2, 2000000000, 2000000000, 0, 0},
      {0, 0, -3, 4, 0, 0}};
  const Surface src = Numbered(9, 7);
  for (const Case& c : cases) {
    Surface dst(10, 8);
    BitBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, SRCCOPY);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        // The expected result is found per target pixel by mapping it back to the source, in 64
        // bits so that sums with the huge sizes cannot overflow.
        long long u = static_cast<long long>(x) - c.x + c.sx, v = static_cast<long long>(y) - c.y + c.sy;
        bool copied = x >= c.x && y >= c.y && x - static_cast<long long>(c.x) < c.w &&
                      y - static_cast<long long>(c.y) < c.h && u >= 0 && v >= 0 && u < 9 && v < 7;
        ColourValue want = copied ? src.pixel(static_cast<int>(u), static_cast<int>(v)) : White;
        ASSERT_EQ(dst.pixel(x, y), want) << "case " << c.x << "," << c.y << " at " << x << "," << y;
      }
  }
}

TEST(BitBlt, OverlappingCopyOnOneSurfaceActsThroughATemporary) {
  struct Case {
    int x, y, sx, sy;
  };
  // The offsets move the block right, left, down, up and both ways at once, so no single scan
  // order suits them all. In the case (3, 0) from (0, 0), a plain left-to-right copy would
  // overwrite column 3 before column 6 had read it.
  for (Case c : {Case{2, 1, 0, 0}, {0, 0, 2, 1}, {3, 0, 0, 0}, {0, 0, 0, 3}, {1, 2, 2, 1}, {2, 1, 1, 2}}) {
    Surface s = Numbered(12, 10);
    Surface expected = s;
    // Built afresh rather than copied, so the reference blit reads from pixels that the target
    // does not share and involves no overlap.
    const Surface before = Numbered(12, 10);
    BitBlt(expected, c.x, c.y, 8, 7, before, c.sx, c.sy, SRCCOPY);
    BitBlt(s, c.x, c.y, 8, 7, s, c.sx, c.sy, SRCCOPY);
    EXPECT_TRUE(SameSurface(expected, s)) << c.x << "," << c.y << " from " << c.sx << "," << c.sy;
    // XOR through the same overlap.
    Surface x = Numbered(12, 10), xe = Numbered(12, 10);
    BitBlt(xe, c.x, c.y, 8, 7, before, c.sx, c.sy, SRCINVERT);
    BitBlt(x, c.x, c.y, 8, 7, x, c.sx, c.sy, SRCINVERT);
    EXPECT_TRUE(SameSurface(xe, x)) << "xor " << c.x << "," << c.y;
  }
}

TEST(BitBlt, CopyLeavesASharedSnapshotAlone) {
  Surface canvas = Numbered(6, 6);
  Surface snapshot = canvas;  // shares pixels until written
  // Source and target still share their pixels when this call starts, so the target must get its
  // own before the first write, or the snapshot would change too.
  BitBlt(canvas, 0, 0, 3, 3, snapshot, 3, 3, SRCCOPY);
  EXPECT_TRUE(SameSurface(Numbered(6, 6), snapshot));
  EXPECT_EQ(canvas.pixel(0, 0), snapshot.pixel(3, 3));
}

TEST(StretchBlt, MirrorsEitherWayOrBoth) {
  const int W = 7, H = 5;
  const Surface src = Numbered(W, H);
  struct Case {
    int x, y, w, h;
    bool flipX, flipY;
  };
  // A negative size starts at the far edge and runs back: with x = 7 and w = -7, source column 0
  // lands in column 6. The rectangle returned is still given with a positive size.
  for (Case c : {Case{W, 0, -W, H, true, false},
                 {0, H, W, -H, false, true},
                 {W, H, -W, -H, true, true},
                 {0, 0, W, H, false, false}}) {
    Surface dst(W, H);
    Rect changed = StretchBlt(dst, c.x, c.y, c.w, c.h, src, 0, 0, W, H, SRCCOPY);
    EXPECT_EQ(changed, (Rect{0, 0, W, H}));
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        ASSERT_EQ(dst.pixel(c.flipX ? W - 1 - x : x, c.flipY ? H - 1 - y : y), src.pixel(x, y))
            << c.w << "x" << c.h << " at " << x << "," << y;
  }
}

TEST(StretchBlt, ScalesByNearestNeighbour) {
  const Surface src = Numbered(3, 2);
  Surface big(6, 6);
  StretchBlt(big, 0, 0, 6, 6, src, 0, 0, 3, 2, SRCCOPY);
  // Each source pixel becomes a block two wide and three high, hence x / 2 and y / 3.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.pixel(x, y), src.pixel(x / 2, y / 3)) << x << "," << y;
  Surface small(3, 1);
  StretchBlt(small, 0, 0, 3, 1, big, 0, 0, 6, 6, SRCCOPY);
  // All six rows shrink into one, and the row picked must come from the lower half, rows 3 to 5,
  // which hold source row 1. Taking the top row would give source row 0.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(small.pixel(x, 0), src.pixel(x, 1));
  // Onto itself, mirrored: as if through a temporary.
  Surface self = Numbered(8, 4);
  StretchBlt(self, 8, 0, -8, 4, self, 0, 0, 8, 4, SRCCOPY);
  const Surface original = Numbered(8, 4);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(self.pixel(7 - x, 2), original.pixel(x, 2));
  // Clipped at the destination's edges.
  Surface clipped(4, 4);
  EXPECT_EQ(StretchBlt(clipped, -2, 2, 6, 6, src, 0, 0, 3, 2, SRCCOPY), (Rect{0, 2, 4, 2}));
  // Clipping must not shift the picture: target column 0 is column 2 of the stretched image, and 2
  // / 2 gives source column 1.
  EXPECT_EQ(clipped.pixel(0, 2), src.pixel(1, 0));
}

TEST(ExtFloodFill, FillsAroundAHoleAndStopsAtOtherColours) {
  PictureBox box;
  box.setPicture(SurfaceFromArt({
      "##########",
      "#........#",
      "#..####..#",
      "#..#..#..#",
      "#..####..#",
      "#........#",
      "##########",
  }));
  box.FillColor = Red;
  box.FillStyle = FillSolid;
  // Empties the collected rectangle, so that the later check of box.dirty() sees the fill alone.
  box.takeDirty();
  Rect changed = ExtFloodFill(box, 1, 1, White, FLOODFILLSURFACE);
  EXPECT_TRUE(SameSurface(SurfaceFromArt({
                              "##########",
                              "#rrrrrrrr#",
                              "#rr####rr#",
                              "#rr#..#rr#",
                              "#rr####rr#",
                              "#rrrrrrrr#",
                              "##########",
                          }),
                          box.image()));
  EXPECT_EQ(changed, (Rect{1, 1, 8, 5}));
  EXPECT_EQ(box.dirty(), changed);
}

TEST(ExtFloodFill, OnlyHorizontalAndVerticalNeighboursJoin) {
  PictureBox box;
  box.setPicture(SurfaceFromArt({
      "..#",
      ".#.",
      "#..",
  }));
  box.FillColor = Red;
  box.FillStyle = FillSolid;
  // (2, 1) touches the filled (1, 0) only at a corner, so it and the two pixels below stay white.
  ExtFloodFill(box, 0, 0, White);
  EXPECT_TRUE(SameSurface(SurfaceFromArt({"rr#", "r#.", "#.."}), box.image()));
}

// Mazes of walls and gaps of every length against a plain one-pixel-at-a-time
// fill: runs start and end at every place within the four-pixel steps.
TEST(ExtFloodFill, MazesFillExactlyTheJoinedArea) {
  std::uint32_t seed = 12345;
  // A fixed seed makes every run draw the same mazes, so a failing round can be repeated. The
  // shift drops the low bits, which repeat after short periods in a generator of this kind.
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int round = 0; round < 60; ++round) {
    // Wide and sparse ones too, for the long runs the scans take many pixels at a time.
    const int w = 1 + static_cast<int>(next() % 200), h = 1 + static_cast<int>(next() % 40);
    const unsigned walls = 1 + next() % 60;  // percent
    Surface maze(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) maze.setPixel(x, y, next() % 100 < walls ? Black : White);
    const int sx = static_cast<int>(next() % w), sy = static_cast<int>(next() % h);
    Surface expected = maze;
    // A start on a wall leaves the expected picture as the maze itself, since the fill looks for
    // white.
    if (maze.pixel(sx, sy) == White) {
      std::vector<std::pair<int, int>> open = {{sx, sy}};
      // Pixels are coloured when pushed, not when popped, so each enters the list at most once.
      expected.setPixel(sx, sy, Red);
      while (!open.empty()) {
        auto [x, y] = open.back();
        open.pop_back();
        for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && expected.pixel(nx, ny) == White) {
            expected.setPixel(nx, ny, Red);
            open.push_back({nx, ny});
          }
      }
    }
    PictureBox box;
    box.setPicture(maze);
    box.FillColor = Red;
    box.FillStyle = FillSolid;
    ExtFloodFill(box, sx, sy, White, FLOODFILLSURFACE);
    ASSERT_TRUE(SameSurface(expected, box.image())) << "round " << round << ": " << w << "x" << h;
  }
}

TEST(ExtFloodFill, NothingHappensFromOutsideOrOnAnotherColourOrWithNoFill) {
  PictureBox box(8, 8);
  box.FillColor = Red;
  box.FillStyle = FillSolid;
  for (auto [x, y] : {std::pair{-1, 0}, {8, 3}, {3, -1}, {3, 8}, {-100000, 100000}})
    EXPECT_EQ(ExtFloodFill(box, x, y, White), Rect{}) << x << "," << y;
  EXPECT_EQ(ExtFloodFill(box, 2, 2, Black), Rect{});  // (2, 2) is not black
  box.FillStyle = FillTransparent;
  EXPECT_EQ(ExtFloodFill(box, 2, 2, White), Rect{});
  box.FillStyle = FillSolid;
  // A fill that knew its finished pixels only by their changed colour would go round forever here.
  box.FillColor = White;  // the same colour: nothing to change, and it ends
  ExtFloodFill(box, 2, 2, White);
  EXPECT_TRUE(SameSurface(Surface(8, 8), box.image()));
}

TEST(ExtFloodFill, AFillThatCannotStartLeavesASharedSnapshotShared) {
  PictureBox box(8, 8);
  box.FillColor = Red;
  box.FillStyle = FillSolid;
  Surface snapshot = box.image();
  ExtFloodFill(box, 3, 3, Black);
  // The start pixel has to be tested before anything is written, because the first write would
  // separate the two surfaces.
  EXPECT_TRUE(snapshot.sharesPixelsWith(box.image()));
  ExtFloodFill(box, 3, 3, White);
  EXPECT_FALSE(snapshot.sharesPixelsWith(box.image()));
  EXPECT_EQ(snapshot.pixel(3, 3), White);
  EXPECT_EQ(box.image().pixel(3, 3), Red);
}

TEST(ExtFloodFill, HatchPaintsOnlyItsLinesEvenInTheAreasOwnColour) {
  // The fill must pass through the gaps between hatch lines without painting them, so colour
  // cannot tell it where it has been. White on white makes even the painted lines look unvisited.
  for (ColourValue fill : {Red, White}) {
    PictureBox box(20, 12);
    box.Line(22, 0, 0, 19, 11, Black);
    box.FillColor = fill;
    box.FillStyle = FillCross;
    ExtFloodFill(box, 4, 5, White);
    for (int y = 1; y < 11; ++y)
      for (int x = 1; x < 19; ++x) {
        bool line = x % 8 == 0 || y % 8 == 0;
        EXPECT_EQ(box.image().pixel(x, y), line ? fill : White) << x << "," << y;
      }
    EXPECT_EQ(box.image().pixel(0, 0), Black);
  }
}

TEST(ExtFloodFill, BorderModeFillsUpToTheGivenColour) {
  PictureBox box;
  box.setPicture(SurfaceFromArt({
      "#####",
      "#.g.#",
      "#.b.#",
      "#####",
  }));
  box.FillColor = Red;
  box.FillStyle = FillSolid;
  // In border mode the white, green and blue pixels are all filled, as only black stops it.
  ExtFloodFill(box, 1, 1, Black, FLOODFILLBORDER);
  EXPECT_TRUE(SameSurface(SurfaceFromArt({"#####", "#rrr#", "#rrr#", "#####"}), box.image()));
}

TEST(ExtFloodFill, FillsAWholeLargeCanvasWithoutRecursing) {
  PictureBox box(2184, 2184);
  box.FillColor = Red;
  box.FillStyle = FillSolid;
  // This area has 2184 * 2184 = 4769856 pixels, far too many for one nested call per pixel.
  Rect changed = ExtFloodFill(box, 1000, 1500, White);
  EXPECT_EQ(changed, (Rect{0, 0, 2184, 2184}));
  for (auto [x, y] : {std::pair{0, 0}, {2183, 0}, {0, 2183}, {2183, 2183}, {1092, 1092}})
    EXPECT_EQ(box.image().pixel(x, y), Red);
  // A maze of one-pixel corridors, the worst case for a recursive fill.
  PictureBox maze(2184, 2184);
  // The walls stand in the odd columns and leave one open pixel each, at the top for x = 1, at the
  // bottom for x = 3 and so on in turn. The fill must therefore run the full height of each
  // corridor to reach the next.
  for (int x = 1; x < 2184; x += 2) maze.Line(6, x, (x / 2) % 2 ? 0 : 1, x, (x / 2) % 2 ? 2182 : 2183, Black);
  maze.FillColor = Red;
  maze.FillStyle = FillDiagonalCross;
  // Column 2183 is open only at (2183, 2183), which lies on a hatch line, so the full width is
  // reported only if the fill gets to the very end.
  EXPECT_EQ(ExtFloodFill(maze, 0, 0, White), (Rect{0, 0, 2184, 2184}));
  EXPECT_EQ(maze.image().pixel(2182, 2182), Red);  // on a hatch line at the far end
  EXPECT_EQ(maze.image().pixel(2182, 2181), White);
}

}  // namespace
}  // namespace ink
