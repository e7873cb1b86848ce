// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "core/Editor.h"
#include "core/Layout.h"
#include "core/Splash.h"
#include "editor/Startup.h"
#include "core/StatusBar.h"
#include "core/TrappedError.h"
#include "support/FakePlatform.h"

namespace ink {
namespace {

// Checks the main window's state after the start and after commands, status panel clicks and timer
// ticks, then the splash timing, the error texts and the band of the sizing pointer. The fixture
// opens the main window before each of its tests, so they begin from the start-up state. Results
// are read from the editor and from the fake platform, which records the dialogs and hands out
// prepared answers; an answer must be queued before the call that asks for it. The plain tests at
// the end call their functions without a main window.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenMainWindow(editor); }
  FakePlatform platform;
  Editor editor{platform};
};

TEST_F(ShellTest, StartUpStatesAndPanels) {
  for (int panel : {PanelProgress, PanelCursor, PanelTool}) EXPECT_EQ(editor.panels[panel], "") << panel;
  EXPECT_TRUE(editor.progressPanelPicture.empty());
  EXPECT_FALSE(editor.menu.get(Submenu::Scanner).enabled);  // no scanner interface
  EXPECT_FALSE(editor.menu.get(Command::Redo).enabled);
  EXPECT_FALSE(editor.menu.get(Command::Redo).enabled);
  EXPECT_TRUE(editor.menu.get(Command::ProgressBar).checked);
  for (Command name :
       {Command::HorizontalRuler, Command::VerticalRuler, Command::BasicToolbox, Command::AdvancedToolbox})
    EXPECT_FALSE(editor.menu.get(name).checked) << name;
  EXPECT_FALSE(editor.menu.recentFilesSeparatorVisible);
  // The numbers 0 to 5 make six entries, all hidden until there are recent files to name.
  for (int i = 0; i <= 5; ++i) EXPECT_FALSE(editor.menu.get(RecentFileCommand(i)).visible);
  EXPECT_EQ(editor.shell.leftColourSwatch.image().pixel(2, 2), Black);
  EXPECT_EQ(editor.shell.rightColourSwatch.image().pixel(2, 2), White);
  // The basic toolbox is up although neither toolbox entry is checked above: the marks do not tell
  // which one is shown.
  EXPECT_TRUE(editor.shell.basicToolboxVisible);
  EXPECT_EQ(editor.shell.toolboxSwitchLabel, "Basic Toolbox");
  EXPECT_EQ(editor.canvas.Font.size, 10);
  EXPECT_FALSE(editor.tools.stamp.armed);
}

TEST_F(ShellTest, SwapPanelTwiceRestoresBothColours) {
  editor.colours.left = 0x0000FF;
  editor.colours.right = 0x00FF00;
  StatusPanelClick(editor, PanelSwap);
  EXPECT_EQ(editor.colours.left, 0x00FF00);
  EXPECT_EQ(editor.colours.right, 0x0000FF);
  EXPECT_EQ(editor.shell.leftColourSwatch.image().pixel(0, 0), 0x00FF00);
  // The text frame takes the left colour, so a swap has to reach it as well.
  EXPECT_EQ(editor.overlays.textFrame.colour, 0x00FF00);
  StatusPanelClick(editor, PanelSwap);
  EXPECT_EQ(editor.colours.left, 0x0000FF);
  EXPECT_EQ(editor.colours.right, 0x00FF00);
  EXPECT_EQ(editor.shell.rightColourSwatch.image().pixel(0, 0), 0x00FF00);
}

TEST_F(ShellTest, OtherPanelsOnlyRepaintTheSwatches) {
  editor.colours.left = 0x336699;  // set behind the panels' back
  // The clicks must neither open the colour dialog nor swap anything. Their one visible effect is
  // that the left swatch catches up with the colour set directly above.
  for (int panel = 1; panel <= 8; ++panel) StatusPanelClick(editor, panel);
  EXPECT_EQ(platform.count("colour"), 0);
  EXPECT_EQ(editor.colours.left, 0x336699);
  EXPECT_EQ(editor.colours.right, White);
  EXPECT_EQ(editor.shell.leftColourSwatch.image().pixel(0, 0), 0x336699);
}

TEST_F(ShellTest, ColourDialogTakesItsColourEvenOnCancel) {
  editor.colours.left = 0x123456;
  // A cancelled dialog still hands over the colour chosen last, and that memory is shared by both
  // panels. It starts at black, so the left colour turns from 0x123456 to black; after 0x0000FF is
  // chosen for the right, a second cancel on the left gives 0x0000FF there too.
  platform.answerColour(std::nullopt);
  StatusPanelClick(editor, PanelLeftColour);
  EXPECT_EQ(editor.colours.left, Black);  // cancelled before any choice: black

  platform.answerColour(0x0000FF);
  StatusPanelClick(editor, PanelRightColour);
  EXPECT_EQ(editor.colours.right, 0x0000FF);
  EXPECT_EQ(editor.shell.rightColourSwatch.image().pixel(0, 0), 0x0000FF);

  platform.answerColour(std::nullopt);
  StatusPanelClick(editor, PanelLeftColour);
  EXPECT_EQ(editor.colours.left, 0x0000FF);  // the colour last chosen
  EXPECT_EQ(editor.overlays.textFrame.colour, 0x0000FF);
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(ShellTest, TimerFollowsSelectionFrameAndClipboard) {
  // The entries are set on the tick, not when the frame or the clipboard changes. Cut and Copy
  // follow the selection frame, Paste follows the clipboard.
  TimerTick(editor);
  EXPECT_FALSE(editor.menu.get(Command::Cut).enabled);
  EXPECT_FALSE(editor.menu.get(Command::Copy).enabled);
  EXPECT_FALSE(editor.menu.get(Command::Paste).enabled);
  editor.overlays.selectionFrame.visible = true;
  platform.clipboard = Surface(3, 3, Black);
  TimerTick(editor);
  EXPECT_TRUE(editor.menu.get(Command::Cut).enabled);
  EXPECT_TRUE(editor.menu.get(Command::Copy).enabled);
  EXPECT_TRUE(editor.menu.get(Command::Paste).enabled);
  editor.overlays.selectionFrame.visible = false;
  // Only the frame has gone; the clipboard still holds its picture, so Paste stays enabled.
  TimerTick(editor);
  EXPECT_FALSE(editor.menu.get(Command::Cut).enabled);
  EXPECT_TRUE(editor.menu.get(Command::Paste).enabled);
}

// Three things are kept apart here: the toolbox shown, the marks in the menu and the label of the
// switch button. A menu command sets the first two and leaves the label. The button changes its
// own label and shows the toolbox the new label names, leaving the marks.
TEST_F(ShellTest, ToolboxSwitchesKeepSeparateState) {
  editor.run(Command::AdvancedToolbox);
  EXPECT_FALSE(editor.shell.basicToolboxVisible);
  EXPECT_TRUE(editor.menu.get(Command::AdvancedToolbox).checked);
  EXPECT_FALSE(editor.menu.get(Command::BasicToolbox).checked);
  EXPECT_EQ(editor.shell.toolboxSwitchLabel, "Basic Toolbox");

  // The image button goes by its own label: it now shows the advanced toolbox, which is already up.
  editor.run(Command::ToolboxSwitch);
  EXPECT_FALSE(editor.shell.basicToolboxVisible);
  EXPECT_EQ(editor.shell.toolboxSwitchLabel, "Advanced Toolbox");
  EXPECT_EQ(editor.shell.toolboxSwitchTip, "Click here to enable Basic Toolbox.");
  EXPECT_TRUE(editor.menu.get(Command::AdvancedToolbox).checked);

  // The label goes from Advanced back to Basic, so the basic toolbox comes up while the menu still
  // marks the advanced one. The two agree again only after the menu command below.
  editor.run(Command::ToolboxSwitch);
  EXPECT_TRUE(editor.shell.basicToolboxVisible);
  EXPECT_EQ(editor.shell.toolboxSwitchLabel, "Basic Toolbox");
  EXPECT_EQ(editor.shell.toolboxSwitchTip, "Click here to enable Advanced Toolbox.");
  EXPECT_TRUE(editor.menu.get(Command::AdvancedToolbox).checked);  // the button never touches the marks

  editor.run(Command::BasicToolbox);
  EXPECT_TRUE(editor.menu.get(Command::BasicToolbox).checked);
  EXPECT_FALSE(editor.menu.get(Command::AdvancedToolbox).checked);
  EXPECT_TRUE(editor.shell.basicToolboxVisible);
}

TEST_F(ShellTest, ProgressBarSwitchShowsTheBlankOrTheBar) {
  // The bar is checked from the start, so the first run switches it off and puts the blank picture
  // into the panel.
  editor.run(Command::ProgressBar);
  EXPECT_FALSE(editor.menu.get(Command::ProgressBar).checked);
  EXPECT_TRUE(editor.progressPanelPicture.samePixels(editor.progressBlank.image()));
  EXPECT_EQ(editor.progressPanelPicture.pixel(5, 5), Silver);
  editor.run(Command::ProgressBar);
  EXPECT_TRUE(editor.menu.get(Command::ProgressBar).checked);
  EXPECT_TRUE(editor.progressPanelPicture.samePixels(editor.progressBar.image()));
}

TEST(Splash, PauseRunsEventsForMoreThanItsTime) {
  FakePlatform platform;
  platform.clockMs = 86'399'000;  // any clock value: only differences count
  platform.clockStepMs = 100;
  int rounds = 0;
  SplashPause(platform, 4000, [&] {
    ++rounds;
    // An exception from the callback must not end the pause: the count still reaches 40 after this
    // one in round 3.
    if (rounds == 3) throw std::runtime_error("ignored");
  });
  EXPECT_EQ(rounds, 40);  // 100 ms per round, until more than 4000 ms
  double loaded = platform.clockMs;
  int idles = 0;
  // 2500 ms count as already waited. At 100 ms a round the idle call runs at 2600, 2700, 2800,
  // 2900 and 3000, and 3100 is the first time over 3000, which makes five calls.
  WaitSince(platform, loaded - 2500, 3000, [&] { ++idles; });
  EXPECT_EQ(idles, 5);
}

TEST(Splash, PauseCanBeShortenedForTests) {
  SplashTimes normal = SplashTimesFrom(nullptr);
  EXPECT_EQ(normal.pauseMs, 4000);
  EXPECT_EQ(normal.closeAfterMs, 3000);
  // The closing time shrinks with the pause and stays at three quarters of it: 3000 of 4000, here
  // 300 of 400.
  SplashTimes quick = SplashTimesFrom("400");
  EXPECT_EQ(quick.pauseMs, 400);
  EXPECT_EQ(quick.closeAfterMs, 300);
  // Text that is no number, or a negative one, falls back to the normal pause.
  EXPECT_EQ(SplashTimesFrom("soon").pauseMs, 4000);
  EXPECT_EQ(SplashTimesFrom("-1").pauseMs, 4000);
}

TEST(TrappedErrors, ShowDescriptionAndNumber) {
  EXPECT_EQ(ErrorBoxText(DescribeError(std::bad_alloc())), "Out of memory (7)");
  // For a known exception type the fixed description replaces the exception's own text, here "x".
  // The plain runtime_error below keeps its text and gets number 51.
  EXPECT_EQ(ErrorBoxText(DescribeError(std::out_of_range("x"))), "Subscript out of range (9)");
  EXPECT_EQ(ErrorBoxText(DescribeError(std::runtime_error("Disk on fire"))), "Disk on fire (51)");
  FakePlatform platform;
  platform.answerMessage(MessageAnswer::Ok);
  // std::overflow_error is itself a runtime_error, so it has to be recognised before the general
  // case; otherwise the box would read "big (51)".
  ShowTrappedError(platform, std::overflow_error("big"));
  EXPECT_EQ(platform.last("message")->title, "Inkpanel Error");
  EXPECT_EQ(platform.last("message")->text, "Overflow (6)");
  EXPECT_EQ(platform.last("message")->icon, MessageIcon::Error);
}

TEST(FormSurface, SizingPointerOnlyInTheBandAtTheViewportsWidth) {
  // Without a third argument the band begins just past 7400; 7410 is still inside and 7420 is not.
  // Downwards it includes 10605. A third argument moves the band to that width, so 7410 drops out
  // and 15005 is in.
  EXPECT_FALSE(SizingPointerAt(7400, 100));
  EXPECT_TRUE(SizingPointerAt(7401, 100));
  EXPECT_TRUE(SizingPointerAt(7410, 10605));
  EXPECT_FALSE(SizingPointerAt(7410, 10606));
  EXPECT_FALSE(SizingPointerAt(7420, 100));
  // A grown window's view takes the band with it.
  EXPECT_FALSE(SizingPointerAt(7410, 100, 15000));
  EXPECT_TRUE(SizingPointerAt(15005, 100, 15000));
}

}  // namespace
}  // namespace ink
