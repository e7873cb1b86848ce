// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Editor.h"
#include "core/Rulers.h"
#include "core/StatusBar.h"
#include "document/PictureFile.h"
#include "support/FakePlatform.h"
#include "surface/Numbers.h"

namespace ink {
namespace {

// Checks the ruler windows: caption, size, scale, pointer marker and menu marks. The editor holds
// each ruler's state in editor.shell.rulers, while the fake platform knows which windows are open,
// so a ruler can be loaded without being shown. The ruler commands switch a window on and off,
// RedrawHorizontalRuler brings the horizontal one in line with the picture, and TimerTick moves
// the markers. The two references point into the editor and must therefore be declared after it.
struct RulersFixture : ::testing::Test {
  FakePlatform platform;
  Editor editor{platform};
  RulerWindowState& horizontal = editor.shell.rulers.horizontal;
  RulerWindowState& vertical = editor.shell.rulers.vertical;
};

TEST_F(RulersFixture, CaptionNamesTheWidthOfA640PixelPictureInCentimetres) {
  editor.canvas.setPicture(Surface(640, 480, White));
  RedrawHorizontalRuler(editor);
  EXPECT_EQ(horizontal.caption, "X Ruler - 16.8254cm");
  // Loaded but not shown until switched on; the window follows the canvas's width.
  EXPECT_TRUE(horizontal.loaded);
  // Two pixels more than the picture's 640.
  EXPECT_EQ(horizontal.width, 642);
  EXPECT_TRUE(platform.shownWindows.empty());
  EXPECT_FALSE(editor.menu.get(Command::HorizontalRuler).checked);

  // Switching it on now shows the same window with its caption.
  editor.run(Command::HorizontalRuler);
  EXPECT_EQ(horizontal.caption, "X Ruler - 16.8254cm");
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::HorizontalRuler));
}

TEST_F(RulersFixture, OpeningA640PixelPictureNamesItsWidthInTheCaption) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ruler-" + std::to_string(::getpid()) + ".bmp")).string();
  // An empty result means the file was written; without it there would be nothing to open.
  ASSERT_EQ(SaveBitmap24(Surface(640, 100, White), path), "");
  platform.answerOpen(path);
  editor.run(Command::Open);
  // The picture has been read by now, so the file can go before the checks.
  std::filesystem::remove(path);
  EXPECT_EQ(horizontal.caption, "X Ruler - 16.8254cm");
  EXPECT_EQ(horizontal.width, 642);
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::HorizontalRuler)) << "loaded, not shown";
}

TEST_F(RulersFixture, TogglesShowAndCloseWithTheCheckMark) {
  editor.run(Command::HorizontalRuler);
  editor.run(Command::VerticalRuler);
  EXPECT_TRUE(editor.menu.get(Command::HorizontalRuler).checked);
  EXPECT_TRUE(editor.menu.get(Command::VerticalRuler).checked);
  EXPECT_TRUE(horizontal.loaded);
  EXPECT_TRUE(vertical.loaded);
  EXPECT_EQ(horizontal.caption, "");  // empty until a picture is opened

  editor.run(Command::HorizontalRuler);
  EXPECT_FALSE(editor.menu.get(Command::HorizontalRuler).checked);
  EXPECT_FALSE(horizontal.loaded);
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::HorizontalRuler));
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::VerticalRuler));
}

TEST_F(RulersFixture, ClosingByTheCloseBoxClearsTheCheckMarkAndTheEntryShowsItAnew) {
  editor.run(Command::VerticalRuler);
  // This closes the window on the platform's side only; the test calls CloseVerticalRuler itself
  // to tell the editor about it.
  platform.closeToolWindow(ToolWindow::VerticalRuler);  // the user's close box
  CloseVerticalRuler(editor);
  EXPECT_FALSE(editor.menu.get(Command::VerticalRuler).checked);
  EXPECT_FALSE(vertical.loaded);

  editor.run(Command::VerticalRuler);
  EXPECT_TRUE(editor.menu.get(Command::VerticalRuler).checked);
  EXPECT_TRUE(vertical.loaded);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::VerticalRuler));
}

