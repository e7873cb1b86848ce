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
    for (const char* name : {"OpFil", "SavFil", "PrintPicNow", "UndoLast", "Redolast", "CutPic", "CopyPic",
                             "PastePic", "CapScre"})
      editor.commands.add(name, [this, name](Editor&) { ran.push_back(name); });
    select("Pencil");
    editor.shared.StampActive = -1;
    editor.overlays.selectionFrame.visible = true;
  }
  std::vector<std::string> ran;
};

class ToolboxButtons : public ::testing::Test, public ToolboxHarness {};

struct ButtonCase {
  int index;
  const char* panel8;
  int stampActive;
  const char* command;  // recorded command, "" none
  int stampSize;        // 0: unchanged
};

const ButtonCase kButtonCases[] = {
    {0, "", -1, "", 0},
    {1, "Pencil", 0, "OpFil", 0},
    {2, "", 0, "SavFil", 0},
    {3, "", 0, "PrintPicNow", 0},
    {4, "Pencil", 0, "", 0},
    {5, "Brush", 0, "", 0},
    {6, "Smudge", 0, "", 0},
    {7, "Fill Region", 0, "", 0},
    {8, "Steal Colour", 0, "", 0},
    {9, "Draw Line", 0, "", 0},
    {10, "Draw Elipse", 0, "", 0},
    {11, "Draw Rectangle", 0, "", 0},
    {12, "Clone Tool", 0, "", 0},
    {13, "Insert Text", 0, "", 0},
    {14, "View Zoom", 0, "", 0},
    {15, "", 0, "", 0},
    {16, "Pencil", 0, "UndoLast", 0},
    {17, "Pencil", 0, "Redolast", 0},
    {18, "Polygon", 0, "", 0},
    {19, "Select Area", 0, "", 0},
    {20, "Spray Can", 0, "", 0},
    {21, "Stiple", 0, "", 0},
    {22, "Trace", 0, "", 0},
    {23, "Pencil", -1, "", 200},
    {24, "Pencil", -1, "", 295},
    {25, "Pencil", -1, "", 430},
    {26, "Pencil", -1, "", 200},
    {27, "Pencil", -1, "", 295},
    {28, "Pencil", -1, "", 430},
    {29, "Pencil", -1, "", 550},
    {30, "Pencil", -1, "", 550},
    {31, "Pencil", -1, "", 550},
    {32, "Pencil", -1, "CutPic", 0},
    {33, "Pencil", -1, "CopyPic", 0},
    {34, "Pencil", -1, "PastePic", 0},
    {35, "Pencil", -1, "CapScre", 0},
};

TEST_F(ToolboxButtons, EachButtonSetsToolStampFrameAndRunsItsCommand) {
  for (const ButtonCase& c : kButtonCases) {
    SCOPED_TRACE("button " + std::to_string(c.index));
    ToolboxHarness fresh;  // each button from the same start
    fresh.editor.tools.StampSize = 0;
    if (c.index == 0) fresh.platform.answerMessage(MessageAnswer::No);  // "Are You Sure": keep the picture
    if (c.index == 15) fresh.platform.answerColour(0x336699);
    if (c.index == 18) fresh.platform.answerInput("6");
    ToolboxClick(fresh.editor, c.index);

    EXPECT_EQ(fresh.editor.SelectedToolName(), c.panel8);
    EXPECT_EQ(fresh.editor.shared.StampActive, c.stampActive);
    EXPECT_EQ(fresh.editor.overlays.selectionFrame.visible, c.index == 18);
    std::vector<std::string> expected;
    if (*c.command) expected.push_back(c.command);
    EXPECT_EQ(fresh.ran, expected);
    EXPECT_EQ(fresh.editor.tools.StampSize, c.stampSize);
    if (c.stampActive == -1 && c.stampSize) {
      EXPECT_EQ(fresh.editor.tools.StampIndex, c.index - 23);
    }
    EXPECT_TRUE(fresh.platform.allAnswersUsed());
  }
}

TEST_F(ToolboxButtons, ZoomAndTraceButtonsShowTheirWindows) {
  ToolboxClick(editor, 14);
  ToolboxClick(editor, 22);
  EXPECT_EQ(platform.shownWindows, (std::vector<ToolWindow>{ToolWindow::Zoom, ToolWindow::Trace}));
}

TEST_F(ToolboxButtons, NewPictureAsksFirstAndKeepsAnArmedStamp) {
  editor.canvas.image().fill(Red);
  platform.answerMessage(MessageAnswer::No);
  ToolboxClick(editor, 0);
  ASSERT_NE(platform.last("message"), nullptr);
  EXPECT_EQ(platform.last("message")->title, "User Reminder");
  EXPECT_EQ(at(5, 5), Red);
  platform.answerMessage(MessageAnswer::Yes);
  ToolboxClick(editor, 0);
  EXPECT_EQ(at(5, 5), White);
  EXPECT_EQ(editor.SelectedToolName(), "");
  EXPECT_EQ(editor.shared.StampActive, -1);
}

TEST_F(ToolboxButtons, SelectColourSetsTheLeftColourEvenWhenCancelled) {
  platform.answerColour(0x336699);
  ToolboxClick(editor, 15);
  EXPECT_EQ(editor.shared.LeftButtonColour, 0x336699);
  // A cancel leaves the dialog's colour as it was, and that colour is taken again.
  editor.shared.LeftButtonColour = Red;
  platform.answerColour(std::nullopt);
  ToolboxClick(editor, 15);
  EXPECT_EQ(editor.shared.LeftButtonColour, 0x336699);
}

TEST_F(ToolTest, UndoAndRedoButtonsRunTheRealCommands) {
  editor.canvas.image().fill(Red);
  ToolboxClick(editor, 16);
  EXPECT_EQ(at(0, 0), White);
  EXPECT_TRUE(editor.menu.get("Command1(17)").enabled);
  ToolboxClick(editor, 17);
  EXPECT_EQ(at(0, 0), Red);
  EXPECT_FALSE(editor.menu.get("Command1(17)").enabled);
}

struct PolygonCase {
  const char* what;
  std::optional<double> before;
  std::optional<std::string> answer;  // nullopt: Cancel
  double after;
};

TEST_F(ToolTest, PolygonPromptStoresTheClampedCount) {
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
    FakePlatform p;
    Editor e(p);
    e.tools.PolygonSides = c.before;
    p.answerInput(c.answer);
    ToolboxClick(e, 18);
    ASSERT_TRUE(e.tools.PolygonSides.has_value());
    EXPECT_DOUBLE_EQ(*e.tools.PolygonSides, c.after);
    ASSERT_NE(p.last("input"), nullptr);
    EXPECT_EQ(p.last("input")->text, "How Many Sides (3 to 20)");
    EXPECT_EQ(p.last("input")->title, "Number of Sides to Polygon");
    EXPECT_EQ(e.SelectedToolName(), "Polygon");
  }
}

TEST_F(ToolTest, OtherButtonsLeaveTheSideCountAlone) {
  ToolboxClick(editor, 4);
  EXPECT_FALSE(editor.tools.PolygonSides.has_value());
  editor.tools.PolygonSides = 4.5;
  ToolboxClick(editor, 5);
  EXPECT_DOUBLE_EQ(*editor.tools.PolygonSides, 4.5);
}

TEST_F(ToolTest, ButtonsOutsideTheToolboxAreIgnored) {
  select("Brush");
  ToolboxClick(editor, -1);
  ToolboxClick(editor, 36);
  EXPECT_EQ(editor.SelectedToolName(), "Brush");
}

}  // namespace
}  // namespace ink
