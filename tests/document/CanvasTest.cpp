// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/Editor.h"
#include "editor/Startup.h"
#include "document/Canvas.h"
#include "document/UnsavedChanges.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

// Checks the canvas through the start, New, the reset, the size limit and the scroll bars. New()
// queues the width and then the height before NewPicture asks for them, since the fake platform
// hands its answers out in turn. The canvas is 4 pixels larger each way than the size typed, and
// the size panel shows the typed size. Scroll values and view sizes are in twips, 15 to a pixel. A
// changed picture brings up the save question first, so a test either queues an answer to it or
// calls MarkPictureUnchanged.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenMainWindow(editor); }

  void New(const std::string& width, const std::string& height) {
    platform.answerInput(width);
    platform.answerInput(height);
    NewPicture(editor);
  }
  std::string sizePanel() const { return editor.panels[PanelSize]; }

  FakePlatform platform;
  Editor editor{platform};
};

TEST_F(CanvasTest, StartsWithABlankCanvasOf525By404) {
  EXPECT_EQ(editor.canvas.width(), 525);
  EXPECT_EQ(editor.canvas.height(), 404);
  EXPECT_TRUE(SameSurface(Surface(525, 404, White), editor.canvas.image()));
  EXPECT_EQ(sizePanel(), "521,400");
  EXPECT_EQ(editor.panels[PanelFileName], "Untitled.BMP");
  EXPECT_EQ(editor.panels[PanelFileName], "Untitled.BMP");
  EXPECT_EQ(editor.colours.left, Black);
  EXPECT_EQ(editor.colours.right, White);
  // The undo history starts filled: every slot already holds the blank canvas.
  for (const Surface& slot : editor.document.undoSnapshots) EXPECT_TRUE(slot.samePixels(editor.canvas.image()));
}

TEST_F(CanvasTest, StartScrollBarsFitTheView) {
  // 7875 x 6060 twips in a view of 7155 x 5760.
  const ScrollBarState& x = editor.shell.horizontalScroll;
  const ScrollBarState& y = editor.shell.verticalScroll;
  EXPECT_TRUE(x.visible && x.enabled && y.visible && y.enabled);
  // The range of a bar is the part of the canvas that does not fit the view: 7875 - 7155 = 720
  // across and 6060 - 5760 = 300 down.
  EXPECT_EQ(x.max, 720);
  EXPECT_EQ(y.max, 300);
  EXPECT_EQ(x.largeChange, 286);  // 7155 / 25 = 286.2
  EXPECT_EQ(x.smallChange, 72);   // 71.55
  EXPECT_EQ(y.largeChange, 230);  // 230.4
  // A tenth of the view's 5760, where the horizontal bar takes a hundredth of its 7155.
  EXPECT_EQ(y.smallChange, 576);
}

TEST_F(CanvasTest, NewAsksWidthThenHeightAndAddsFour) {
  New("640", "400");
  ASSERT_EQ(platform.count("input"), 2);
  EXPECT_EQ(platform.asked[0].text, "Enter Picture Width");
  EXPECT_EQ(platform.asked[0].title, "Width (Pixels)");
  EXPECT_EQ(platform.asked[1].text, "Enter Picture Height");
  EXPECT_EQ(platform.asked[1].title, "Height (Pixels)");
  EXPECT_EQ(platform.count("message"), 0);
  EXPECT_EQ(editor.canvas.width(), 644);
  EXPECT_EQ(editor.canvas.height(), 404);
  EXPECT_EQ(sizePanel(), "640,400");
  // 644 pixels are 9660 twips; the view takes 7155 of them and the bar covers the other 2505.
  EXPECT_EQ(editor.shell.horizontalScroll.max, 9660 - 7155);
}

