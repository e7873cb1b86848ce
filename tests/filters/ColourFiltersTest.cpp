// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "filters/ColourFilters.h"
#include "filters/FilterValues.h"
#include "filters/FilterTestSupport.h"
#include "support/SurfaceCompare.h"
#include "surface/Numbers.h"

namespace ink {
namespace {

using ColourFilters = EditorFixture;

// The rules as written, one pixel at a time, for comparison with the table-driven code.
int Whole(double v) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), 0, 255)); }
// Red is never read, and each result feeds the next before any rounding. Green and blue of 128
// give 128 * 128 / 256 = 64, then 128 * 64 / 256 = 32, then 64 * 32 / 256 = 8.
ColourValue WrittenGrey(ColourValue c) {
  double g = GreenOf(c), b = BlueOf(c);
  double r1 = std::abs(g * b / 256), g1 = std::abs(b * r1 / 256), b1 = std::abs(r1 * g1 / 256);
  return Rgb(Whole(r1), Whole(g1), Whole(b1));
}
// The intermediate values must stay unclamped. Pure green 255 gives 520.2, then about 2165, then
// about 21640, which all cap to white; clamping red and green to 255 first would make their
// difference, and so blue, 0.
ColourValue WrittenAqua(ColourValue c) {
  double g = GreenOf(c), b = BlueOf(c);
  double r1 = (g - b) * (g - b) / 125, g1 = (r1 - b) * (r1 - b) / 125, b1 = (r1 - g1) * (r1 - g1) / 125;
  return Rgb(Whole(r1), Whole(g1), Whole(b1));
}
// The factor is a float widened to double, and that decides near-halves: 0.73f lies slightly above
// 0.73, so 50 gives just over 36.5 and rounds to 37, where an exact half would go to the even 36.
// Red and green are clamped before rounding and blue after; the limits are whole numbers, so both
// orders agree.
ColourValue WrittenBrightness(ColourValue c, float f) {
  double r1 = RedOf(c) * static_cast<double>(f), g1 = GreenOf(c) * static_cast<double>(f);
  long long b1 = RoundHalfEven(BlueOf(c) * static_cast<double>(f));
  return Rgb(Whole(std::clamp(r1, 0.0, 255.0)), Whole(std::clamp(g1, 0.0, 255.0)),
             static_cast<int>(std::clamp<long long>(b1, 0, 255)));
}

TEST_F(ColourFilters, WorkedValues) {
  struct Case {
    Command command;
    ColourValue in, out;
  };
  // The Invert rows fit flipping the top two bits of each channel rather than taking 255 - v: 255
  // ^ 192 = 63 and 128 ^ 192 = 64. Black and white needs just one channel at 200 to give white;
  // 199 in all three is still black.
  for (Case c : {Case{Command::GreyScale, White, Rgb(254, 253, 251)},
                 {Command::GreyScale, Rgb(128, 128, 128), Rgb(64, 32, 8)},
                 {Command::GreyScale, Rgb(255, 0, 0), Black},
                 {Command::GreyScale, Rgb(255, 255, 0), Black},
                 {Command::GreyScale, Rgb(0, 255, 255), Rgb(254, 253, 251)},
                 {Command::GreyScale, Black, Black},
                 {Command::Aqua, White, Rgb(0, 255, 255)},
                 {Command::Aqua, Rgb(128, 128, 128), Rgb(0, 131, 137)},
                 {Command::Aqua, Rgb(0, 255, 0), White},
                 {Command::Aqua, Black, Black},
                 {Command::Aqua, Rgb(255, 0, 0), Black},
                 {Command::Invert, White, Rgb(63, 63, 63)},
                 {Command::Invert, Black, Rgb(192, 192, 192)},
                 {Command::Invert, Rgb(128, 64, 0), Rgb(64, 128, 192)},
                 {Command::BlackAndWhite, Rgb(199, 199, 199), Black},
                 {Command::BlackAndWhite, Rgb(200, 0, 0), White},
                 {Command::BlackAndWhite, Rgb(0, 200, 0), White},
                 {Command::BlackAndWhite, Rgb(0, 0, 200), White}})
    EXPECT_EQ(afterOnFlat(c.command, c.in), c.out) << c.command << " of " << std::hex << c.in;
}

