// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "effects/ColourStep.h"
#include "effects/Hammer.h"
#include "support/SurfaceCompare.h"
#include "surface/Numbers.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

// The effect as written: every ring point of every grid point, one step at a time.
Surface PlainHammer(Surface canvas) {
  const int w = canvas.width(), h = canvas.height();
  for (int pass = 1; pass <= 2; ++pass)
    for (int cy = 5; cy <= h; cy += 10)
      for (int cx = 5; cx <= w; cx += 10) {
        // The factor of the innermost ring. It grows by 0.001 with each ring, from 0.995 to 0.999,
        // so the darkening fades outwards.
        double f = 0.995;
        for (int k = 1; k <= 5; ++k) {
          // Adding 0.1 from 0 up to 6.2 gives 63 points on each ring.
          for (double t = 0; t <= 6.28318530718; t = t + 0.1) {
            int x = static_cast<int>(RoundHalfEven(cx + std::cos(t) * k));
            int y = static_cast<int>(RoundHalfEven(cy + std::sin(t) * k));
            // Points beyond the picture are skipped. Many points round to the same pixel, as ring
            // 1 has 63 points for 8 pixels, and each hit darkens what the last one left. Order and
            // repeats therefore count.
            if (canvas.contains(x, y)) canvas.setPixel(x, y, ColourStep(f, canvas.pixel(x, y)));
          }
          f = f + 0.001;
        }
      }
  return canvas;
}

Surface Bright(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, Rgb(255 - x % 40, 200 + y % 56, 100 + (x * y) % 156));
  return s;
}

TEST(Hammer, EqualsTheRingByRingStepsIncludingGridPointsOnTheEdges) {
  // Width 35 and height 25 put grid points exactly on the right and bottom edges.
  for (auto [w, h] : {std::pair{35, 25}, {38, 21}, {4, 4}}) {
    Surface canvas = Bright(w, h);
    // PlainHammer takes its surface by value, so canvas is still untouched for the real effect.
    Surface expected = PlainHammer(canvas);
    NoProgress none;
    HammerEffect(canvas, none);
    EXPECT_TRUE(SameSurface(expected, canvas)) << w << "x" << h;
  }
}

TEST(Hammer, LeavesChannelsUpTo99AloneAndDarkensBrightOnesNearTheGridPoints) {
  // Even the strongest factor rounds back to the same value here: 99 * 0.995 = 98.505 gives 99.
  Surface dark(30, 30, Rgb(99, 50, 0)), before = dark;
  NoProgress none;
  HammerEffect(dark, none);
  EXPECT_TRUE(SameSurface(before, dark));

  Surface white(30, 30, White);
  HammerEffect(white, none);
  EXPECT_NE(white.pixel(6, 5), White);  // ring 1 of the grid point (5, 5)
  EXPECT_EQ(white.pixel(0, 0), White);  // seven pixels from it
  EXPECT_EQ(white.pixel(5, 5), White);  // the grid point itself
}

TEST(Hammer, TheFifthRingChangesNoValue) {
  // Five rings of 63 points each.
  EXPECT_EQ(HammerRingPoints().size(), 315u);
  const double f5 = HammerRingFactor(5);
  // Compared with a tolerance, because 0.001 has no exact binary form.
  EXPECT_NEAR(f5, 0.999, 1e-12);
  // The largest loss is at 255: 255 * 0.999 = 254.745, which rounds back to 255.
  for (int c = 0; c < 256; ++c) EXPECT_EQ(ColourStep(f5, Rgb(c, c, c)), Rgb(c, c, c)) << c;
}

TEST(Hammer, ProgressRunsTwoHalvesToOneHundred) {
  Surface canvas(20, 40, White);
  ProgressLog progress;
  HammerEffect(canvas, progress);
  // Grid rows 5, 15, 25, 35 in each pass, then 100.
  std::vector<double> expected{100 * (5 / 40.0) / 2, 100 * (15 / 40.0) / 2, 100 * (25 / 40.0) / 2,
                               100 * (35 / 40.0) / 2};
  // The second pass repeats the first one 50 higher: 6.25, 18.75, 31.25 and 43.75 become 56.25 to
  // 93.75. These are exact in binary, so the vectors can be compared for equality.
  for (int i = 0; i < 4; ++i) expected.push_back(expected[i] + 50);
  expected.push_back(100);
  EXPECT_EQ(progress.values, expected);
}

TEST(ColourStep, ScalesWithItsRoundingAndClamps) {
  struct Case {
    double f;
    ColourValue in, out;
  };
  // The clamp shows at factor 2, where 128 gives 256 and is held at 255. At factor 1.5, 3 gives
  // 4.5 and then 4, while 5 gives 7.5 and then 8.
  for (Case c :
       {Case{1.0, 0x123456, 0x123456},
        Case{0.995, Rgb(100, 101, 255), Rgb(100, 100, 254)},  // 99.5 rounds to the even 100
        Case{2.0, Rgb(128, 127, 128), Rgb(255, 254, 255)}, Case{1.5, Rgb(3, 5, 3), Rgb(4, 8, 4)},  // halves to even
        Case{2.0, Rgb(0, 0, 0), Rgb(0, 0, 0)}}) {
    EXPECT_EQ(ColourStep(c.f, c.in), c.out) << c.f << " " << std::hex << c.in;
    // The table must agree with the direct step; its pixels are in the stored form, hence the
    // conversion both ways.
    ColourStepTable table(c.f);
    EXPECT_EQ(FromStored(table.apply(ToStored(c.in))), c.out);
  }
}

}  // namespace
}  // namespace ink