TEST_F(CanvasTest, NewResetsColoursFileNameAndHistory) {
  editor.colours.left = 0x123456;
  editor.panels[PanelFileName] = "/tmp/old.bmp";
  // This pixel makes the picture differ from its last unchanged state, so New asks about saving
  // and needs the Discard queued below.
  editor.canvas.image().setPixel(3, 3, Black);
  platform.answerMessage(MessageAnswer::Discard);  // "Save changes to /tmp/old.bmp ...?"
  New("200", "100");
  EXPECT_EQ(editor.colours.left, Black);
  EXPECT_EQ(editor.shell.leftColourSwatch.image().pixel(1, 1), Black);
  EXPECT_EQ(editor.panels[PanelFileName], "Untitled.BMP");
  EXPECT_TRUE(SameSurface(Surface(204, 104, White), editor.canvas.image()));
  for (const Surface& slot : editor.document.undoSnapshots) EXPECT_TRUE(slot.samePixels(editor.canvas.image()));
}

TEST_F(CanvasTest, TinyNewPictureNeedsNoScrollBars) {
  New("10", "10");
  EXPECT_EQ(editor.canvas.width(), 14);
  EXPECT_EQ(editor.canvas.height(), 14);
  EXPECT_EQ(sizePanel(), "10,10");
  for (const ScrollBarState* bar : {&editor.shell.horizontalScroll, &editor.shell.verticalScroll}) {
    EXPECT_FALSE(bar->visible);
    EXPECT_FALSE(bar->enabled);
  }
  EXPECT_EQ(editor.shell.horizontalScroll.largeChange, 20);  // (210 + 280) / 25 = 19.6
  EXPECT_EQ(editor.shell.horizontalScroll.smallChange, 5);   // 4.9
}

TEST_F(CanvasTest, CancelOrEmptyAnswerChangesNothing) {
  // Each of the two questions is once cancelled and once answered with an empty text.
  for (auto answers : {std::pair<std::optional<std::string>, std::optional<std::string>>{std::nullopt, "1"},
                       {"", "1"},
                       {"300", std::nullopt},
                       {"300", ""}}) {
    editor.canvas.image().setPixel(5, 5, Black);
    editor.panels[PanelFileName] = "drawing.bmp";
    MarkPictureUnchanged(editor);  // as if just saved: New asks nothing more
    platform.answerInput(answers.first);
    // The height is asked only after a usable width. An answer queued without that question would
    // stay behind and fail allAnswersUsed().
    if (answers.first && !answers.first->empty()) platform.answerInput(answers.second);
    NewPicture(editor);
    EXPECT_EQ(editor.canvas.width(), 525);
    EXPECT_EQ(editor.canvas.height(), 404);
    EXPECT_EQ(editor.canvas.image().pixel(5, 5), Black);
    EXPECT_EQ(editor.panels[PanelFileName], "drawing.bmp");
    EXPECT_TRUE(platform.allAnswersUsed());
  }
  EXPECT_EQ(platform.count("message"), 0);
}

