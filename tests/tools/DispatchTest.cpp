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
  Tool tool;
  CanvasPhase phase;
  const char *left, *right, *leftAlt, *rightAlt, *both, *middle;
};

using P = CanvasPhase;

const DispatchRow kRows[] = {
    {Tool::DrawLine, P::Press, "start rubber line", "", "start rubber line", "", "", ""},
    {Tool::DrawLine, P::Move, "move line end", "", "move line end", "", "", ""},
    {Tool::DrawLine, P::Release, "draw line", "", "draw line", "", "", ""},
    {Tool::Pencil, P::Press, "start stroke", "start stroke", "start stroke", "start stroke", "", ""},
    {Tool::Pencil, P::Move, "extend stroke", "extend stroke", "extend stroke", "extend stroke", "", ""},
    {Tool::Pencil, P::Release, "", "", "", "", "", ""},
    {Tool::DrawRectangle, P::Press, "start rubber box", "", "start rubber box", "", "", ""},
    {Tool::DrawRectangle, P::Move, "resize rubber box", "", "resize rubber box", "", "", ""},
    {Tool::DrawRectangle, P::Release, "draw rectangle", "", "draw rectangle", "", "", ""},
    {Tool::DrawEllipse, P::Press, "start rubber oval", "", "start rubber oval", "", "", ""},
    {Tool::DrawEllipse, P::Move, "resize rubber box", "", "resize rubber box", "", "", ""},
    {Tool::DrawEllipse, P::Release, "draw ellipse", "", "draw ellipse", "", "", ""},
    {Tool::StealColour, P::Press, "pick", "pick", "pick", "pick", "", ""},
    {Tool::StealColour, P::Move, "pick", "pick", "pick", "pick", "", ""},
    {Tool::StealColour, P::Release, "", "", "", "", "", ""},
    {Tool::CloneTool, P::Press, "show marker", "", "set source + show marker", "", "", ""},
    {Tool::CloneTool, P::Move, "clone", "", "move source + clone", "", "", ""},
    {Tool::CloneTool, P::Release, "hide marker", "", "hide marker", "", "", ""},
    {Tool::FillRegion, P::Press, "flood fill", "flood fill", "flood fill", "flood fill", "flood fill", "flood fill"},
    {Tool::FillRegion, P::Move, "", "", "", "", "", ""},
    {Tool::FillRegion, P::Release, "", "", "", "", "", ""},
    {Tool::InsertText, P::Press, "show text frame", "", "show text frame", "", "", ""},
    {Tool::InsertText, P::Move, "move text frame", "", "move text frame", "", "", ""},
    {Tool::InsertText, P::Release, "open text dialog", "", "open text dialog", "", "", ""},
    {Tool::Smudge, P::Press, "smudge", "", "smudge", "", "", ""},
    {Tool::Smudge, P::Move, "smudge", "", "smudge", "", "", ""},
    {Tool::Smudge, P::Release, "", "", "", "", "", ""},
    {Tool::Brush, P::Press, "dab", "", "dab", "", "", ""},
    {Tool::Brush, P::Move, "dab", "", "dab", "", "", ""},
    {Tool::Brush, P::Release, "", "", "", "", "", ""},
    {Tool::Polygon, P::Press, "start rubber polygon", "", "start rubber polygon", "", "", ""},
    {Tool::Polygon, P::Move, "lay out polygon", "", "lay out polygon", "", "", ""},
    {Tool::Polygon, P::Release, "draw polygon", "", "draw polygon", "", "", ""},
    {Tool::SelectArea, P::Press, "start frame", "", "start frame", "", "", ""},
    {Tool::SelectArea, P::Move, "resize frame", "", "resize frame", "", "", ""},
    {Tool::SelectArea, P::Release, "", "", "", "", "", ""},
    {Tool::Paste, P::Press, "show pasted picture", "", "show pasted picture", "", "", ""},
    {Tool::Paste, P::Move, "move pasted picture", "", "move pasted picture", "", "", ""},
    {Tool::Paste, P::Release, "drop pasted picture", "", "drop pasted picture", "", "", ""},
    {Tool::SprayCan, P::Press, "spray", "", "spray", "", "", ""},
    {Tool::SprayCan, P::Move, "spray", "", "spray", "", "", ""},
    {Tool::SprayCan, P::Release, "", "", "", "", "", ""},
    {Tool::Lighting, P::Press, "light", "", "light", "", "", ""},
    {Tool::Lighting, P::Move, "", "", "", "", "", ""},
    {Tool::Lighting, P::Release, "", "", "", "", "", ""},
    {Tool::Stipple, P::Press, "stipple", "", "stipple", "", "", ""},
    {Tool::Stipple, P::Move, "stipple", "", "stipple", "", "", ""},
    {Tool::Stipple, P::Release, "", "", "", "", "", ""},
    {Tool::Trace, P::Press, "start trace stroke", "", "start trace stroke", "", "", ""},
    {Tool::Trace, P::Move, "extend trace stroke", "", "extend trace stroke", "", "", ""},
    {Tool::Trace, P::Release, "", "", "", "", "", ""},
    {Tool::ViewZoom, P::Press, "", "", "", "", "", ""},
    {Tool::ViewZoom, P::Move, "", "", "", "", "", ""},
    {Tool::ViewZoom, P::Release, "", "", "", "", "", ""},
    {Tool::None, P::Press, "", "", "", "", "", ""},
    {Tool::None, P::Move, "", "", "", "", "", ""},
    {Tool::None, P::Release, "", "", "", "", "", ""},
};

