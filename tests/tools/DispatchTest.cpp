#include <map>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "tools/CanvasDispatch.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

// What a handler runs for one tool and event: the branches joined by " + ",
// "" for none. Columns: left alone, right alone, left with Alt, right with
// Alt, both held (3) and middle (4) with or without Alt.
struct DispatchRow {
  const char* tool;
  CanvasPhase phase;
  const char *left, *right, *leftAlt, *rightAlt, *both, *middle;
};

using P = CanvasPhase;

const DispatchRow kRows[] = {
    {"Draw Line", P::Press, "start rubber line", "", "start rubber line", "", "", ""},
    {"Draw Line", P::Move, "move line end", "", "move line end", "", "", ""},
    {"Draw Line", P::Release, "draw line", "", "draw line", "", "", ""},
    {"Pencil", P::Press, "start stroke", "start stroke", "start stroke", "start stroke", "", ""},
    {"Pencil", P::Move, "extend stroke", "extend stroke", "extend stroke", "extend stroke", "", ""},
    {"Pencil", P::Release, "", "", "", "", "", ""},
    {"Draw Rectangle", P::Press, "start rubber box", "", "start rubber box", "", "", ""},
    {"Draw Rectangle", P::Move, "resize rubber box", "", "resize rubber box", "", "", ""},
    {"Draw Rectangle", P::Release, "draw rectangle", "", "draw rectangle", "", "", ""},
    {"Draw Elipse", P::Press, "start rubber oval", "", "start rubber oval", "", "", ""},
    {"Draw Elipse", P::Move, "resize rubber box", "", "resize rubber box", "", "", ""},
    {"Draw Elipse", P::Release, "draw ellipse", "", "draw ellipse", "", "", ""},
    {"Steal Colour", P::Press, "pick", "pick", "pick", "pick", "", ""},
    {"Steal Colour", P::Move, "pick", "pick", "pick", "pick", "", ""},
    {"Steal Colour", P::Release, "", "", "", "", "", ""},
    {"Clone Tool", P::Press, "show marker", "", "set source + show marker", "", "", ""},
    {"Clone Tool", P::Move, "clone", "", "move source + clone", "", "", ""},
    {"Clone Tool", P::Release, "hide marker", "", "hide marker", "", "", ""},
    {"Fill Region", P::Press, "flood fill", "flood fill", "flood fill", "flood fill", "flood fill", "flood fill"},
    {"Fill Region", P::Move, "", "", "", "", "", ""},
    {"Fill Region", P::Release, "", "", "", "", "", ""},
    {"Insert Text", P::Press, "show text frame", "", "show text frame", "", "", ""},
    {"Insert Text", P::Move, "move text frame", "", "move text frame", "", "", ""},
    {"Insert Text", P::Release, "open text dialog", "", "open text dialog", "", "", ""},
    {"Smudge", P::Press, "smudge", "", "smudge", "", "", ""},
    {"Smudge", P::Move, "smudge", "", "smudge", "", "", ""},
    {"Smudge", P::Release, "", "", "", "", "", ""},
    {"Brush", P::Press, "dab", "", "dab", "", "", ""},
    {"Brush", P::Move, "dab", "", "dab", "", "", ""},
    {"Brush", P::Release, "", "", "", "", "", ""},
    {"Polygon", P::Press, "start rubber polygon", "", "start rubber polygon", "", "", ""},
    {"Polygon", P::Move, "lay out polygon", "", "lay out polygon", "", "", ""},
    {"Polygon", P::Release, "draw polygon", "", "draw polygon", "", "", ""},
    {"Select Area", P::Press, "start frame", "", "start frame", "", "", ""},
    {"Select Area", P::Move, "resize frame", "", "resize frame", "", "", ""},
    {"Select Area", P::Release, "", "", "", "", "", ""},
    {"Paste", P::Press, "show pasted picture", "", "show pasted picture", "", "", ""},
    {"Paste", P::Move, "move pasted picture", "", "move pasted picture", "", "", ""},
    {"Paste", P::Release, "drop pasted picture", "", "drop pasted picture", "", "", ""},
    {"Spray Can", P::Press, "spray", "", "spray", "", "", ""},
    {"Spray Can", P::Move, "spray", "", "spray", "", "", ""},
    {"Spray Can", P::Release, "", "", "", "", "", ""},
    {"Lighting", P::Press, "light", "", "light", "", "", ""},
    {"Lighting", P::Move, "", "", "", "", "", ""},
    {"Lighting", P::Release, "", "", "", "", "", ""},
    {"Stiple", P::Press, "stipple", "", "stipple", "", "", ""},
    {"Stiple", P::Move, "stipple", "", "stipple", "", "", ""},
    {"Stiple", P::Release, "", "", "", "", "", ""},
    {"Trace", P::Press, "start trace stroke", "", "start trace stroke", "", "", ""},
    {"Trace", P::Move, "extend trace stroke", "", "extend trace stroke", "", "", ""},
    {"Trace", P::Release, "", "", "", "", "", ""},
    {"View Zoom", P::Press, "", "", "", "", "", ""},
    {"View Zoom", P::Move, "", "", "", "", "", ""},
    {"View Zoom", P::Release, "", "", "", "", "", ""},
    {"", P::Press, "", "", "", "", "", ""},
    {"", P::Move, "", "", "", "", "", ""},
    {"", P::Release, "", "", "", "", "", ""},
    // Names are compared exactly.
    {"pencil", P::Press, "", "", "", "", "", ""},
    {"Pencil ", P::Move, "", "", "", "", "", ""},
};