TEST_F(ColourFilters, BrightnessAnswers) {
  struct Case {
    std::optional<std::string> answer;
    ColourValue in, out;
  };
  // Level 50 turns 255 into 127.5 and then 128, but 1 into 0.5 and then 0. Cancel, empty text,
  // words and numbers outside 0 to 200 leave the picture as it was.
  for (Case c : {Case{"100", Rgb(1, 128, 255), Rgb(1, 128, 255)},
                 {"50", Rgb(255, 1, 255), Rgb(128, 0, 128)},
                 {"200", Rgb(128, 127, 200), Rgb(255, 254, 255)},
                 {"0", White, Black},
                 {std::nullopt, White, White},
                 {"", White, White},
                 {"abc", White, White},
                 {"73", Rgb(50, 50, 50), Rgb(37, 37, 37)},
                 {"201", White, White},
                 {"-1", White, White}}) {
    platform.answerInput(c.answer);
    progress.values.clear();
    EXPECT_EQ(afterOnFlat(Command::Brightness, c.in), c.out) << c.answer.value_or("Cancel");
    // Progress tells a refused answer from one that ran. Level 100 is the exception to "unchanged
    // means refused": it alters no pixel here but still does the work and reports it.
    EXPECT_EQ(progress.values.empty(), c.in == c.out && c.answer != "100") << c.answer.value_or("Cancel");
  }
  EXPECT_EQ(platform.last("input")->title, "Brightness");
  EXPECT_EQ(platform.last("input")->text, "Enter Brightness Level (0-200), below 100 darker, above 100 lighter");
}

TEST_F(ColourFilters, EachTakesAnUndoSnapshotExceptBrightness) {
  for (Command command : {Command::Invert, Command::GreyScale, Command::Aqua, Command::BlackAndWhite,
                          Command::ReplaceIndividualColour, Command::Brightness}) {
    Surface before = NoisePicture(6, 4);
    setCanvas(before);
    // Emptied on each round, so a snapshot found afterwards can only come from this command.
    editor.document.undoSnapshots[0] = Surface();
    platform.answerInput("50");
    // Clears what setting up the canvas may have marked, so that the region checked below is the
    // command's own.
    editor.canvas.takeDirty();
    editor.run(command);
    bool snapshot = !editor.document.undoSnapshots[0].empty();
    EXPECT_EQ(snapshot, command != Command::Brightness) << command;
    if (snapshot) {
      EXPECT_TRUE(SameSurface(before, editor.document.undoSnapshots[0])) << command;
    }
    EXPECT_EQ(editor.canvas.dirty(), canvas().bounds()) << command << " refreshes the canvas";
  }
  platform.inputs.clear();
}

TEST_F(ColourFilters, InvertTwiceRestoresThePicture) {
  Surface picture = NoisePicture(7, 5);
  setCanvas(picture);
  editor.run(Command::Invert);
  // Without this check an Invert that did nothing would pass the round trip below.
  EXPECT_FALSE(canvas().samePixels(picture));
  editor.run(Command::Invert);
  EXPECT_TRUE(SameSurface(picture, canvas()));
  EXPECT_TRUE(progress.values.empty());  // no progress shown
}

// Large enough to be shared among threads, odd enough to catch edge slips.
TEST(ColourFilterArithmetic, EveryPixelFollowsTheWrittenRules) {
  for (auto [width, height] : {std::pair{1, 1}, {3, 2}, {641, 479}}) {
    Surface source = NoisePicture(width, height, width);
    NoProgress none;
    // The filters work on copies because the expected pictures are computed from source after they
    // have run.
    Surface grey = source, aqua = source, bright = source, dim = source, bw = source;
    grey.data();
    GreyScale(grey, none);
    Aqua(aqua, none);
    // A factor above 1 reaches the cap, as 200 * 1.37 = 274 does; 0.73 never can, since 255 gives
    // about 186.
    Brightness(bright, 1.37f, none);
    Brightness(dim, 0.73f, none);
    BlackAndWhite(bw, none);
    Surface expected[5] = {Surface(width, height), Surface(width, height), Surface(width, height),
                           Surface(width, height), Surface(width, height)};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        ColourValue c = source.pixel(x, y);
        expected[0].setPixel(x, y, WrittenGrey(c));
        expected[1].setPixel(x, y, WrittenAqua(c));
        expected[2].setPixel(x, y, WrittenBrightness(c, 1.37f));
        expected[3].setPixel(x, y, WrittenBrightness(c, 0.73f));
        bool dark = RedOf(c) < 200 && GreenOf(c) < 200 && BlueOf(c) < 200;
        expected[4].setPixel(x, y, dark ? Black : White);
      }
    EXPECT_TRUE(SameSurface(expected[0], grey)) << "grey " << width;
    EXPECT_TRUE(SameSurface(expected[1], aqua)) << "aqua " << width;
    EXPECT_TRUE(SameSurface(expected[2], bright)) << "brightness 137 " << width;
    EXPECT_TRUE(SameSurface(expected[3], dim)) << "brightness 73 " << width;
    EXPECT_TRUE(SameSurface(expected[4], bw)) << "black and white " << width;
  }
}

