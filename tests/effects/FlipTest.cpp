// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "effects/Flip.h"
#include "support/SurfaceCompare.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

// Checks both flips in their two forms, one writing to a target surface and one working in place.
// Corner pixels show the direction, and flipping twice must give the picture back. The in-place
// form is compared with the copying form. Surfaces that share a buffer get their own checks,
// because a flip of one must not reach the others.
TEST(Flip, MirrorsColumnsAndRowsAndTwiceGivesThePictureBack) {
  // Odd and even sizes, a single pixel and a single column, where the horizontal flip has nothing
  // to move.
  for (auto [w, h] : {std::pair{7, 5}, {8, 6}, {1, 1}, {1, 9}}) {
    Surface picture = Numbered(w, h), once, twice;
    FlipHorizontal(picture, once);
    EXPECT_EQ(once.pixel(w - 1, 0), picture.pixel(0, 0));
    EXPECT_EQ(once.pixel(0, h - 1), picture.pixel(w - 1, h - 1));
    FlipHorizontal(once, twice);
    EXPECT_TRUE(SameSurface(picture, twice)) << w << "x" << h;

    // The target still holds the horizontal flip, so every pixel must be written over.
    FlipVertical(picture, once);
    EXPECT_EQ(once.pixel(0, h - 1), picture.pixel(0, 0));
    EXPECT_EQ(once.pixel(w - 1, 0), picture.pixel(w - 1, h - 1));
    FlipVertical(once, twice);
    EXPECT_TRUE(SameSurface(picture, twice)) << w << "x" << h;
  }
}

TEST(Flip, InPlaceEqualsTheCopyAndLeavesASharingSurfaceAlone) {
  using Copying = void (*)(const Surface&, Surface&);
  using InPlace = void (*)(Surface&);
  // Each flip name is overloaded; the function types in the pair choose which form goes where.
  for (auto [copying, inPlace] :
       {std::pair<Copying, InPlace>{FlipHorizontal, FlipHorizontal}, {FlipVertical, FlipVertical}})
    for (auto [w, h] : {std::pair{1, 1}, {7, 5}, {8, 6}, {9, 3}, {16, 2}, {37, 4}}) {
      const Surface picture = Numbered(w, h);
      Surface expected;
      copying(picture, expected);
      Surface alone = Numbered(w, h);  // its own pixels: mirrored where they lie
      inPlace(alone);
      EXPECT_TRUE(SameSurface(expected, alone)) << w << "x" << h;
      Surface shared = picture;  // shares the buffer: mirrored through a copy
      inPlace(shared);
      EXPECT_TRUE(SameSurface(expected, shared)) << w << "x" << h;
      // Compared with a newly made picture, since a flip writing into the shared buffer would have
      // changed picture itself.
      EXPECT_TRUE(SameSurface(Numbered(w, h), picture));
    }
}

TEST(Flip, LeavesTheSourceAloneWhenTheTargetSharedItsPixels) {
  Surface picture = Numbered(6, 4), before = picture;
  Surface target = picture;  // shares the buffer
  FlipHorizontal(picture, target);
  EXPECT_TRUE(SameSurface(before, picture));
  // Column x goes to 6 - 1 - x, so column 0 lands in column 5.
  EXPECT_EQ(target.pixel(5, 0), before.pixel(0, 0));
}

}  // namespace
}  // namespace ink