std::string Ran(const std::string& tool, CanvasPhase phase, int button, int shift) {
  std::string out;
  for (const CanvasBranch* b : MatchingBranches(tool, phase, button, shift)) {
    if (!out.empty()) out += " + ";
    out += b->what;
  }
  return out;
}

const char* PhaseName(CanvasPhase p) { return p == P::Press ? "press" : p == P::Move ? "move" : "release"; }

TEST(CanvasDispatch, EachToolRunsItsBranchesForTheRightButtons) {
  for (const DispatchRow& r : kRows) {
    SCOPED_TRACE(std::string("\"") + r.tool + "\" " + PhaseName(r.phase));
    EXPECT_EQ(Ran(r.tool, r.phase, 1, 0), r.left);
    EXPECT_EQ(Ran(r.tool, r.phase, 2, 0), r.right);
    EXPECT_EQ(Ran(r.tool, r.phase, 1, 4), r.leftAlt);
    EXPECT_EQ(Ran(r.tool, r.phase, 2, 4), r.rightAlt);
    for (int shift : {0, 4}) {
      EXPECT_EQ(Ran(r.tool, r.phase, 3, shift), r.both);
      EXPECT_EQ(Ran(r.tool, r.phase, 4, shift), r.middle);
    }
  }
}

// The tools that take an undo snapshot, and on which event; all others never do.
const std::map<std::string, std::vector<std::pair<CanvasPhase, int>>> kSnapshots = {
    {"Pencil", {{P::Press, 1}, {P::Press, 2}}},
    {"Draw Rectangle", {{P::Press, 1}}},
    {"Draw Elipse", {{P::Press, 1}}},
    {"Clone Tool", {{P::Press, 1}}},
    {"Fill Region", {{P::Press, 1}, {P::Press, 2}, {P::Press, 3}, {P::Press, 4}}},
    {"Brush", {{P::Press, 1}}},
    {"Paste", {{P::Press, 1}}},
    {"Spray Can", {{P::Press, 1}}},
    {"Lighting", {{P::Press, 1}}},
    {"Stiple", {{P::Press, 1}}},
    {"Draw Line", {{P::Release, 1}}},
    {"Polygon", {{P::Release, 1}}},
};

TEST(CanvasDispatch, UndoSnapshotsAreTakenAtTheirMomentsOnly) {
  const char* tools[] = {"Draw Line", "Pencil",  "Draw Rectangle", "Draw Elipse", "Steal Colour", "Clone Tool",
                         "Fill Region", "Insert Text", "Smudge", "Brush", "Polygon", "Select Area", "Paste",
                         "Spray Can", "Lighting", "Stiple", "Trace", "View Zoom", ""};
  for (const char* tool : tools) {
    for (CanvasPhase phase : {P::Press, P::Move, P::Release}) {
      for (int button : {1, 2, 3, 4}) {
        for (int shift : {0, 4}) {
          SCOPED_TRACE(std::string("\"") + tool + "\" " + PhaseName(phase) + " button " + std::to_string(button) +
                       " shift " + std::to_string(shift));
          ToolHarness h;
          h.editor.tools.PolygonSides = 6;
          h.select(tool);
          h.markUndoSlots();
          if (std::string(tool) == "Lighting" && phase == P::Press && button == 1) {
            h.platform.answerInput("50");  // brightness
            h.platform.answerInput("10");  // radius
          }
          if (phase == P::Press) h.press(50, 50, button, shift);
          if (phase == P::Move) h.move(50, 50, button, shift);
          if (phase == P::Release) h.release(50, 50, button, shift);
          bool expected = false;
          if (auto it = kSnapshots.find(tool); it != kSnapshots.end())
            for (auto [p, b] : it->second) expected |= p == phase && b == button;
          EXPECT_EQ(h.snapshotTaken(), expected);
        }
      }
    }
  }
}