// Every level the box takes, on every channel value: halves (level 50) and
// results just past 255 are where whole-number shortcuts go wrong.
// Grey scale and aqua depend on green and blue alone: every pair.
TEST(ColourFilterArithmetic, GreyScaleAndAquaOfEveryGreenAndBlue) {
  // Green runs across and blue down, so the 65536 pixels hold each pair once. Red varies too, so a
  // filter that let it into the result would differ from the written rule.
  Surface pairs(256, 256);
  for (int b = 0; b < 256; ++b)
    for (int g = 0; g < 256; ++g) pairs.setPixel(g, b, Rgb((g * 5 + b) & 255, g, b));
  Surface grey = pairs, aqua = pairs;
  NoProgress none;
  GreyScale(grey, none);
  Aqua(aqua, none);
  for (int b = 0; b < 256; ++b)
    for (int g = 0; g < 256; ++g) {
      ASSERT_EQ(grey.pixel(g, b), WrittenGrey(pairs.pixel(g, b))) << "green " << g << " blue " << b;
      ASSERT_EQ(aqua.pixel(g, b), WrittenAqua(pairs.pixel(g, b))) << "green " << g << " blue " << b;
    }
}

TEST(ColourFilterArithmetic, BrightnessOfEveryLevelAndValue) {
  // In both rows each channel takes all 256 values: 7 and 11 are odd, so multiplying by them
  // modulo 256 only reorders the values.
  Surface ramp(256, 2);
  for (int v = 0; v < 256; ++v) {
    ramp.setPixel(v, 0, Rgb(v, 255 - v, (v * 7) & 255));
    ramp.setPixel(v, 1, Rgb((v * 11) & 255, v, 255 - v));
  }
  NoProgress none;
  std::vector<std::string> levels = {"0.001", "0.3", "0.39", "12.5", "99.99", "150.5", "199.999"};
  for (int level = 0; level <= 200; ++level) levels.push_back(std::to_string(level));
  for (const std::string& level : levels) {
    // The result is dereferenced unchecked, so every level in the list has to be one that
    // BrightnessFactor accepts, within 0 to 200.
    float factor = *BrightnessFactor(level);
    Surface result = ramp;
    Brightness(result, factor, none);
    Surface expected(256, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 256; ++x) expected.setPixel(x, y, WrittenBrightness(ramp.pixel(x, y), factor));
    EXPECT_TRUE(SameSurface(expected, result)) << "level " << level;
  }
}

TEST(ColourFilterProgress, ColumnLoopValues) {
  ProgressRecorder recorder;
  // Grey scale: (100 x) \ (W - 1) for x = 0 .. W; black and white: x (100 / W) in single precision.
  Surface three(3, 2);
  GreyScale(three, recorder);
  EXPECT_EQ(recorder.values, (std::vector<double>{0, 50, 100, 150}));
  recorder.values.clear();
  BlackAndWhite(three, recorder);
  // The division is done in single precision and widened afterwards; 100.0 / 3 in double would
  // differ in the low digits and fail the exact comparison.
  double third = static_cast<double>(100.0f / 3.0f);
  EXPECT_EQ(recorder.values, (std::vector<double>{0, third, 2 * third, 3 * third}));

  recorder.values.clear();
  Surface hundred(100, 3);
  Aqua(hundred, recorder);
  ASSERT_EQ(recorder.values.size(), 101u);
  EXPECT_EQ(recorder.values.back(), 101);  // the indicator ends showing 101

  recorder.values.clear();
  Surface one(1, 4);  // a divisor of 0: the indicator shows 100
  GreyScale(one, recorder);
  EXPECT_EQ(recorder.values, (std::vector<double>{100, 100}));

  recorder.values.clear();
  Surface five(5, 5);
  // Only the inner columns are visited, so the divisor is W - 2 = 3, and this time the division is
  // in double precision.
  ReplaceIndividualColour(five, White, Black, recorder);  // ScanX = 1 .. 3, ScanX (100 / 3)
  EXPECT_EQ(recorder.values, (std::vector<double>{100.0 / 3, 2 * (100.0 / 3), 3 * (100.0 / 3)}));
}

TEST_F(ColourFilters, ReplaceIndividualColourSparesTheOuterRing) {
  setCanvas(Surface(5, 4, Rgb(1, 2, 3)));
  editor.colours.left = Rgb(1, 2, 3);
  editor.colours.right = Rgb(9, 9, 9);
  // One step away in blue from the colour being replaced: it must survive, which shows that the
  // match is exact.
  editor.canvas.image().setPixel(2, 1, Rgb(1, 2, 4));
  editor.run(Command::ReplaceIndividualColour);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      // The outermost pixels hold the left colour too, yet they keep it; only the 3 by 2 inside is
      // open to replacement.
      bool ring = x == 0 || y == 0 || x == 4 || y == 3;
      ColourValue expected = ring ? Rgb(1, 2, 3) : (x == 2 && y == 1) ? Rgb(1, 2, 4) : Rgb(9, 9, 9);
      EXPECT_EQ(canvas().pixel(x, y), expected) << x << "," << y;
    }

  Surface before = NoisePicture(6, 6);
  before.setPixel(2, 2, Rgb(9, 9, 9));
  setCanvas(before);
  // With both colours equal, the pixel at (2, 2) matches and is replaced by itself, so the whole
  // picture must come out unchanged.
  editor.colours.left = editor.colours.right;
  editor.run(Command::ReplaceIndividualColour);
  EXPECT_TRUE(SameSurface(before, canvas()));
}

}  // namespace
}  // namespace ink
