// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CanvasMouse.h"

#include "core/Editor.h"
#include "document/Undo.h"
#include "surface/Numbers.h"
#include "tools/CanvasDispatch.h"
#include "tools/Stamps.h"
#include "tools/Tools.h"
#include "tools/Zoom.h"

namespace ink {

namespace {

bool Answers(ButtonTest test, int button, int shift) {
  switch (test) {
    case ButtonTest::Left: return button == MouseButton::Left;
    case ButtonTest::Right: return button == MouseButton::Right;
    case ButtonTest::LeftAlt: return button == MouseButton::Left && ChoosesCloneSource(shift);
    case ButtonTest::Any: return true;
  }
  return false;
}

void SetLastMouse(Editor& editor, float x, float y) {
  editor.shell.rulers.pointerX = PixelsToCentimetres(x);
  editor.shell.rulers.pointerY = PixelsToCentimetres(y);
}

}  // namespace

std::vector<const ToolStep*> MatchingSteps(Tool tool, CanvasPhase phase, int button, int shift) {
  std::vector<const ToolStep*> out;
  for (const ToolStep& step : DescriptorOf(tool).steps) {
    if (step.phase != phase || !Answers(step.when, button, shift)) continue;
    out.push_back(&step);
    if (step.then == AfterStep::EndHandler) break;
  }
  return out;
}

void RunToolSteps(Editor& editor, CanvasPhase phase, const CanvasEvent& e) {
  // A command or a dialog ended the drag: the rest of it does nothing.
  if (phase != CanvasPhase::Press && editor.tools.dragEnded) return;
  // The tool is read once: only the Lighting press and the Paste drop change
  // it, and no later step of theirs could match afterwards.
  for (const ToolStep* step : MatchingSteps(editor.selectedTool(), phase, e.button, e.shift)) {
    if (step->undo == UndoMoment::BeforeStep) TakeUndoSnapshot(editor);
    step->run(editor, e);
  }
}

// An armed stamp is not a tool: a stamp button arms it beside the selected
// tool, which stays selected, and it acts before the tool's own steps (and,
// on a move without the left button, instead of them). So the stamps have
// their place here, ahead of the dispatch, and not a descriptor.
void CanvasPress(Editor& editor, int button, int shift, float x, float y) {
  editor.tools.dragEnded = false;
  if (editor.tools.stamp.armed && editor.preferences.placeBalloonsFreely) {
    SetLastMouse(editor, x, y);
    FreeStampPress(editor, button, x, y);
    return;
  }
  if (editor.tools.stamp.armed) StampAtRecordedCell(editor);
  SetLastMouse(editor, x, y);
  RunToolSteps(editor, CanvasPhase::Press, {button, shift, x, y});
}

void CanvasMove(Editor& editor, int button, int shift, float x, float y) {
  if (editor.tools.stamp.armed) {
    RecordStampCell(editor, x, y);
    // An armed stamp without the left button: nothing else follows the pointer.
    if (button != MouseButton::Left) return;
    if (editor.preferences.placeBalloonsFreely) {
      FreeStampMove(editor, x, y);
      return;
    }
    StampAtRecordedCell(editor);
  }
  editor.canvasCursor = DescriptorOf(editor.selectedTool()).cursor;
  SetLastMouse(editor, x, y);
  editor.panels[PanelCursor] = ShortestText(x) + "," + ShortestText(y);
  RunToolSteps(editor, CanvasPhase::Move, {button, shift, x, y});
  // The open zoom window follows the pointer whatever the tool.
  if (editor.tools.zoom.open) ZoomFollowPointer(editor, x, y);
}

void CanvasRelease(Editor& editor, int button, int shift, float x, float y) {
  SetLastMouse(editor, x, y);
  if (editor.tools.stamp.armed && editor.preferences.placeBalloonsFreely) {
    FreeStampRelease(editor);
    return;
  }
  RunToolSteps(editor, CanvasPhase::Release, {button, shift, x, y});
}

}  // namespace ink
