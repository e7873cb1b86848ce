// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "core/Editor.h"
#include "filters/Progress.h"
#include "support/FakePlatform.h"

namespace ink {
namespace {

// Draws the filters' progress bar on a fake platform and checks its pixels, printed percentage and
// repaints. A percentage reaches the drawing code through the editor's filter state; the outcome
// is read back from the bar picture, the panel picture, the recorded text and the platform's
// repaint counter. The last test listens to the percentages reported while the canvas is copied
// for a filter.
constexpr ColourValue Lime = 0x00FF00;

// Records what is printed instead of rasterising a font.
struct PrintedText {
  std::string text;
  int x, y;
  ColourValue colour;
};
class RecordingText final : public TextRenderer {
 public:
  std::vector<PrintedText> printed;
  Rect draw(Surface&, int x, int y, std::string_view text, const FontSpec&, ColourValue colour) override {
    printed.push_back({std::string(text), x, y, colour});
    return {};
  }
  TextSize measure(std::string_view, const FontSpec&) override { return {10, 8}; }
};

struct ProgressFixture : ::testing::Test {
  FakePlatform platform;
  Editor editor{platform};
  RecordingText text;
  void SetUp() override {
    editor.canvas.setTextRenderer(&text);
    editor.menu[Command::ProgressBar].checked = true;
    InitProgressPictures(editor);
  }
  // ShowProgress takes no percentage of its own, so it has to be stored in the filter state before
  // the call.
  void show(double percent) {
    editor.filters.progressPercent = percent;
    ShowProgress(editor);
  }
};

TEST_F(ProgressFixture, BarPictureIsAFramedRowOf27LimeSegmentsAndTheBlankIsSilver) {
  const Surface& bar = editor.progressBar.image();
  ASSERT_EQ(bar.width(), 249);
  ASSERT_EQ(bar.height(), 12);
  int segments = 0;
  // A segment is counted at its left edge, lime with silver just before it, so x starts at 1.
  // Segments are 8 pixels wide with a gap of 1: the last runs from 26 * 9 + 1 = 235 to 242.
  for (int x = 1; x < 243; ++x) segments += bar.pixel(x, 5) == Lime && bar.pixel(x - 1, 5) == Silver;
  EXPECT_EQ(segments, 27);
  for (auto [x, y, colour] : std::vector<std::tuple<int, int, ColourValue>>{{0, 5, Silver},
                                                                            {5, 0, Silver},
                                                                            {5, 11, Silver},
                                                                            {1, 1, Lime},
                                                                            {8, 10, Lime},
                                                                            {9, 5, Silver},
                                                                            {242, 5, Lime},
                                                                            {243, 5, Silver},
                                                                            {244, 5, White},
                                                                            {248, 11, White}})
    EXPECT_EQ(bar.pixel(x, y), colour) << x << "," << y;
  EXPECT_TRUE(editor.progressBlank.image().samePixels(Surface(249, 12, Silver)));
}

TEST_F(ProgressFixture, SilverCoversTheBarFromTheRoundedPercentAndThePercentIsPrinted) {
  struct Case {
    double percent;
    int shown;
    // The bar follows the rounded percentage, halves to even: 37.5 becomes 38, 38 * 2.49 = 94.62,
    // and silver starts at 95. For 62 it starts at 154, but 153 is a gap, so the last lime pixel
    // is 152.
    int lastLime;
  };
  // p on the 0..100 scale of a 249-pixel box: silver from pixel round(p * 2.49).
  for (Case c : {Case{0, 0, -1}, {37.5, 38, 94}, {62.5, 62, 152}, {100, 100, 242}}) {
    text.printed.clear();
    // The percentages rise from case to case, so silver left over from a lower one would fail the
    // lime check.
    show(c.percent);
    const Surface& bar = editor.progressBar.image();
    for (int x = 1; x < 249; ++x) {
      bool lime = bar.pixel(x, 5) == Lime;
      if (x > c.lastLime) {
        EXPECT_FALSE(lime) << c.percent << " at " << x;
      } else if (x % 9 != 0) {
        EXPECT_TRUE(lime) << c.percent << " at " << x;
      }
    }
    ASSERT_EQ(text.printed.size(), 1u);
    EXPECT_EQ(text.printed[0].text, " " + std::to_string(c.shown) + " ");
    EXPECT_EQ(text.printed[0].x, 112);  // 45 of 100
    EXPECT_EQ(text.printed[0].y, 0);
    EXPECT_EQ(text.printed[0].colour, Black);
    EXPECT_TRUE(editor.progressPanelPicture.samePixels(bar));
  }
}

TEST_F(ProgressFixture, NothingIsDrawnWhileTheBarIsSwitchedOff) {
  editor.menu[Command::ProgressBar].checked = false;
  // Sharing pixels is a stricter test than equal colours: the bar must keep the very pixels it
  // had.
  Surface before = editor.progressBar.image();
  editor.progressPanelPicture = editor.progressBlank.image();
  show(50);
  EXPECT_TRUE(editor.progressBar.image().sharesPixelsWith(before));
  EXPECT_TRUE(editor.progressPanelPicture.sharesPixelsWith(editor.progressBlank.image()));
  EXPECT_EQ(platform.progressRepaints, 0);
  EXPECT_TRUE(text.printed.empty());
}

TEST_F(ProgressFixture, PanelIsRepaintedAtMostEvery50MsAndAlwaysAt100) {
  // The first call repaints and the other 99 find no time passed; 100 then repaints without
  // waiting.
  for (int p = 0; p < 100; ++p) show(p);  // the clock stands still
  EXPECT_EQ(platform.progressRepaints, 1);
  show(100);
  EXPECT_EQ(platform.progressRepaints, 2);
  show(100);  // nothing new to show
  EXPECT_EQ(platform.progressRepaints, 2);

  platform.clockStepMs = 20;  // each look at the clock: 20 ms more work done
  for (int p = 0; p < 30; ++p) show(p);
  EXPECT_EQ(platform.progressRepaints, 2 + 10);  // every third step is 60 ms after the last repaint
}

TEST_F(ProgressFixture, LoadingCopiesTheCanvasAndMovesTheBarTo50) {
  struct Recorder final : Progress {
    std::vector<double> seen;
    void report(double p) override { seen.push_back(p); }
  } recorder;
  editor.filters.observer = &recorder;
  editor.canvas = PictureBox(3, 5);
  // One odd pixel tells a real copy from a blank picture of the same size.
  editor.canvas.image().setPixel(1, 2, 0x123456);
  CopyCanvasToFilterSource(editor);
  EXPECT_TRUE(editor.filters.filterSource.samePixels(editor.canvas.image()));
  // Row y of five reports (100 * y / 4) / 2, so row 1 gives 12.5 and row 4 gives 50.
  EXPECT_EQ(recorder.seen, (std::vector<double>{0, 12.5, 25, 37.5, 50}));

  recorder.seen.clear();
  editor.canvas = PictureBox(4, 1);  // one row: no division by zero
  CopyCanvasToFilterSource(editor);
  EXPECT_EQ(recorder.seen, std::vector<double>{100});
}

}  // namespace
}  // namespace ink
