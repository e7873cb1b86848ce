// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "effects/Wave.h"
#include "support/SurfaceCompare.h"
#include "surface/Numbers.h"
#include "surface/PictureBox.h"
#include "surface/Raster.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

Surface Waved(const Surface& picture, ProgressLog& progress) {
  Surface result = picture;
  WaveThin(picture, result, progress);
  return result;
}

TEST(Wave, ShiftsEachColumnBySixSinesMinusThree) {
  const int h = 30;
  Surface picture = Numbered(8, h);
  ProgressLog progress;
  Surface waved = Waved(picture, progress);
  struct Case {
    int column, shift;
  };
  for (Case c : {Case{0, -3}, Case{1, 2}, Case{4, -8}, Case{5, -9}}) {
    for (int y = 0; y < h; ++y) {
      int row = y + c.shift;
      if (row < 0 || row >= h) continue;
      EXPECT_EQ(waved.pixel(c.column, row), picture.pixel(c.column, y)) << c.column << "," << y;
    }
  }
  // Rows no shifted pixel reaches keep their old content: the bottom three of
  // column 0, the top two of column 1.
  for (int y : {h - 3, h - 2, h - 1}) EXPECT_EQ(waved.pixel(0, y), picture.pixel(0, y));
  EXPECT_NE(waved.pixel(0, h - 4), picture.pixel(0, h - 4));
  for (int y : {0, 1}) EXPECT_EQ(waved.pixel(1, y), picture.pixel(1, y));
}

TEST(Wave, EqualsPointByPointDrawingOnAWideCanvas) {
  // Each point drawn in turn at its rounded row, columns left to right.
  Surface picture = Numbered(700, 25), expected = picture;
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      expected.setPixel(x, static_cast<int>(RoundHalfEven(std::sin(x) * 6 + (y - 3))), picture.pixel(x, y));
  ProgressLog progress;
  EXPECT_TRUE(SameSurface(expected, Waved(picture, progress)));
}

TEST(Wave, WidePointsEqualDotByDotDrawing) {
  // Dots of the pen width drawn one by one in the written order.
  for (int pen : {2, 3, 6}) {
    Surface picture = Numbered(40, 30), expected = picture, result = picture;
    for (int x = 0; x < picture.width(); ++x)
      for (int y = 0; y < picture.height(); ++y)
        raster::Dot(expected, x, RoundHalfEven(std::sin(x) * 6 + (y - 3)), pen, picture.pixel(x, y));
    ProgressLog progress;
    WaveWithPen(picture, result, pen, progress);
    EXPECT_TRUE(SameSurface(expected, result)) << "pen " << pen;
    EXPECT_EQ(progress.values.back(), 100);
  }
}

TEST(Wave, OnTheCanvasUsesItsPenWidthAndLeavesTheCurrentPointAtTheLastPoint) {
  PictureBox box(30, 20);
  box.image() = Numbered(30, 20);
  const Surface before = box.image();
  box.DrawWidth = 3;
  Surface expected = before;
  NoProgress none;
  WaveWithPen(before, expected, 3, none);
  WaveOnBox(box, none);
  EXPECT_TRUE(SameSurface(expected, box.image()));
  EXPECT_EQ(box.CurrentX, 29);
  EXPECT_DOUBLE_EQ(box.CurrentY, std::sin(29.0) * 6 + 16);
}

// Worked in the picture's own pixels, the wave gives what it gives from a
// copy, its progress included: short pictures, strips of several widths,
// and a column whose rows round apart (747139 is the first such column).
TEST(Wave, InThePicturesOwnPixelsGivesWhatItGivesFromACopy) {
  ASSERT_EQ(WaveShift(747139, 13), WaveVaries);
  struct Size {
    int width, height;
  };
  for (Size size : {Size{1, 1}, Size{6, 2}, Size{300, 13}, Size{513, 40}, Size{747140, 13}}) {
    const Surface picture = Numbered(size.width, size.height);
    ProgressLog fromCopy, inPlace;
    const Surface expected = Waved(picture, fromCopy);
    Surface worked = picture.flattened();
    const StoredPixel* pixels = worked.data();  // its own buffer from here on
    WaveThinInPlace(worked, inPlace);
    EXPECT_TRUE(SameSurface(expected, worked)) << size.width << " x " << size.height;
    EXPECT_EQ(std::as_const(worked).data(), pixels);
    EXPECT_EQ(inPlace.values, fromCopy.values);
  }
  // The canvas's thin pen works in place.
  PictureBox box(30, 20);
  box.image() = Numbered(30, 20);
  ProgressLog progress;
  const Surface expected = Waved(box.image(), progress);
  const StoredPixel* pixels = std::as_const(box.image()).data();
  NoProgress none;
  WaveOnBox(box, none);
  EXPECT_TRUE(SameSurface(expected, box.image()));
  EXPECT_EQ(std::as_const(box.image()).data(), pixels);
}

TEST(Wave, ProgressEndsEachPassExactly) {
  ProgressLog progress;
  Waved(Numbered(37, 5), progress);
  ASSERT_EQ(progress.values.size(), 74u);
  EXPECT_EQ(progress.values[0], 0);
  EXPECT_EQ(progress.values[36], 50);
  EXPECT_EQ(progress.values[37], 50);
  EXPECT_EQ(progress.values[73], 100);
  // A canvas one pixel wide has no divisor: it shows 100.
  ProgressLog narrow;
  Waved(Numbered(1, 12), narrow);
  for (double p : narrow.values) EXPECT_EQ(p, 100);
}

}  // namespace
}  // namespace ink