TEST_F(ToolTest, MoveShowsPositionAndPointerOfTheTool) {
  const std::pair<const char*, CanvasCursor> cursors[] = {
      {"Pencil", CanvasCursor::Pencil},   {"Steal Colour", CanvasCursor::Pipette},
      {"Spray Can", CanvasCursor::Spray}, {"Fill Region", CanvasCursor::Flood},
      {"Brush", CanvasCursor::Arrow},     {"", CanvasCursor::Arrow}};
  for (auto [tool, cursor] : cursors) {
    select(tool);
    move(120, 45, 0);
    EXPECT_EQ(editor.canvasCursor, cursor) << tool;
  }
  EXPECT_EQ(editor.panels[PanelCursor], "120,45");
  move(12.5f, -3, 0);
  EXPECT_EQ(editor.panels[PanelCursor], "12.5,-3");
  EXPECT_DOUBLE_EQ(editor.shared.LastMouseX, 12.5 * 15 / 567);
  EXPECT_DOUBLE_EQ(editor.shared.LastMouseY, -3.0 * 15 / 567);
}

TEST_F(ToolTest, PressAndReleaseRecordThePointerInCentimetres) {
  press(567, 0, 2);
  EXPECT_DOUBLE_EQ(editor.shared.LastMouseX, 15.0);
  release(0, 56.7f, 2);
  EXPECT_NEAR(editor.shared.LastMouseY, 1.5, 1e-5);
}

TEST_F(ToolTest, ArmedStampWithoutLeftButtonLeavesStatusAndPointerAlone) {
  select("Pencil");
  editor.shared.StampActive = -1;
  editor.panels[PanelCursor] = "1,1";
  move(30, 40, 0);
  EXPECT_EQ(editor.panels[PanelCursor], "1,1");
  EXPECT_EQ(editor.canvasCursor, CanvasCursor::Arrow);
  EXPECT_EQ(editor.shared.LastMouseX, 0);
  move(30, 40, 1);
  EXPECT_EQ(editor.panels[PanelCursor], "30,40");
  EXPECT_EQ(editor.canvasCursor, CanvasCursor::Pencil);
}

TEST_F(ToolTest, ViewZoomPressesAndDragsChangeNothing) {
  select("View Zoom");
  Surface before = canvas();
  press(10, 10);
  move(50, 50);
  release(50, 50);
  press(10, 10, 2);
  move(50, 50, 2);
  EXPECT_TRUE(SameSurface(before, canvas()));
}

TEST_F(ToolTest, LightingLightsOnceThenPutsTheToolDown) {
  editor.canvas.image().fill(Silver);
  select("Lighting");
  platform.answerInput("50");
  platform.answerInput("10");
  press(40, 40);
  EXPECT_NE(at(40, 40), Silver);
  EXPECT_EQ(at(100, 100), Silver);
  EXPECT_EQ(editor.SelectedToolName(), "");
  press(100, 100);  // no second lighting, nothing asked
  EXPECT_EQ(at(100, 100), Silver);
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(ToolTest, InsertTextFramesFollowThePointerAndReleaseOpensTheDialog) {
  select("Insert Text");
  press(10, 20);
  EXPECT_TRUE(editor.overlays.textFrame.visible);
  move(30, 40);
  EXPECT_EQ(editor.overlays.textFrame.left, 31);
  EXPECT_EQ(editor.overlays.textFrame.top, 41);
  release(30, 40);
  EXPECT_EQ(platform.shownWindows, std::vector<ToolWindow>{ToolWindow::InsertText});
}

}  // namespace
}  // namespace ink
