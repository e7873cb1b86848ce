// SPDX-License-Identifier: GPL-3.0-or-later
// Capture Screen, and the clipboard as the timer and the commands see it.
#include <gtest/gtest.h>

#include "core/Editor.h"
#include "document/UnsavedChanges.h"
#include "editor/Startup.h"
#include "core/StatusBar.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

Surface Screen(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, Rgb(x % 251, y % 241, (x + y) % 239));
  return s;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenMainWindow(editor); }
  FakePlatform platform;
  Editor editor{platform};
};

TEST_F(ClipboardTest, CaptureScreenFillsTheCanvasThroughTheClipboard) {
  const Surface screen = Screen(800, 600);
  platform.screenShot = screen;
  editor.canvas.image().fill(Black);
  MarkPictureUnchanged(editor);  // Capture asks nothing first
  editor.tools.stamp.armed = true;
  editor.selectTool(Tool::Pencil);

  editor.run(Command::CaptureScreen);

  EXPECT_TRUE(SameSurface(screen, editor.canvas.image()));
  ASSERT_TRUE(platform.clipboard);
  EXPECT_TRUE(SameSurface(screen, *platform.clipboard)) << "the capture stays on the clipboard";
  EXPECT_EQ(editor.panels[PanelFileName], "Screen Capture.BMP");
  EXPECT_EQ(editor.panels[PanelFileName], "Screen Capture.BMP");
  EXPECT_EQ(editor.panels[PanelSize], "796,596");
  for (const Surface& slot : editor.document.undoSnapshots) EXPECT_TRUE(slot.samePixels(screen));
  // 12000 twips across a view of 7155: the canvas scrolls both ways.
  EXPECT_TRUE(editor.shell.horizontalScroll.visible);
  EXPECT_TRUE(editor.shell.verticalScroll.visible);
  EXPECT_TRUE(editor.tools.stamp.armed);
  EXPECT_EQ(editor.selectedTool(), Tool::Pencil);
  EXPECT_EQ(platform.count("message"), 0);

  // The undo history now holds only the capture.
  editor.run(Command::Undo);
  EXPECT_TRUE(SameSurface(screen, editor.canvas.image()));

  TimerTick(editor);
  EXPECT_TRUE(editor.menu.get(Command::Paste).enabled);
}

TEST_F(ClipboardTest, CaptureOfAScreenBeyondTheCanvasLimitIsRefused) {
  // 2185 pixels are 32775 twips, past the 32767 the canvas may measure.
  platform.screenShot = Screen(2185, 1200);
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::CaptureScreen);
  const FakePlatform::Asked* asked = platform.last("message");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->text, "The Picture is too large to load");
  EXPECT_EQ(asked->title, "Memory Error");
  EXPECT_EQ(editor.canvas.width(), 525);
  EXPECT_EQ(editor.canvas.height(), 404);
  EXPECT_TRUE(SameSurface(Surface(525, 404, White), editor.canvas.image()));
  EXPECT_EQ(editor.panels[PanelFileName], "Untitled.BMP");
  EXPECT_EQ(editor.panels[PanelSize], "521,400");
  for (const Surface& slot : editor.document.undoSnapshots) EXPECT_TRUE(slot.samePixels(editor.canvas.image()));
}

TEST_F(ClipboardTest, CaptureThatFailsSaysSoAndKeepsThePicture) {
  platform.screenShot.reset();
  platform.answerMessage(MessageAnswer::Discard);  // the black picture's changes
  platform.answerMessage(MessageAnswer::Ok);
  editor.canvas.image().fill(Black);
  editor.run(Command::CaptureScreen);
  ASSERT_NE(platform.last("message"), nullptr);
  EXPECT_EQ(platform.last("message")->text, "The screen could not be captured");
  EXPECT_EQ(editor.canvas.image().pixel(10, 10), Black);
  EXPECT_EQ(editor.panels[PanelFileName], "Untitled.BMP");
}

// Where the platform knows why a grab gave nothing (no screenshot portal), the box says it.
TEST_F(ClipboardTest, CaptureThatFailsSaysWhyWhenThePlatformKnows) {
  platform.screenShot.reset();
  platform.screenShotFailure = "no screenshot service answered";
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::CaptureScreen);
  ASSERT_NE(platform.last("message"), nullptr);
  EXPECT_EQ(platform.last("message")->text, "The screen could not be captured: no screenshot service answered");
  EXPECT_EQ(editor.panels[PanelFileName], "Untitled.BMP");
}

TEST_F(ClipboardTest, PasteTakesThePictureAsItIsNow) {
  platform.clipboard = Screen(30, 20);
  editor.run(Command::Paste);
  EXPECT_EQ(editor.selectedTool(), Tool::Paste);
  EXPECT_EQ(editor.overlays.pastedPicture.width, 30);
  EXPECT_EQ(editor.overlays.pastedPicture.height, 20);
  EXPECT_FALSE(editor.overlays.pastedPicture.visible) << "shown by the first press";
  // A later change of the clipboard does not reach a paste already chosen.
  platform.clipboard = Surface(5, 5, Black);
  EXPECT_TRUE(SameSurface(Screen(30, 20), editor.overlays.pastedPicture.picture));
}

// A clipboard whose owner does not answer in time: Paste says it could not
// read it and leaves the tool, the paste box and the canvas as they were.
TEST_F(ClipboardTest, PasteFromAnOwnerThatDoesNotAnswerSaysSoAndChangesNothing) {
  editor.selectTool(Tool::Pencil);
  editor.overlays.pastedPicture.picture = Surface(4, 4, Black);
  const Surface before = editor.canvas.image();
  platform.clipboard = Screen(30, 20);
  platform.clipboardSilent = true;
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Paste);
  const auto* box = platform.last("message");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "The clipboard could not be read: the program holding it does not answer");
  EXPECT_EQ(box->title, "Error");
  EXPECT_EQ(box->icon, MessageIcon::Error);
  EXPECT_EQ(editor.selectedTool(), Tool::Pencil);
  EXPECT_TRUE(SameSurface(Surface(4, 4, Black), editor.overlays.pastedPicture.picture));
  EXPECT_TRUE(SameSurface(before, editor.canvas.image()));

  platform.clipboardSilent = false;  // it answers again
  editor.run(Command::Paste);
  EXPECT_EQ(editor.selectedTool(), Tool::Paste);
  EXPECT_EQ(editor.overlays.pastedPicture.width, 30);
}

}  // namespace
}  // namespace ink