TEST_F(CanvasTest, SizesThatAreNoPictureSizeAreRefusedAndChangeNothing) {
  struct Case {
    const char* width;
    const char* height;
    const char* title;
  };
  // A null height marks a width that is refused at once, before the height is asked. In the last
  // case the width 2181 is over the limit but still a number, so the height is asked and its "abc"
  // brings the error.
  const Case cases[] = {
      {"abc", nullptr, "Error"},   {"-5", nullptr, "Error"},  {"0", nullptr, "Error"}, {"12.5", nullptr, "Error"},
      {"12abc", nullptr, "Error"}, {"   ", nullptr, "Error"}, {"640", "-4", "Error"},  {"2181", "abc", "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + (c.height ? c.height : "-"));
    editor.canvas.image().setPixel(7, 7, Black);
    MarkPictureUnchanged(editor);
    // The platform is shared by all cases, so only the difference from this count shows that the
    // case brought exactly one message.
    int messages = platform.count("message");
    platform.answerInput(std::string(c.width));
    if (c.height) platform.answerInput(std::string(c.height));
    platform.answerMessage(MessageAnswer::Ok);
    NewPicture(editor);
    ASSERT_EQ(platform.count("message"), messages + 1);
    EXPECT_EQ(platform.last("message")->title, c.title);
    EXPECT_EQ(platform.last("message")->icon,
              std::string(c.title) == "Error" ? MessageIcon::Warning : MessageIcon::Error);
    EXPECT_EQ(editor.canvas.width(), 525);
    EXPECT_EQ(editor.canvas.image().pixel(7, 7), Black);
    EXPECT_TRUE(platform.allAnswersUsed());
  }
}

// A side over the limit is taken as typed: both sides are asked, then the
// canvas limit refuses the picture as too large and a blank canvas takes its
// place (as wide as asked where that width fits), with a fresh undo history.
TEST_F(CanvasTest, NewOverTheLimitAsksBothSidesThenResetsToABlankCanvas) {
  struct Case {
    const char* width;
    const char* height;
    int canvasWidth;
  };
  // The last number is the canvas width after the reset: 640 + 4 = 644 where only the height is
  // too large, and the starting 525 where the width is too large itself.
  const Case cases[] = {
      {"2181", "400", 525},
      {"640", "2181", 644},
      {"640", "5000", 644},
      {"2181", "2181", 525},
      {"99999999999999", "99999999999999", 525},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    // Everything the reset has to replace is first given another value: size, pixels, file name,
    // left colour and each undo slot. Without that, the checks below could pass on values left
    // from the case before.
    editor.canvas.resize(300, 200);
    editor.canvas.image().setPixel(7, 7, Black);
    editor.panels[PanelFileName] = "drawing.bmp";
    editor.colours.left = Silver;
    for (Surface& slot : editor.document.undoSnapshots) slot = Surface(1, 1, Black);
    MarkPictureUnchanged(editor);  // no save question before the sides are asked
    const int inputs = platform.count("input"), messages = platform.count("message");
    platform.answerMessage(MessageAnswer::Ok);
    New(c.width, c.height);
    EXPECT_EQ(platform.count("input"), inputs + 2);
    ASSERT_EQ(platform.count("message"), messages + 1);
    EXPECT_EQ(platform.last("message")->text, "The Picture is too large to load");
    EXPECT_EQ(platform.last("message")->title, "Memory Error");
    EXPECT_EQ(platform.last("message")->icon, MessageIcon::Error);
    EXPECT_TRUE(SameSurface(Surface(c.canvasWidth, 404, White), editor.canvas.image()));
    EXPECT_EQ(sizePanel(), std::to_string(c.canvasWidth - 4) + ",400");
    EXPECT_EQ(editor.panels[PanelFileName], "Untitled.BMP");
    EXPECT_EQ(editor.colours.left, Black);
    for (const Surface& slot : editor.document.undoSnapshots) EXPECT_TRUE(slot.samePixels(editor.canvas.image()));
    EXPECT_TRUE(platform.allAnswersUsed());
  }
  // An empty height still stops before anything changes.
  editor.canvas.image().setPixel(7, 7, Black);
  MarkPictureUnchanged(editor);
  const int messages = platform.count("message");
  New("2181", "");
  EXPECT_EQ(platform.count("message"), messages);
  EXPECT_EQ(editor.canvas.image().pixel(7, 7), Black);
}

TEST_F(CanvasTest, LargestNewPictureStaysWithinTheLimit) {
  // Blanks around a number are accepted. 2184 pixels make 32760 twips, which still fits; one pixel
  // more makes 32775, and a canvas of that height is refused in the next test.
  New(" 2180 ", "2180");
  EXPECT_EQ(editor.canvas.width(), 2184);  // 32760 twips
  EXPECT_EQ(sizePanel(), "2180,2180");
  EXPECT_EQ(platform.count("message"), 0);
}

TEST_F(CanvasTest, CanvasOverTheLimitIsRefusedAndReset) {
  // Resizing directly goes past the questions of New, which shows that FitScrollBarsToCanvas
  // checks the limit itself and does the reset.
  editor.canvas.resize(2200, 100);  // 33000 twips wide, as a too-large picture would make it
  platform.answerMessage(MessageAnswer::Ok);
  FitScrollBarsToCanvas(editor);
  const FakePlatform::Asked* box = platform.last("message");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "The Picture is too large to load");
  EXPECT_EQ(box->title, "Memory Error");
  EXPECT_EQ(box->icon, MessageIcon::Error);
  EXPECT_EQ(editor.canvas.width(), 525);
  EXPECT_EQ(editor.canvas.height(), 404);
  EXPECT_EQ(sizePanel(), "521,400");

  editor.canvas.resize(300, 2185);  // too high: the height comes back to 404, the width stays
  platform.answerMessage(MessageAnswer::Ok);
  FitScrollBarsToCanvas(editor);
  EXPECT_EQ(editor.canvas.width(), 300);
  EXPECT_EQ(editor.canvas.height(), 404);
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(CanvasTest, ToolboxNewAsksFirstAndKeepsTheWidth) {
  New("300", "100");
  editor.canvas.image().setPixel(1, 1, Black);
  // No at the first question ends the reset, so the save question does not follow although the
  // picture has a changed pixel.
  platform.answerMessage(MessageAnswer::No);
  ResetPicture(editor, ResetMode::AskFirst);
  EXPECT_EQ(platform.last("message")->text, "Are You Sure");
  EXPECT_EQ(platform.last("message")->title, "User Reminder");
  EXPECT_EQ(editor.canvas.height(), 104);
  EXPECT_EQ(editor.canvas.image().pixel(1, 1), Black);

  // Both answers are needed, in this order: Yes to "Are You Sure", then Discard for the changed
  // picture.
  platform.answerMessage(MessageAnswer::Yes);
  platform.answerMessage(MessageAnswer::Discard);  // then the picture's changes
  ResetPicture(editor, ResetMode::AskFirst);
  EXPECT_EQ(platform.last("message")->title, "Inkpanel");
  EXPECT_EQ(editor.canvas.width(), 304);
  // Only the height returns to its starting value, from 104 to 404; the width of 304 stays.
  EXPECT_EQ(editor.canvas.height(), 404);
  EXPECT_EQ(editor.canvas.image().pixel(1, 1), White);
  EXPECT_EQ(sizePanel(), "300,400");
}

TEST_F(CanvasTest, HorizontalBarAppearsOnlyWhenTheCanvasIsWiderThanTheView) {
  struct Case {
    int canvasWidth, canvasHeight;
    bool horizontal;
    int max;
  };
  // The view is 7155 twips wide (477 pixels); without the vertical bar 280 twips more.
  const Case cases[] = {{477, 404, false, 0}, {478, 404, true, 15}, {495, 300, false, 0},
                        {496, 300, true, 5},  {477, 384, false, 0}, {525, 385, true, 720}};
  // The vertical bar comes in above 384 pixels, since 384 x 15 = 5760 just fits. With it, 478
  // pixels are 7170 twips, 15 over the 7155. Without it there are 7435 twips: 495 pixels (7425)
  // fit, while 496 (7440) are 5 over. At 525 x 385 the height brings the vertical bar, so the
  // range is 7875 - 7155 = 720.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.canvasWidth) + " x " + std::to_string(c.canvasHeight));
    New(std::to_string(c.canvasWidth - 4), std::to_string(c.canvasHeight - 4));
    EXPECT_EQ(editor.shell.horizontalScroll.visible, c.horizontal);
    if (c.horizontal) {
      EXPECT_EQ(editor.shell.horizontalScroll.max, c.max);
    }
    EXPECT_EQ(editor.shell.verticalScroll.visible, c.canvasHeight * 15 > 5760);
  }
}

TEST_F(CanvasTest, CanvasFollowsTheScrollBarsAndComesBackWhenTheyGo) {
  // The canvas moves against the bar by the same number of twips, so a value of 300 puts its left
  // edge at -300.
  HorizontalScrollChange(editor, 300);
  VerticalScrollChange(editor, 120);
  EXPECT_EQ(editor.shell.canvasLeft, -300);
  EXPECT_EQ(editor.shell.canvasTop, -120);
  // The new canvas is only 14 x 15 = 210 twips wide. Left at -300 it would end at -90, out of
  // view, with no bar to bring it back, so the offsets and the bar's value have to return to 0.
  New("10", "10");
  EXPECT_EQ(editor.shell.canvasLeft, 0);
  EXPECT_EQ(editor.shell.canvasTop, 0);
  EXPECT_EQ(editor.shell.horizontalScroll.value, 0);
}

}  // namespace
}  // namespace ink
