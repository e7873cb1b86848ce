// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

// Every button from the same start: "Pencil" selected, a stamp armed and the
// selection frame shown. Commands are recorded instead of run.
struct ToolboxHarness : ToolHarness {
  ToolboxHarness() {
    // Registers recorders for the commands that buttons start. Each lambda holds this, so the
    // harness must stay where it was built.
    for (Command name : {Command::Open, Command::Save, Command::Print, Command::Undo, Command::Redo, Command::Cut,
                         Command::Copy, Command::Paste, Command::CaptureScreen})
      editor.commands.add(name, [this, name](Editor&) { ran.push_back(name); });
    select(Tool::Pencil);
    // The stamp and the frame both start switched on, so that a button which clears them leaves a
    // visible difference.
    editor.tools.stamp.armed = true;
    editor.overlays.selectionFrame.visible = true;
  }
  std::vector<Command> ran;
};

class ToolboxButtons : public ::testing::Test, public ToolboxHarness {};

// What one button must leave behind. A stampActive of -1 means a stamp is armed afterwards, and 0
// that none is.
struct ButtonCase {
  ToolboxButton button;
  const char* panel8;
  int stampActive;
  std::optional<Command> command;  // the command run, if any
  int stampSize;                   // 0: unchanged
};

// The start state matters when reading a row. For Undo, "Pencil" with 0 means the button kept the
// tool but dropped the stamp; for Cut, "Pencil" with -1 means it kept both. An empty text, as for
// SavePicture, means the tool panel is cleared.
const ButtonCase kButtonCases[] = {
    {ToolboxButton::NewPicture, "", -1, std::nullopt, 0},
    {ToolboxButton::OpenPicture, "Pencil", 0, Command::Open, 0},
    {ToolboxButton::SavePicture, "", 0, Command::Save, 0},
    {ToolboxButton::PrintPicture, "", 0, Command::Print, 0},
    {ToolboxButton::Pencil, "Pencil", 0, std::nullopt, 0},
    {ToolboxButton::Brush, "Brush", 0, std::nullopt, 0},
    {ToolboxButton::Smudge, "Smudge", 0, std::nullopt, 0},
    {ToolboxButton::FillRegion, "Fill Region", 0, std::nullopt, 0},
    {ToolboxButton::StealColour, "Steal Colour", 0, std::nullopt, 0},
    {ToolboxButton::DrawLine, "Draw Line", 0, std::nullopt, 0},
    {ToolboxButton::DrawEllipse, "Draw Elipse", 0, std::nullopt, 0},
    {ToolboxButton::DrawRectangle, "Draw Rectangle", 0, std::nullopt, 0},
    {ToolboxButton::CloneTool, "Clone Tool", 0, std::nullopt, 0},
    {ToolboxButton::InsertText, "Insert Text", 0, std::nullopt, 0},
    {ToolboxButton::ZoomWindow, "View Zoom", 0, std::nullopt, 0},
    {ToolboxButton::SelectColour, "", 0, std::nullopt, 0},
    {ToolboxButton::Undo, "Pencil", 0, Command::Undo, 0},
    {ToolboxButton::Redo, "Pencil", 0, Command::Redo, 0},
    {ToolboxButton::Polygon, "Polygon", 0, std::nullopt, 0},
    {ToolboxButton::SelectArea, "Select Area", 0, std::nullopt, 0},
    {ToolboxButton::SprayCan, "Spray Can", 0, std::nullopt, 0},
    {ToolboxButton::Stipple, "Stiple", 0, std::nullopt, 0},
    {ToolboxButton::Trace, "Trace", 0, std::nullopt, 0},
    {ToolboxButton::SpeechBalloonSmall, "Pencil", -1, std::nullopt, 200},
    {ToolboxButton::SpeechBalloonMedium, "Pencil", -1, std::nullopt, 295},
    {ToolboxButton::SpeechBalloonLarge, "Pencil", -1, std::nullopt, 430},
    {ToolboxButton::ThoughtBalloonSmall, "Pencil", -1, std::nullopt, 200},
    {ToolboxButton::ThoughtBalloonMedium, "Pencil", -1, std::nullopt, 295},
    {ToolboxButton::ThoughtBalloonLarge, "Pencil", -1, std::nullopt, 430},
    {ToolboxButton::ComicBorder1, "Pencil", -1, std::nullopt, 550},
    {ToolboxButton::ComicBorder2, "Pencil", -1, std::nullopt, 550},
    {ToolboxButton::ComicBorder3, "Pencil", -1, std::nullopt, 550},
    {ToolboxButton::Cut, "Pencil", -1, Command::Cut, 0},
    {ToolboxButton::Copy, "Pencil", -1, Command::Copy, 0},
    {ToolboxButton::Paste, "Pencil", -1, Command::Paste, 0},
    {ToolboxButton::Capture, "Pencil", -1, Command::CaptureScreen, 0},
};

