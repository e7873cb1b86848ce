#include <gtest/gtest.h>

#include "effects/Flip.h"
#include "support/SurfaceCompare.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

TEST(Flip, MirrorsColumnsAndRowsAndTwiceGivesThePictureBack) {
  for (auto [w, h] : {std::pair{7, 5}, {8, 6}, {1, 1}, {1, 9}}) {
    Surface picture = Numbered(w, h), once, twice;
    FlipHorizontal(picture, once);
    EXPECT_EQ(once.pixel(w - 1, 0), picture.pixel(0, 0));
    EXPECT_EQ(once.pixel(0, h - 1), picture.pixel(w - 1, h - 1));
    FlipHorizontal(once, twice);
    EXPECT_TRUE(SameSurface(picture, twice)) << w << "x" << h;

    FlipVertical(picture, once);
    EXPECT_EQ(once.pixel(0, h - 1), picture.pixel(0, 0));
    EXPECT_EQ(once.pixel(w - 1, 0), picture.pixel(w - 1, h - 1));
    FlipVertical(once, twice);
    EXPECT_TRUE(SameSurface(picture, twice)) << w << "x" << h;
  }
}

TEST(Flip, LeavesTheSourceAloneWhenTheTargetSharedItsPixels) {
  Surface picture = Numbered(6, 4), before = picture;
  Surface target = picture;  // shares the buffer
  FlipHorizontal(picture, target);
  EXPECT_TRUE(SameSurface(before, picture));
  EXPECT_EQ(target.pixel(5, 0), before.pixel(0, 0));
}

}  // namespace
}  // namespace ink
