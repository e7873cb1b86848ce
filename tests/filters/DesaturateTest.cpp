// SPDX-License-Identifier: GPL-3.0-or-later
// "Desaturate": the luminance of ITU-R BT.601, 0.299 r + 0.587 g + 0.114 b,
// rounded to the nearest whole number, halves to even.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/Operations.h"
#include "filters/ColourFilters.h"
#include "filters/FilterTestSupport.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

// Every one of the 2^24 colours once: red across, green and blue down.
Surface EveryColour() {
  Surface s(4096, 4096);
  for (int y = 0; y < 4096; ++y)
    for (int x = 0; x < 4096; ++x) {
      const int colour = y * 4096 + x;
      s.setPixel(x, y, Rgb(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16));
    }
  return s;
}

TEST(Desaturate, EveryColourGetsItsLuminanceRoundedHalvesToEven) {
  Surface picture = EveryColour();
  NoProgress quiet;
  Desaturate(picture, quiet);
  for (int y = 0; y < 4096; ++y)
    for (int x = 0; x < 4096; ++x) {
      const int colour = y * 4096 + x;
      const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = colour >> 16;
      // The weights in thousandths make the luminance a fraction with an exact
      // double quotient at every half, so nearbyint rounds the true value.
      const int thousandths = 299 * r + 587 * g + 114 * b;
      const int want = static_cast<int>(std::nearbyint(thousandths / 1000.0));
      const ColourValue got = picture.pixel(x, y);
      ASSERT_EQ(got, Rgb(want, want, want)) << r << "," << g << "," << b;
      ASSERT_LE(std::fabs(want - (0.299 * r + 0.587 * g + 0.114 * b)), 0.5 + 1e-9);
    }
}

TEST(Desaturate, WorkedValues) {
  struct Case {
    ColourValue in;
    int grey;
  } cases[] = {
      {Rgb(255, 255, 255), 255}, {Rgb(0, 0, 0), 0},     {Rgb(255, 0, 0), 76},     // 76.245
      {Rgb(0, 255, 0), 150},     {Rgb(0, 0, 255), 29},  {Rgb(255, 255, 0), 226},  // 225.93
      {Rgb(0, 0, 250), 28},      {Rgb(6, 238, 0), 142},                           // 28.5 and 141.5: halves to even
  };
  for (const Case& c : cases) {
    Surface s(1, 1, c.in);
    NoProgress quiet;
    Desaturate(s, quiet);
    EXPECT_EQ(s.pixel(0, 0), Rgb(c.grey, c.grey, c.grey)) << std::hex << c.in;
  }
}

using DesaturateCommand = EditorFixture;

// The menu command beside "Grey Scale": an undo step, the progress of the
// colour filters, and the batch tool's name.
TEST_F(DesaturateCommand, IsAFilterBesideGreyScaleWithUndoAndProgress) {
  const Surface picture = NoisePicture(30, 20);
  setCanvas(picture);
  editor.run(Command::Desaturate);
  Surface expected = picture;
  NoProgress quiet;
  Desaturate(expected, quiet);
  EXPECT_TRUE(SameSurface(expected, canvas()));
  EXPECT_TRUE(SameSurface(picture, editor.document.undoSnapshots[0]));
  ASSERT_FALSE(progress.values.empty());
  EXPECT_EQ(progress.values.back(), 103);  // (100 x 30) \ 29 at the last column, as "Grey Scale" shows

  const Operation* op = FindBatchOperation("desaturate");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->command, Command::Desaturate);
  EXPECT_EQ(op->caption, "Desaturate");
  EXPECT_EQ(op->parentMenu, Submenu::Filters);
  auto ops = Operations();
  for (std::size_t i = 0; i + 1 < ops.size(); ++i)
    if (ops[i].command == Command::GreyScale) {
      EXPECT_EQ(ops[i + 1].command, Command::Desaturate);
    }
}

}  // namespace
}  // namespace ink
