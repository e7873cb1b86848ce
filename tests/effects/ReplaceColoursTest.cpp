// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "effects/ChannelTables.h"
#include "effects/ColourReplacement.h"
#include "effects/ReplaceColours.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

// A level is a percentage applied to its own channel, so 100 leaves the value alone. At 150, 3
// becomes 4.5 and then 4, while 5 becomes 7.5 and then 8, the even neighbour each time. At 200,
// 128 would give 256 and stops at 255.
TEST(ReplaceColours, ScalesEachChannelRoundingHalvesToEvenAndCapping) {
  struct Case {
    ColourLevels levels;
    ColourValue in, out;
  };
  for (Case c :
       {Case{{0, 100, 100}, Rgb(200, 10, 20), Rgb(0, 10, 20)}, Case{{150, 150, 150}, Rgb(3, 5, 3), Rgb(4, 8, 4)},
        Case{{100, 200, 100}, Rgb(1, 128, 1), Rgb(1, 255, 1)}, Case{{100, 200, 100}, Rgb(1, 127, 1), Rgb(1, 254, 1)},
        Case{{100, 100, 99.5f}, Rgb(0, 0, 100), Rgb(0, 0, 100)},  // 99.5 rounds to the even 100
        Case{{100, 100, 100}, 0x123456, 0x123456}}) {
    Surface canvas(3, 2, c.in);
    NoProgress none;
    ReplaceColours(canvas, c.levels, none);
    EXPECT_EQ(canvas.pixel(2, 1), c.out) << std::hex << c.in;
  }
}

TEST(ChannelTables, VectorAndPortableCodeMapEveryChannelAlike) {
  ChannelTables tables;
  // Each channel gets a different map, so a mix-up between channels shows. Blue wraps round: 100
  // gives 700 & 255 = 188.
  for (int c = 0; c < 256; ++c) {
    tables.red[c] = static_cast<std::uint8_t>(255 - c);
    tables.green[c] = static_cast<std::uint8_t>(c / 3);
    tables.blue[c] = static_cast<std::uint8_t>((c * 7) & 255);
  }
  std::vector<StoredPixel> pixels(1000 + 7);  // not a multiple of the vector width
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = ToStored(static_cast<ColourValue>(i * 2654435761u));
  std::vector<StoredPixel> vector = pixels, portable = pixels;
  ApplyChannelTables(vector.data(), vector.size(), tables, true);
  ApplyChannelTables(portable.data(), portable.size(), tables, false);
  EXPECT_EQ(vector, portable);
  // Two runs that agree could still both be wrong, so a few pixels are also worked out from the
  // formulas, the very last one (1006) among them.
  for (std::size_t i : {0u, 15u, 16u, 999u, 1006u}) {
    ColourValue in = FromStored(pixels[i]);
    EXPECT_EQ(FromStored(vector[i]), Rgb(255 - RedOf(in), GreenOf(in) / 3, (BlueOf(in) * 7) & 255)) << i;
  }
}

// Column x of W reports 100 x / (W - 1), so five columns go up in steps of 25. A single column
// would divide by zero; it reports 100 once and is still recoloured.
TEST(ReplaceColours, ProgressPerColumnAndOneHundredOnAOnePixelCanvas) {
  Surface wide(5, 3, White);
  ProgressLog progress;
  ReplaceColours(wide, {0, 0, 0}, progress);
  EXPECT_EQ(progress.values, (std::vector<double>{0, 25, 50, 75, 100}));
  Surface narrow(1, 4, White);
  ProgressLog one;
  ReplaceColours(narrow, {0, 0, 0}, one);
  EXPECT_EQ(one.values, std::vector<double>{100});
  EXPECT_EQ(narrow.pixel(0, 3), Black);
}

TEST(ReplaceColours, MiddleMeansStrictlyBetween99And101) {
  EXPECT_TRUE(AllLevelsAtMiddle({100, 100, 100}));
  EXPECT_TRUE(AllLevelsAtMiddle({100.5f, 99.01f, 100}));
  EXPECT_FALSE(AllLevelsAtMiddle({99, 100, 100}));
  EXPECT_FALSE(AllLevelsAtMiddle({100, 100, 101}));
}

// A marker stays within 0 to 200, and its label is the marker less 100, rounded down: 99.5 gives
// -0.5 and so "-1". The steps share one model, so the last two expect the 99.5 that the fourth
// left behind.
TEST(ColourReplacementModel, LeftDragsMoveTheMarkerClampedAndLabelled) {
  ColourReplacementModel model;
  EXPECT_EQ(model.label(1), "0");
  struct Step {
    int scale, buttons;
    float x;
    float marker;
    const char* label;
  };
  for (Step s : {Step{0, 1, 157.25f, 157.25f, "57"}, Step{0, 1, -12, 0, "-100"}, Step{1, 1, 200.6f, 200, "100"},
                 Step{2, 1, 99.5f, 99.5f, "-1"}, Step{2, 3, 10, 99.5f, "-1"},  // left with right held: nothing
                 Step{2, 2, 10, 99.5f, "-1"}}) {
    model.mouse(s.scale, s.buttons, s.x);
    EXPECT_EQ(model.marker(s.scale), s.marker) << s.x;
    EXPECT_EQ(model.label(s.scale), s.label) << s.x;
  }
  EXPECT_EQ(model.levels().green, 200);
}

}  // namespace
}  // namespace ink