std::string Ran(Tool tool, CanvasPhase phase, int button, int shift) {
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
    SCOPED_TRACE(std::string("\"") + std::string(ToolName(r.tool)) + "\" " + PhaseName(r.phase));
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
const std::map<Tool, std::vector<std::pair<CanvasPhase, int>>> kSnapshots = {
    {Tool::Pencil, {{P::Press, 1}, {P::Press, 2}}},
    {Tool::DrawRectangle, {{P::Press, 1}}},
    {Tool::DrawEllipse, {{P::Press, 1}}},
    {Tool::CloneTool, {{P::Press, 1}}},
    {Tool::FillRegion, {{P::Press, 1}, {P::Press, 2}, {P::Press, 3}, {P::Press, 4}}},
    {Tool::Brush, {{P::Press, 1}}},
    {Tool::Paste, {{P::Press, 1}}},
    {Tool::SprayCan, {{P::Press, 1}}},
    {Tool::Lighting, {{P::Press, 1}}},
    {Tool::Stipple, {{P::Press, 1}}},
    {Tool::DrawLine, {{P::Release, 1}}},
    {Tool::Polygon, {{P::Release, 1}}},
};

TEST(CanvasDispatch, UndoSnapshotsAreTakenAtTheirMomentsOnly) {
  const Tool tools[] = {Tool::DrawLine,  Tool::Pencil,     Tool::DrawRectangle, Tool::DrawEllipse, Tool::StealColour,
                        Tool::CloneTool, Tool::FillRegion, Tool::InsertText,    Tool::Smudge,      Tool::Brush,
                        Tool::Polygon,   Tool::SelectArea, Tool::Paste,         Tool::SprayCan,    Tool::Lighting,
                        Tool::Stipple,   Tool::Trace,      Tool::ViewZoom,      Tool::None};
  for (Tool tool : tools) {
    for (CanvasPhase phase : {P::Press, P::Move, P::Release}) {
      for (int button : {1, 2, 3, 4}) {
        for (int shift : {0, 4}) {
          SCOPED_TRACE(std::string("\"") + std::string(ToolName(tool)) + "\" " + PhaseName(phase) + " button " +
                       std::to_string(button) + " shift " + std::to_string(shift));
          ToolHarness h;
          h.editor.tools.PolygonSides = 6;
          h.select(tool);
          h.markUndoSlots();
          if (tool == Tool::Lighting && phase == P::Press && button == 1) {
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
  const std::pair<Tool, CanvasCursor> cursors[] = {
      {Tool::Pencil, CanvasCursor::Pencil},  {Tool::StealColour, CanvasCursor::Pipette},
      {Tool::SprayCan, CanvasCursor::Spray}, {Tool::FillRegion, CanvasCursor::Flood},
      {Tool::Brush, CanvasCursor::Arrow},    {Tool::None, CanvasCursor::Arrow}};
  for (auto [tool, cursor] : cursors) {
    select(tool);
    move(120, 45, 0);
    EXPECT_EQ(editor.canvasCursor, cursor) << ToolName(tool);
  }
  EXPECT_EQ(editor.panels[PanelCursor], "120,45");
  move(12.5f, -3, 0);
  EXPECT_EQ(editor.panels[PanelCursor], "12.5,-3");
  EXPECT_DOUBLE_EQ(editor.shell.rulers.pointerX, 12.5 * 15 / 567);
  EXPECT_DOUBLE_EQ(editor.shell.rulers.pointerY, -3.0 * 15 / 567);
}

TEST_F(ToolTest, PressAndReleaseRecordThePointerInCentimetres) {
  press(567, 0, 2);
  EXPECT_DOUBLE_EQ(editor.shell.rulers.pointerX, 15.0);
  release(0, 56.7f, 2);
  EXPECT_NEAR(editor.shell.rulers.pointerY, 1.5, 1e-5);
}

TEST_F(ToolTest, ArmedStampWithoutLeftButtonLeavesStatusAndPointerAlone) {
  select(Tool::Pencil);
  editor.tools.stampArmed = true;
  editor.panels[PanelCursor] = "1,1";
  move(30, 40, 0);
  EXPECT_EQ(editor.panels[PanelCursor], "1,1");
  EXPECT_EQ(editor.canvasCursor, CanvasCursor::Arrow);
  EXPECT_EQ(editor.shell.rulers.pointerX, 0);
  move(30, 40, 1);
  EXPECT_EQ(editor.panels[PanelCursor], "30,40");
  EXPECT_EQ(editor.canvasCursor, CanvasCursor::Pencil);
}

TEST_F(ToolTest, ViewZoomPressesAndDragsChangeNothing) {
  select(Tool::ViewZoom);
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
  select(Tool::Lighting);
  platform.answerInput("50");
  platform.answerInput("10");
  press(40, 40);
  EXPECT_NE(at(40, 40), Silver);
  EXPECT_EQ(at(100, 100), Silver);
  EXPECT_EQ(editor.selectedTool(), Tool::None);
  press(100, 100);  // no second lighting, nothing asked
  EXPECT_EQ(at(100, 100), Silver);
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(ToolTest, InsertTextFramesFollowThePointerAndReleaseOpensTheDialog) {
  select(Tool::InsertText);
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