TEST_F(ToolboxButtons, EachButtonSetsToolStampFrameAndRunsItsCommand) {
  for (const ButtonCase& c : kButtonCases) {
    SCOPED_TRACE(std::string(ButtonEntry(c.button).tip));
    ToolboxHarness fresh;  // each button from the same start
    // Zero is the table's mark for an unchanged size, so the field must start there.
    fresh.editor.tools.stamp.size = 0;
    // Answers are queued before the click because the prompts take them during it. The
    // allAnswersUsed check at the end then shows that the expected prompt really appeared.
    if (c.button == ToolboxButton::NewPicture)
      fresh.platform.answerMessage(MessageAnswer::No);  // "Are You Sure": keep the picture
    if (c.button == ToolboxButton::SelectColour) fresh.platform.answerColour(0x336699);
    if (c.button == ToolboxButton::Polygon) fresh.platform.answerInput("6");
    ToolboxClick(fresh.editor, c.button);

    EXPECT_EQ(fresh.editor.panels[PanelTool], c.panel8);
    EXPECT_EQ(fresh.editor.tools.stamp.armed, c.stampActive == -1);
    // Polygon is the one button that leaves the selection frame showing.
    EXPECT_EQ(fresh.editor.overlays.selectionFrame.visible, c.button == ToolboxButton::Polygon);
    std::vector<Command> expected;
    if (c.command) expected.push_back(*c.command);
    // Comparing the whole list also catches a command that ran twice or should not have run.
    EXPECT_EQ(fresh.ran, expected);
    EXPECT_EQ(fresh.editor.tools.stamp.size, c.stampSize);
    // NewPicture and Cut leave the stamp armed without choosing one, so their size of 0 keeps them
    // out of the index check.
    if (c.stampActive == -1 && c.stampSize) {
      EXPECT_EQ(fresh.editor.tools.stamp.index, ButtonEntry(c.button).stampIndex);
    }
    EXPECT_TRUE(fresh.platform.allAnswersUsed());
  }
}

TEST_F(ToolboxButtons, ZoomAndTraceButtonsShowTheirWindows) {
  ToolboxClick(editor, ToolboxButton::ZoomWindow);
  ToolboxClick(editor, ToolboxButton::Trace);
  EXPECT_EQ(platform.shownWindows, (std::vector<ToolWindow>{ToolWindow::Zoom, ToolWindow::Trace}));
}

TEST_F(ToolboxButtons, NewPictureAsksFirstAndKeepsAnArmedStamp) {
  editor.canvas.image().fill(Red);
  platform.answerMessage(MessageAnswer::No);
  ToolboxClick(editor, ToolboxButton::NewPicture);
  ASSERT_NE(platform.last("message"), nullptr);
  EXPECT_EQ(platform.last("message")->title, "User Reminder");
  EXPECT_EQ(at(5, 5), Red);
  // The first click used up its No, so this one needs two answers, taken in the order they are
  // queued.
  platform.answerMessage(MessageAnswer::Yes);
  platform.answerMessage(MessageAnswer::Discard);  // the red picture's changes
  ToolboxClick(editor, ToolboxButton::NewPicture);
  EXPECT_EQ(at(5, 5), White);
  EXPECT_EQ(editor.selectedTool(), Tool::None);
  EXPECT_TRUE(editor.tools.stamp.armed);
}

