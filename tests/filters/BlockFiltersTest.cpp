// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "filters/BlockFilters.h"
#include "filters/FilterTestSupport.h"
#include "support/SurfaceCompare.h"
#include "surface/PictureBox.h"

namespace ink {
namespace {

TEST(TakeRGB, SplitsAColourAndThePointOutside) {
  struct Case {
    std::int32_t colour;
    std::int16_t index;
    std::int32_t out;
  };
  for (Case c : {Case{0x00804020, 0, 32},
                 {0x00804020, 1, 64},
                 {0x00804020, 2, 128},
                 {0x00804020, 3, 0},
                 {-1, 0, 255},
                 {-1, 1, 255},
                 {-1, 2, -1},
                 {0xFFFFFF, 2, 255},
                 {0, 1, 0}})
    EXPECT_EQ(TakeRGB(c.colour, c.index), c.out) << std::hex << c.colour << " " << c.index;
}

using BlockCommands = EditorFixture;

TEST_F(BlockCommands, RejectedAnswersChangeNothingAndTakeNoSnapshot) {
  for (Command command : {Command::Pixelate, Command::Circular})
    for (std::optional<std::string> answer :
         {std::optional<std::string>{}, {""}, {"0"}, {"11"}, {"0.4"}, {"abc"}, {"-3"}, {"1e9"}}) {
      Surface picture = NoisePicture(12, 9);
      setCanvas(picture);
      editor.document.undoSnapshots[0] = Surface();
      platform.answerInput(answer);
      editor.run(command);
      EXPECT_TRUE(SameSurface(picture, canvas())) << command << " " << answer.value_or("Cancel");
      EXPECT_TRUE(editor.document.undoSnapshots[0].empty()) << command << " " << answer.value_or("Cancel");
      EXPECT_EQ(platform.last("input")->text, "Enter Value (1-10)");
      EXPECT_EQ(platform.last("input")->title, "Pixel Size");
    }
}

TEST_F(BlockCommands, TenAndAHalfRunsAsTen) {
  Surface picture = NoisePicture(45, 33);
  PictureBox expected;
  expected.setPicture(picture);
  NoProgress none;
  PixelateBlocks(expected, 10, none);
  setCanvas(picture);
  platform.answerInput("10.5");
  editor.run(Command::Pixelate);
  EXPECT_TRUE(SameSurface(expected.image(), canvas()));
  EXPECT_TRUE(SameSurface(picture, editor.document.undoSnapshots[0]));
}

TEST_F(BlockCommands, AFlatPictureKeepsItsColourWhereTheSamplesLieInside) {
  for (const char* size : {"2", "3", "5", "10"}) {
    setCanvas(Surface(47, 31, Rgb(90, 20, 240)));
    platform.answerInput(size);
    editor.run(Command::Pixelate);
    // Blocks reaching past the right or bottom edge average in the outside's 255, 255, -1.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 36; ++x) ASSERT_EQ(canvas().pixel(x, y), Rgb(90, 20, 240)) << size << " at " << x << "," << y;
  }
}

// Size 2 gives a half-width and a sampling step of 0; the samples are then
// all the block's centre, so each block redraws its centre pixel as it was.
TEST_F(BlockCommands, SizeTwoSamplesTheCentreInsteadOfLoopingForever) {
  Surface picture = NoisePicture(21, 14);
  setCanvas(picture);
  platform.answerInput("2");
  editor.run(Command::Pixelate);
  EXPECT_TRUE(SameSurface(picture, canvas()));
  // Centres 0, 2, .. 20 across and 0, 2, .. 14 down: the last row of blocks lies outside.
  EXPECT_EQ(progress.values.size(), 11u * 8u);

  // Circles of radius 2 in each centre's colour; those centred outside, on
  // row 14, come out in the outside's red 255, green 255 and blue 0.
  setCanvas(Surface(21, 14, Rgb(40, 50, 60)));
  platform.answerInput("2");
  editor.run(Command::Circular);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 21; ++x) ASSERT_EQ(canvas().pixel(x, y), Rgb(40, 50, 60)) << x << "," << y;
  EXPECT_EQ(canvas().pixel(1, 12), Rgb(255, 255, 0));
}

TEST_F(BlockCommands, SizeOneSamplesOutsideTheCanvas) {
  setCanvas(Surface(4, 3, Black));
  platform.answerInput("1");
  editor.run(Command::Pixelate);
  // The corner's last block samples points outside: red and green rise, blue stays 0.
  ColourValue corner = canvas().pixel(3, 2);
  EXPECT_GT(RedOf(corner), 0);
  EXPECT_EQ(RedOf(corner), GreenOf(corner));
  EXPECT_EQ(BlueOf(corner), 0);
  // More blocks are drawn than expected: the value is capped at 100.
  ASSERT_FALSE(progress.values.empty());
  EXPECT_EQ(progress.values.back(), 100);
  for (double v : progress.values) EXPECT_LE(v, 100);
}

TEST_F(BlockCommands, ProgressCountsBlocksAgainstTheExpectedNumber) {
  setCanvas(NoisePicture(23, 13));
  platform.answerInput("5");
  editor.run(Command::Pixelate);
  // Centres 1.5, 6.5, 11.5, 16.5, 21.5 across and 1.5, 6.5, 11.5 down: 15 blocks; E = (8 x 18) / 25.
  double expected = (8.0 * 18) / 5 / 5;
  ASSERT_EQ(progress.values.size(), 15u);
  for (int k = 1; k <= 15; ++k)
    EXPECT_DOUBLE_EQ(progress.values[k - 1], k > expected ? 100.0 : 100.0 * k / expected) << k;
}

// The direct pixel path of "Pixelate" (sizes 2 to 10 on a pixel-scaled canvas)
// against the block-by-block path through Point and Line, which a user scale
// of one unit a pixel takes.
TEST(PixelateDirect, MatchesDrawingEachBlockInTurn) {
  for (auto [width, height] : {std::pair{1, 1}, {7, 3}, {31, 29}, {650, 431}})
    for (int size = 2; size <= 10; ++size) {
      Surface picture = NoisePicture(width, height, size);
      PictureBox direct, inTurn;
      direct.setPicture(picture);
      inTurn.setPicture(picture);
      inTurn.setUserScale(0, 0, width, height);
      inTurn.DrawWidth = 3;  // a filled box ignores the pen
      ProgressRecorder directProgress, inTurnProgress;
      PixelateBlocks(direct, size, directProgress);
      PixelateBlocks(inTurn, size, inTurnProgress);
      ASSERT_TRUE(SameSurface(inTurn.image(), direct.image())) << size << " on " << width << "x" << height;
      ASSERT_EQ(directProgress.values, inTurnProgress.values) << size;
    }
}

TEST_F(BlockCommands, CircularDrawsCirclesRoundTheBlocksCorners) {
  // With size 4 (r = 1) the block centred at (17, 17) samples 16..18 both
  // ways, where the black square is (partly covered by the white circles of
  // the blocks above it by then). Its circle, radius 4 round (16, 16), passes
  // (12, 16), which no later circle reaches; no circle left of it sees black.
  Surface picture(40, 40, White);
  picture.fillRect({16, 16, 3, 3}, Black);
  setCanvas(picture);
  platform.answerInput("4");
  editor.run(Command::Circular);
  EXPECT_TRUE(SameSurface(picture, editor.document.undoSnapshots[0]));
  ColourValue left = canvas().pixel(12, 16);
  EXPECT_LT(RedOf(left), 255);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      ColourValue c = canvas().pixel(x, y);
      ASSERT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)) << x << "," << y;  // greys only
      if (x < 12) {
        ASSERT_EQ(c, White) << x << "," << y;
      }
    }

  // On a flat picture circles of the same colour change nothing inside.
  setCanvas(Surface(40, 40, Rgb(5, 6, 7)));
  platform.answerInput("4");
  editor.run(Command::Circular);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(canvas().pixel(x, y), Rgb(5, 6, 7)) << x << "," << y;
}

}  // namespace
}  // namespace ink
