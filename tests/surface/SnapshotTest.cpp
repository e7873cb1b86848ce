// SPDX-License-Identifier: GPL-3.0-or-later
// Snapshots in shared tiles: what a snapshot holds, what it shares, and what
// a surface that takes them copies back.
#include <gtest/gtest.h>

#include "support/SurfaceCompare.h"
#include "surface/PixelMemory.h"
#include "surface/Surface.h"

namespace ink {
namespace {

// Sizes that end inside a tile as well as on its edge.
Surface Pattern(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, Rgb(x % 256, y % 256, (x * 3 + y) % 256));
  return s;
}

TEST(Snapshot, HoldsThePixelsAsTheyWereWhateverIsWrittenLater) {
  for (auto [w, h] : {std::pair{130, 70}, std::pair{64, 64}, std::pair{1, 200}, std::pair{300, 1}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Surface canvas = Pattern(w, h);
    const Surface before = canvas.flattened();
    Surface snap = canvas.snapshot();
    EXPECT_TRUE(snap.isSnapshot());
    EXPECT_TRUE(snap.sharesPixelsWith(canvas));
    // Writes of every kind: a pixel, a row, the whole buffer.
    canvas.setPixel(w - 1, h - 1, Black);
    canvas.row(0)[0] = ToStored(Rgb(255, 0, 0));
    canvas.data()[static_cast<std::size_t>(w) * h / 2] = ToStored(Rgb(0, 0, 255));
    EXPECT_FALSE(snap.sharesPixelsWith(canvas));
    EXPECT_TRUE(SameSurface(before, snap));
    EXPECT_EQ(snap.pixel(w - 1, h - 1), before.pixel(w - 1, h - 1));
    EXPECT_FALSE(snap.samePixels(canvas));
    // Assigned back, the canvas shows the snapshot again.
    canvas = snap;
    EXPECT_FALSE(canvas.isSnapshot()) << "the canvas keeps a buffer of its own";
    EXPECT_TRUE(SameSurface(before, canvas));
    EXPECT_TRUE(canvas.sharesPixelsWith(snap));
  }
}

TEST(Snapshot, ASnapshotAfterAStrokeMakesOnlyTheTilesItWrote) {
  Surface canvas = Pattern(640, 640);  // 10 x 10 tiles
  Surface first = canvas.snapshot();
  EXPECT_EQ(first.snapshotOwnBytes(), 100 * TileSide * TileSide * sizeof(StoredPixel));
  Surface again = canvas.snapshot();
  EXPECT_TRUE(again.sharesPixelsWith(first)) << "nothing written: the same snapshot";

  // A short line inside one tile, written through row(): one row of tiles is
  // looked at, one tile made.
  for (int x = 70; x < 90; ++x) canvas.row(100)[x] = ToStored(Black);
  const std::size_t tilesBefore = LivePixelMemory().tiles;
  Surface second = canvas.snapshot();
  EXPECT_EQ(second.snapshotOwnBytes(), TileSide * TileSide * sizeof(StoredPixel));
  EXPECT_EQ(LivePixelMemory().tiles, tilesBefore + 1);
  // A row written back to what it was makes nothing.
  canvas.row(300)[5] = canvas.row(300)[5];
  EXPECT_EQ(canvas.snapshot().snapshotOwnBytes(), 0u);
  EXPECT_TRUE(SameSurface(first, Pattern(640, 640)));
  EXPECT_EQ(second.pixel(80, 100), Black);
  EXPECT_NE(first.pixel(80, 100), Black);
}

TEST(Snapshot, SnapshotsCompareTileByTileAndAResizeStartsAfresh) {
  Surface canvas = Pattern(200, 100);
  Surface a = canvas.snapshot();
  canvas.setPixel(150, 90, Black);
  Surface b = canvas.snapshot();
  canvas.setPixel(150, 90, a.pixel(150, 90));
  Surface c = canvas.snapshot();
  EXPECT_FALSE(a.samePixels(b));
  EXPECT_TRUE(a.samePixels(c)) << "other tiles, the same pixels";
  canvas.resize(210, 100, White);
  Surface d = canvas.snapshot();
  EXPECT_EQ(d.width(), 210);
  EXPECT_EQ(d.pixel(205, 50), White);
  EXPECT_EQ(d.pixel(10, 10), a.pixel(10, 10));
  // A snapshot of another size assigned back resizes the canvas.
  canvas = a;
  EXPECT_EQ(canvas.width(), 200);
  EXPECT_TRUE(SameSurface(Pattern(200, 100), canvas));
}

TEST(Snapshot, ACopyOfASnapshotWrittenToBecomesAPlainSurface) {
  Surface canvas = Pattern(100, 100);
  Surface snap = canvas.snapshot();
  Surface copy = snap;
  copy.setPixel(1, 1, Black);
  EXPECT_FALSE(copy.isSnapshot());
  EXPECT_EQ(copy.pixel(1, 1), Black);
  EXPECT_NE(snap.pixel(1, 1), Black);
  EXPECT_TRUE(SameSurface(Pattern(100, 100), snap));
}

}  // namespace
}  // namespace ink