TEST_F(ToolboxButtons, SelectColourSetsTheLeftColourEvenWhenCancelled) {
  platform.answerColour(0x336699);
  ToolboxClick(editor, ToolboxButton::SelectColour);
  EXPECT_EQ(editor.colours.left, 0x336699);
  // A cancel leaves the dialog's colour as it was, and that colour is taken again.
  editor.colours.left = Red;
  // The left colour is Red at this point, so a cancel that merely left it alone would show as Red.
  // The expected 0x336699 survives from the first click, so both clicks must use the same editor.
  platform.answerColour(std::nullopt);
  ToolboxClick(editor, ToolboxButton::SelectColour);
  EXPECT_EQ(editor.colours.left, 0x336699);
}

// Uses ToolTest because ToolboxHarness would record the commands instead of running them. The
// history was reset on a white canvas, so Undo goes from red to white, and Redo needs the red
// picture that Undo put aside.
TEST_F(ToolTest, UndoAndRedoButtonsRunTheRealCommands) {
  editor.canvas.image().fill(Red);
  ToolboxClick(editor, ToolboxButton::Undo);
  EXPECT_EQ(at(0, 0), White);
  EXPECT_TRUE(editor.menu.get(Command::Redo).enabled);
  ToolboxClick(editor, ToolboxButton::Redo);
  EXPECT_EQ(at(0, 0), Red);
  EXPECT_FALSE(editor.menu.get(Command::Redo).enabled);
}

struct PolygonCase {
  const char* what;
  // Empty means that no count has been chosen yet, the case in which 6 is the fallback.
  std::optional<double> before;
  std::optional<std::string> answer;  // nullopt: Cancel
  double after;
};

TEST_F(ToolTest, PolygonPromptStoresTheClampedCount) {
  // A number is held to 3 to 20, so 25 gives 20 and 1 gives 3, and fractions are kept. Leading
  // blanks and trailing words are passed over: " 8 sides" gives 8. With no number at all, or a
  // cancel, the earlier count stays, or 6 if there was none.
  const PolygonCase cases[] = {
      {"too many", std::nullopt, "25", 20},
      {"too few", std::nullopt, "1", 3},
      {"in range", std::nullopt, "15", 15},
      {"the default", std::nullopt, "6", 6},
      {"fractional stays fractional", std::nullopt, "4.5", 4.5},
      {"leading number", std::nullopt, " 8 sides", 8},
      {"not a number keeps the count", 15.0, "abc", 15},
      {"not a number, none yet", std::nullopt, "abc", 6},
      {"empty text keeps the count", 9.0, "", 9},
      {"cancel keeps the count", 15.0, std::nullopt, 15},
      {"cancel, none yet", std::nullopt, std::nullopt, 6},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh platform and editor for each case keep one case's count and prompt from reaching the
    // next.
    FakePlatform p;
    Editor e(p);
    e.tools.polygon.sides = c.before;
    p.answerInput(c.answer);
    ToolboxClick(e, ToolboxButton::Polygon);
    ASSERT_TRUE(e.tools.polygon.sides.has_value());
    EXPECT_DOUBLE_EQ(*e.tools.polygon.sides, c.after);
    ASSERT_NE(p.last("input"), nullptr);
    EXPECT_EQ(p.last("input")->text, "How Many Sides (3 to 20)");
    EXPECT_EQ(p.last("input")->title, "Number of Sides to Polygon");
    // The Polygon tool is selected even when the prompt was cancelled.
    EXPECT_EQ(e.selectedTool(), Tool::Polygon);
  }
}

// Covers both states: an unset count stays unset, and a set one keeps its fraction.
TEST_F(ToolTest, OtherButtonsLeaveTheSideCountAlone) {
  ToolboxClick(editor, ToolboxButton::Pencil);
  EXPECT_FALSE(editor.tools.polygon.sides.has_value());
  editor.tools.polygon.sides = 4.5;
  ToolboxClick(editor, ToolboxButton::Brush);
  EXPECT_DOUBLE_EQ(*editor.tools.polygon.sides, 4.5);
}

}  // namespace
}  // namespace ink
