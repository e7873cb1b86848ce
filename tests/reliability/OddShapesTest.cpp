// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of odd shapes, a pixel high and millions wide or the other way
// round: the operations that once worked over a square of the longer side,
// or a table of it, now work over the picture's area and give the same
// pixels as the plain definitions. (A return to the square would make the
// strips below run for hours: the test would time out.)
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../effects/EffectTestSupport.h"
#include "effects/Rotate.h"
#include "effects/Wave.h"
#include "filters/NeighbourhoodFilters.h"
#include "surface/Numbers.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

// The rotation as written, pair by pair, four copies each; only the pairs
// for which `needed` holds (the plain loop over every pair is the default).
template <class Needed>
Surface PlainRotation(const Surface& canvas, Needed needed) {
  Surface out(canvas.width(), canvas.height(), Silver);
  const int cx = canvas.width() / 2, cy = canvas.height() / 2, n = std::max(cx, cy) - 1;
  auto copy = [&](int fx, int fy, int tx, int ty) {
    const ColourValue c = canvas.pixel(fx, fy);
    if (c != NoColour) out.setPixel(tx, ty, c);
  };
  for (int px = 0; px <= n; ++px)
    for (int py = 0; py <= n; ++py) {
      if (!needed(px, py)) continue;
      const RotationOffset o = ExactRotationOffset(px, py, RotateAngle);
      copy(cx + o.sx, cy + o.sy, cx + px, cy + py);
      copy(cx - o.sx, cy - o.sy, cx - px, cy - py);
      copy(cx + o.sy, cy - o.sx, cx + py, cy - px);
      copy(cx - o.sy, cy + o.sx, cx - py, cy + px);
    }
  return out;
}
Surface PlainRotation(const Surface& canvas) {
  return PlainRotation(canvas, [](int, int) { return true; });
}

TEST(OddShapes, ThinStripsTurnAsThePlainRotationTurnsThem) {
  for (auto [w, h] : {std::pair{1, 3000}, {3000, 1}, {3, 2001}, {2001, 3}, {2, 2}, {1, 1}, {5, 1}, {40, 1200}}) {
    const Surface canvas = Numbered(w, h);
    Surface turned;
    NoProgress none;
    RotatePicture(canvas, turned, RotateAngle, none);
    EXPECT_TRUE(SameSurface(PlainRotation(canvas), turned)) << w << " x " << h;
  }
}

// A picture 3 pixels wide and 200,000 high turns columns of pairs whose rows
// lie far beyond the table of reciprocals the fast offsets keep: those are
// divided out, and exact.
TEST(OddShapes, OffsetsFarDownALongColumnAreExact) {
  RotationOffsetTable table(RotateAngle, 100000);
  std::vector<int> sx(200), sy(200);
  for (int px : {1, 2, 3, 1000, 99999}) {
    for (int from : {65440, 99900}) {
      table.offsets(px, from, from + 199, sx.data(), sy.data());
      for (int i = 0; i < 200; ++i)
        ASSERT_EQ((RotationOffset{sx[i], sy[i]}), ExactRotationOffset(px, from + i, RotateAngle))
            << px << ", " << from + i;
    }
  }
}

// Four million pixels in a column: the pairs off the axes write outside a
// picture one pixel wide, so the plain rotation of the axes alone is the
// whole rotation.
TEST(OddShapes, AStripOfFourMillionPixelsTurns) {
  for (auto [w, h] : {std::pair{1, 4000000}, {4000000, 1}}) {
    const Surface canvas = Numbered(w, h);
    Surface turned;
    ProgressLog progress;
    RotatePicture(canvas, turned, RotateAngle, progress);
    // The plain loop over the axes: the rest of the square is never needed here.
    Surface expected(w, h, Silver);
    const int cx = w / 2, cy = h / 2, n = std::max(cx, cy) - 1;
    auto copy = [&](int fx, int fy, int tx, int ty) {
      const ColourValue c = canvas.pixel(fx, fy);
      if (c != NoColour) expected.setPixel(tx, ty, c);
    };
    auto axisPair = [&](int px, int py) {
      const RotationOffset o = ExactRotationOffset(px, py, RotateAngle);
      copy(cx + o.sx, cy + o.sy, cx + px, cy + py);
      copy(cx - o.sx, cy - o.sy, cx - px, cy - py);
      copy(cx + o.sy, cy - o.sx, cx + py, cy - px);
      copy(cx - o.sy, cy + o.sx, cx - py, cy + px);
    };
    for (int py = 0; py <= n; ++py) axisPair(0, py);
    for (int px = 1; px <= n; ++px) axisPair(px, 0);
    EXPECT_TRUE(SameSurface(expected, turned)) << w << " x " << h;
    EXPECT_EQ(progress.values.back(), 100);
  }
}

// The offsets kept from one rotation serve the next of the same reach, on
// a canvas of another shape too, and a reused result buffer holding
// anything at all comes out the same.
TEST(OddShapes, KeptOffsetsAndAReusedBufferGiveThePlainRotation) {
  Surface turned(700, 700, Rgb(1, 2, 3));
  NoProgress none;
  for (auto [w, h] : {std::pair{700, 700}, {700, 700}, {700, 651}, {651, 700}, {300, 701}}) {
    const Surface canvas = Numbered(w, h);
    if (turned.width() != w || turned.height() != h) turned = Surface(w, h, Rgb(9, 9, 9));
    RotatePicture(canvas, turned, RotateAngle, none);
    EXPECT_TRUE(SameSurface(PlainRotation(canvas), turned)) << w << " x " << h;
    turned.fill(Rgb(200, 100, 50));
  }
}

// Wave on a picture a hundred thousand columns wide: its shifts worked out
// a strip at a time give the plain definition's pixels (the later source
// row wins where two land on one pixel).
TEST(OddShapes, WaveOnAVeryWidePictureIsThePlainWave) {
  const int w = 100000, h = 12;
  const Surface source = Numbered(w, h);
  Surface waved = source;
  ProgressLog progress;
  WaveThin(source, waved, progress);
  Surface expected = source;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const int row = WaveRow(x, y);
      if (row >= 0 && row < h) expected.setPixel(x, row, source.pixel(x, y));
    }
  EXPECT_TRUE(SameSurface(expected, waved));
  EXPECT_EQ(progress.values.size(), 2u * w);
}

// The box blurs sum a very wide row in pieces: each pixel is still the
// rounded mean of its square, the edge the blur cannot centre on unchanged.
TEST(OddShapes, TheBlursOnAVeryWidePictureAreThePlainMeans) {
  const int w = 70001, h = 7;
  const Surface source = Numbered(w, h);
  for (int r : {1, 2}) {
    Surface blurred = source;
    NoProgress none;
    (r == 1 ? Blur : BlurMore)(source, blurred, none);
    Surface expected = source;
    const int cells = (2 * r + 1) * (2 * r + 1);
    for (int y = r; y < h - r; ++y)
      for (int x = r; x < w - r; ++x) {
        int sum[3] = {};
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const ColourValue c = source.pixel(x + dx, y + dy);
            sum[0] += RedOf(c), sum[1] += GreenOf(c), sum[2] += BlueOf(c);
          }
        expected.setPixel(x, y,
                          Rgb((2 * sum[0] + cells) / (2 * cells), (2 * sum[1] + cells) / (2 * cells),
                              (2 * sum[2] + cells) / (2 * cells)));
      }
    EXPECT_TRUE(SameSurface(expected, blurred)) << "radius " << r;
  }
}

}  // namespace
}  // namespace ink