TEST_F(RulersFixture, VerticalRulerKeepsTheHeightItGotWhenLoaded) {
  editor.run(Command::VerticalRuler);
  int loadedHeight = vertical.height;
  EXPECT_EQ(loadedHeight, editor.canvas.height() + 18);
  editor.canvas.setPicture(Surface(300, 900, White));
  // The canvas has changed its height, yet this redraw must not touch the vertical ruler, which
  // takes its height only on loading.
  RedrawHorizontalRuler(editor);
  EXPECT_EQ(vertical.height, loadedHeight);
}

// The pixel column of a tick on the horizontal scale: black in the tick's band.
bool TickAt(const Surface& scale, int x) { return scale.pixel(x, 6) == Black && scale.pixel(x, 13) == Black; }

TEST_F(RulersFixture, ScaleHasWholeCentimetreTicksAndTenthTicks) {
  editor.run(Command::HorizontalRuler);
  const Surface& scale = horizontal.scale.image();
  for (int cm : {0, 1, 2, 10, 59}) {
    // A centimetre need not fall on a whole pixel, so the position is rounded to a column before
    // the scale is sampled.
    int x = static_cast<int>(RoundHalfEven(RulerPixels(cm)));
    EXPECT_TRUE(TickAt(scale, x)) << cm << " cm";
    EXPECT_EQ(scale.pixel(x, 4), Black) << "whole ticks reach up to 0.1 cm";
  }
  int tenth = static_cast<int>(RoundHalfEven(RulerPixels(1.3)));
  EXPECT_TRUE(TickAt(scale, tenth));
  // TickAt samples rows 6 and 13, which both kinds of tick cover. Row 4 tells them apart: black
  // above a whole centimetre, white above a tenth.
  EXPECT_EQ(scale.pixel(tenth, 4), White) << "small ticks start at 0.15 cm";
  // Two columns further on lies the gap before the next tick, which shows that the band is not
  // simply black throughout.
  EXPECT_FALSE(TickAt(scale, tenth + 2));
}

TEST_F(RulersFixture, MarkerFollowsTheMouseOnTheTimerOnlyWhileTheRulerIsShown) {
  editor.run(Command::HorizontalRuler);
  editor.run(Command::VerticalRuler);
  // Two centimetres right and three down on the canvas.
  editor.shell.rulers.pointerX = PixelsToCentimetres(RulerPixels(2));
  editor.shell.rulers.pointerY = PixelsToCentimetres(RulerPixels(3));
  // Setting the pointer position moves nothing by itself; the markers take it over on this tick,
  // in centimetres.
  TimerTick(editor);
  EXPECT_DOUBLE_EQ(horizontal.marker.x1, 2.0);
  EXPECT_DOUBLE_EQ(horizontal.marker.x2, 2.0);
  EXPECT_DOUBLE_EQ(vertical.marker.y1, 3.0);
  int markerColumn = static_cast<int>(RoundHalfEven(RulerPixels(horizontal.marker.x1)));
  EXPECT_TRUE(TickAt(horizontal.scale.image(), markerColumn)) << "the marker sits on the 2 cm tick";

  editor.run(Command::VerticalRuler);  // hidden: its marker stays where it was
  // Neither the old 3 nor this 5 may turn up below: switching the ruler off unloads it, its marker
  // reads 0, and the tick passes it by. The horizontal marker stays at 2 because pointerX has not
  // changed.
  editor.shell.rulers.pointerY = 5;
  TimerTick(editor);
  EXPECT_DOUBLE_EQ(vertical.marker.y1, 0.0) << "unloaded rulers start afresh";
  EXPECT_DOUBLE_EQ(horizontal.marker.x1, 2.0);
}

}  // namespace
}  // namespace ink
