// SPDX-License-Identifier: GPL-3.0-or-later
// A deeper history: the same rules with N slots, within a memory budget, and
// snapshots that cost the tiles a step wrote.
#include <gtest/gtest.h>

#include <vector>

#include "core/Editor.h"
#include "document/Undo.h"
#include "editor/Startup.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "surface/PixelMemory.h"

namespace ink {
namespace {

class DeeperHistory : public ::testing::Test {
 protected:
  void SetUp() override { OpenMainWindow(editor); }
  // A stroke as the tools make one: the snapshot, then a short line of pixels.
  void stroke(int k) {
    TakeUndoSnapshot(editor);
    for (int x = 0; x < 8; ++x) editor.canvas.image().setPixel(10 + x, 10 + (k * 7) % 380, Rgb(k, 0, 0));
  }
  FakePlatform platform;
  Editor editor{platform};
};

TEST_F(DeeperHistory, FiftyStepsUndoOneByOneToTheFirst) {
  SetUndoDepth(editor, 50);
  EXPECT_EQ(UndoDepth(editor), 50);
  std::vector<Surface> seen{editor.canvas.image().flattened()};
  for (int k = 1; k <= 50; ++k) {
    stroke(k);
    seen.push_back(editor.canvas.image().flattened());
  }
  for (int k = 49; k >= 0; --k) {
    SCOPED_TRACE(k);
    UndoLastStep(editor);
    ASSERT_TRUE(SameSurface(seen[k], editor.canvas.image()));
  }
  // Further undos show the oldest again; Redo brings back one step.
  UndoLastStep(editor);
  EXPECT_TRUE(SameSurface(seen[0], editor.canvas.image()));
  RedoLast(editor);
  EXPECT_TRUE(SameSurface(seen[0], editor.canvas.image())) << "the step before the last undo";
  EXPECT_FALSE(editor.menu.get(Command::Redo).enabled);
}

TEST_F(DeeperHistory, TheDepthKeepsToItsRangeAndAShallowerHistoryGivesUpTheOldest) {
  SetUndoDepth(editor, 2);
  EXPECT_EQ(UndoDepth(editor), Preferences::MinUndoDepth);
  SetUndoDepth(editor, 100000);
  EXPECT_EQ(UndoDepth(editor), Preferences::MaxUndoDepth);
  SetUndoDepth(editor, 8);
  std::vector<Surface> seen{editor.canvas.image().flattened()};
  for (int k = 1; k <= 8; ++k) {
    stroke(k);
    seen.push_back(editor.canvas.image().flattened());
  }
  SetUndoDepth(editor, 5);  // keeps the five newest steps
  for (int k = 7; k >= 3; --k) {
    UndoLastStep(editor);
    EXPECT_TRUE(SameSurface(seen[k], editor.canvas.image())) << k;
  }
  UndoLastStep(editor);
  EXPECT_TRUE(SameSurface(seen[3], editor.canvas.image())) << "the oldest kept, again";
}

TEST_F(DeeperHistory, PastTheBudgetTheOldestStepsGoFirst) {
  SetUndoDepth(editor, 20);
  // Each stroke here writes one tile; the budget holds the first picture and three of them.
  const std::size_t tile = TileSide * TileSide * sizeof(StoredPixel);
  editor.document.undoMemoryBudget = editor.canvas.image().snapshot().snapshotOwnBytes() + 3 * tile;
  std::vector<Surface> seen{editor.canvas.image().flattened()};
  for (int k = 1; k <= 10; ++k) {
    TakeUndoSnapshot(editor);
    editor.canvas.image().setPixel(1 + k, 1, Black);  // all in the first tile
    seen.push_back(editor.canvas.image().flattened());
  }
  int distinct = 0;
  for (int k = 9; k >= 0; --k) {
    UndoLastStep(editor);
    if (SameSurface(seen[k], editor.canvas.image())) ++distinct;
  }
  EXPECT_GE(distinct, 3);
  EXPECT_LT(distinct, 10) << "the oldest steps went";
  EXPECT_FALSE(SameSurface(seen[0], editor.canvas.image()));
}

TEST_F(DeeperHistory, AStrokesSnapshotCopiesNoCanvasAndHoldsOnlyItsTiles) {
  SetUndoDepth(editor, 50);
  const std::size_t tile = TileSide * TileSide * sizeof(StoredPixel);
  const StoredPixel* pixels = editor.canvas.image().data();
  const PixelMemory before = LivePixelMemory();
  for (int k = 1; k <= 50; ++k) stroke(k);
  TakeUndoSnapshot(editor);
  const PixelMemory after = LivePixelMemory();
  EXPECT_EQ(editor.canvas.image().data(), pixels) << "the canvas was never copied";
  EXPECT_EQ(after.buffers, before.buffers);
  // Each stroke of eight pixels lies in one or two tiles.
  EXPECT_LE(after.tiles - before.tiles, 100u);
  EXPECT_LE(editor.document.undoSnapshots[0].snapshotOwnBytes(), 2 * tile);
}

// The Preferences dialog's "undo steps", kept in the settings file, set the depth at start.
TEST(UndoDepthSetting, TheSettingsFilesDepthReachesTheHistory) {
  FakePlatform platform;
  platform.settings["Preferences/UndoDepth"] = "50";
  Editor editor(platform);
  OpenMainWindow(editor);
  EXPECT_EQ(UndoDepth(editor), 50);
}

}  // namespace
}  // namespace ink
