// SPDX-License-Identifier: GPL-3.0-or-later
// The reduced view's block means, summed in lanes for the fixed factors,
// are byte for byte those of a plain sum a channel (the way they were first
// computed, kept here as the reference).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "surface/Reduce.h"

namespace ink {
namespace {

// Compares AverageBlocks with a slow reference that adds up the channels pixel by pixel. Both
// write into surfaces that start as equal copies of one filler colour, so a block written by one
// and not the other shows up as a difference. The first test covers whole pictures, the second
// random areas. The generators have fixed seeds, so a failure can be repeated.
void ReferenceAverageBlocks(const Surface& src, int factor, Rect area, Surface& reduced) {
  // Clipping comes first, so block numbers cannot be negative and empty areas write nothing.
  area = area.intersected(src.bounds());
  if (area.empty() || factor < 1) return;
  // right() is exclusive, hence the - 1: x 3, width 6 and factor 4 give columns 0 to 8 / 4 = 2. A
  // block that is merely touched is averaged over all its pixels, not just those in the area.
  const int firstColumn = area.x / factor, lastColumn = (area.right() - 1) / factor;
  const int firstRow = area.y / factor, lastRow = (area.bottom() - 1) / factor;
  for (int by = firstRow; by <= lastRow; ++by)
    for (int bx = firstColumn; bx <= lastColumn; ++bx) {
      std::uint32_t sum[3] = {0, 0, 0}, count = 0;
      // Blocks at the right and bottom edges are cut short, and count holds their real size: width
      // 7 at factor 4 leaves a second block 3 wide.
      for (int y = by * factor; y < std::min(src.height(), (by + 1) * factor); ++y)
        for (int x = bx * factor; x < std::min(src.width(), (bx + 1) * factor); ++x) {
          const StoredPixel p = src.row(y)[x];
          sum[0] += p & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += (p >> 16) & 0xFF;
          ++count;
        }
      // Adding count / 2 rounds to nearest, halves up: a sum of 7 over 2 pixels gives (7 + 1) / 2
      // = 4.
      auto mean = [count](std::uint32_t s) { return (s + count / 2) / count; };
      reduced.row(by)[bx] = 0xFF000000u | mean(sum[0]) | (mean(sum[1]) << 8) | (mean(sum[2]) << 16);
    }
}

Surface Noise(int width, int height, std::mt19937& random) {
  // The surface starts unfilled, so the loops below must write each pixel.
  Surface s = Surface::Unfilled(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.row(y)[x] = static_cast<StoredPixel>(random());  // alpha too: it is ignored
  return s;
}

bool SamePixels(const Surface& a, const Surface& b) {
  return a.width() == b.width() && a.height() == b.height() && a.samePixels(b);
}

TEST(Reduce, EveryFactorGivesTheReferenceMeansOnRandomPicturesOfOddSizes) {
  std::mt19937 random(31);
  const int sizes[][2] = {{1, 1}, {7, 5}, {17, 23}, {64, 1}, {1, 50}, {97, 61}, {130, 129}};
  // Factors larger than a picture reduce it to a single block.
  for (int factor : {1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 17, 40})
    for (const auto& [width, height] : sizes) {
      const Surface picture = Noise(width, height, random);
      Surface ours(ReducedLength(width, factor), ReducedLength(height, factor), 0x123456);
      Surface reference = ours;
      AverageBlocks(picture, factor, picture.bounds(), ours);
      ReferenceAverageBlocks(picture, factor, picture.bounds(), reference);
      EXPECT_TRUE(SamePixels(ours, reference)) << "factor " << factor << ", " << width << " x " << height;
    }
}

TEST(Reduce, APartOfThePictureChangesOnlyTheBlocksItMeets) {
  std::mt19937 random(7);
  const Surface picture = Noise(203, 151, random);
  for (int factor : {2, 3, 4, 6, 8}) {
    std::uniform_int_distribution<int> at(0, 200);
    for (int trial = 0; trial < 20; ++trial) {
      // x runs from -20 to 180 and y from -40 to 160, so areas can hang over an edge or lie wholly
      // below the 151 rows. The braces fix the order of the random draws.
      const Rect area{at(random) - 20, at(random) - 40, at(random) / 2 + 1, at(random) / 3 + 1};
      Surface ours(ReducedLength(203, factor), ReducedLength(151, factor), 0x123456);
      Surface reference = ours;
      AverageBlocks(picture, factor, area, ours);
      ReferenceAverageBlocks(picture, factor, area, reference);
      EXPECT_TRUE(SamePixels(ours, reference))
          << "factor " << factor << ", area " << area.x << "," << area.y << " " << area.w << " x " << area.h;
    }
  }
}

}  // namespace
}  // namespace ink
