// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/Lighting.h"
#include "support/SurfaceCompare.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

// Lights discs on plain and numbered pictures and checks which pixels change, how the light falls
// off and what progress is reported. Pixels at chosen distances from the centre stand for the
// whole disc. The rules for a typed level and radius are tested apart from the drawing, on the
// functions that accept or refuse them.
TEST(Lighting, LevelZeroChangesNothing) {
  Surface canvas = Numbered(40, 40), before = canvas;
  NoProgress none;
  LightDisc(canvas, 20, 20, 0, 15, none);
  EXPECT_TRUE(SameSurface(before, canvas));
}

TEST(Lighting, BrightensTheDiscStronglyAtTheCentreAndNotBeyondTheRadius) {
  // One channel each for a middling value, the smallest that can grow, and 0. Doubling takes 1
  // past 255 in eight steps, while 0 stays 0 however often it is scaled.
  Surface canvas(60, 60, Rgb(100, 1, 0));
  ProgressLog progress;
  LightDisc(canvas, 30, 30, 100, 20, progress);
  EXPECT_EQ(canvas.pixel(30, 30), Rgb(255, 255, 0));  // hit 629 times at factor 2; 0 stays 0
  EXPECT_EQ(canvas.pixel(30 + 22, 30), Rgb(100, 1, 0));
  EXPECT_EQ(canvas.pixel(0, 0), Rgb(100, 1, 0));
  ASSERT_EQ(progress.values.size(), 22u);  // 0, then one per ring 0..20
  EXPECT_EQ(progress.values.front(), 0);
  EXPECT_DOUBLE_EQ(progress.values.back(), 100);

  // At a gentle level: brighter towards the centre, unchanged at the rim (factor 1).
  Surface gentle(60, 60, Rgb(100, 1, 0));
  // The log goes on growing here, which is why its size and last value are checked before this
  // call.
  LightDisc(gentle, 30, 30, 10, 20, progress);
  EXPECT_GT(RedOf(gentle.pixel(30 + 10, 30)), RedOf(gentle.pixel(30 + 15, 30)));
  EXPECT_GT(RedOf(gentle.pixel(30 + 15, 30)), 100);
  EXPECT_EQ(gentle.pixel(30 + 20, 30), Rgb(100, 1, 0));
}

TEST(Lighting, NearAnEdgeLightsOnlyThePartInside) {
  Surface canvas(30, 30, Rgb(100, 100, 100));
  NoProgress none;
  // The centre is 1.5 from the left edge and 2 from the top, so much of the disc lies outside.
  // Pixel (20, 2) is 18.5 away, beyond the radius of 10.
  LightDisc(canvas, 1.5f, 2, 50, 10, none);
  EXPECT_GT(RedOf(canvas.pixel(0, 0)), 100);
  EXPECT_GT(RedOf(canvas.pixel(2, 2)), 100);
  EXPECT_EQ(canvas.pixel(20, 2), Rgb(100, 100, 100));
  EXPECT_EQ(canvas.pixel(2, 20), Rgb(100, 100, 100));
}

TEST(Lighting, AcceptedLevelsAndRadii) {
  struct Level {
    double typed;
    bool accepted;
  };
  // Both ends, 0 and 100, are accepted, and the level is not rounded into range: -0.001 is
  // refused.
  for (Level c : {Level{-1, false}, {-0.001, false}, {0, true}, {100, true}, {100.5, false}})
    EXPECT_EQ(AcceptedLightingLevel(c.typed).has_value(), c.accepted) << c.typed;
  struct Radius {
    double typed;
    int radius;
  };  // 0: nothing to do
  const double inf = std::numeric_limits<double>::infinity();
  // The typed radius is rounded with halves to even before it is judged: 0.5 gives 0 and is
  // refused, 0.6 gives 1, 1.5 gives 2, and 32767.5 gives 32768, above the limit of 32767.
  for (Radius c : {Radius{0, 0},
                   {-3, 0},
                   {0.5, 0},
                   {0.6, 1},
                   {1.5, 2},
                   {32767, 32767},
                   {32767.5, 0},
                   {1e9, 0},
                   {inf, 0},
                   {-inf, 0}})
    EXPECT_EQ(AcceptedLightingRadius(c.typed).value_or(0), c.radius) << c.typed;
}

}  // namespace
}  // namespace ink
