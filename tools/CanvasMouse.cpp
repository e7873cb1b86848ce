#include "tools/CanvasMouse.h"

#include <array>
#include <cstring>

#include "core/Editor.h"
#include "document/Undo.h"
#include "effects/Lighting.h"
#include "surface/Numbers.h"
#include "tools/CanvasDispatch.h"
#include "tools/Freehand.h"
#include "tools/SelectionTools.h"
#include "tools/Shapes.h"
#include "tools/Spray.h"
#include "tools/Stamps.h"
#include "tools/Zoom.h"

namespace ink {

namespace {

using P = CanvasPhase;
using B = ButtonTest;

template <ShapeKind Kind>
void ShapeDown(Editor& editor, const CanvasEvent& e) {
  ShapePress(editor, Kind, e);
}
template <ShapeKind Kind>
void ShapeDrag(Editor& editor, const CanvasEvent& e) {
  ShapeMove(editor, Kind, e);
}
template <ShapeKind Kind>
void ShapeUp(Editor& editor, const CanvasEvent& e) {
  ShapeRelease(editor, Kind, e);
}

void BrushPress(Editor& editor, const CanvasEvent& e) {
  editor.tools.brushStrokeStarting = true;
  BrushDab(editor, e.x, e.y);
}
void BrushMove(Editor& editor, const CanvasEvent& e) {
  editor.tools.brushStrokeStarting = false;
  BrushDabAlong(editor, e.x, e.y);
}
void Smudge(Editor& editor, const CanvasEvent& e) { SmudgeDab(editor, e.x, e.y); }
void Spray(Editor& editor, const CanvasEvent& e) { SprayDab(editor, e.x, e.y); }
void StipplePress(Editor& editor, const CanvasEvent& e) {
  editor.canvas.DrawWidth = 1;
  StippleDab(editor, e.x, e.y);
}
void Stipple(Editor& editor, const CanvasEvent& e) { StippleDab(editor, e.x, e.y); }
// One click only: the tool name is cleared after lighting.
void LightingPress(Editor& editor, const CanvasEvent& e) {
  LightingEffect(editor, e.x, e.y);
  editor.selectTool(Tool::None);
}

// Within each phase the rows are in the order the handler tests them. Brush
// takes its undo snapshot inside BrushDab, at the start of a stroke.
constexpr CanvasBranch kBranches[] = {
    // --- press ---
    {Tool::DrawLine, P::Press, B::Left, false, false, ShapeDown<ShapeKind::Line>},
    {Tool::Pencil, P::Press, B::Left, true, false, PencilStart},
    {Tool::Pencil, P::Press, B::Right, true, false, PencilStart},
    {Tool::DrawRectangle, P::Press, B::Left, true, false, ShapeDown<ShapeKind::Rectangle>},
    {Tool::DrawEllipse, P::Press, B::Left, true, false, ShapeDown<ShapeKind::Ellipse>},
    {Tool::StealColour, P::Press, B::Left, false, false, StealColour},
    {Tool::StealColour, P::Press, B::Right, false, false, StealColour},
    {Tool::CloneTool, P::Press, B::LeftAlt, false, false, CloneSetSource},
    {Tool::CloneTool, P::Press, B::Left, true, false, CloneShowMarker},
    {Tool::FillRegion, P::Press, B::Any, true, true, FillRegion},
    {Tool::InsertText, P::Press, B::Left, false, false, TextFrameShow},
    {Tool::Smudge, P::Press, B::Left, false, true, Smudge},
    {Tool::Brush, P::Press, B::Left, false, false, BrushPress},
    {Tool::Polygon, P::Press, B::Left, false, false, ShapeDown<ShapeKind::Polygon>},
    {Tool::SelectArea, P::Press, B::Left, false, false, SelectAreaStart},
    {Tool::Paste, P::Press, B::Left, true, false, PasteShow},
    {Tool::SprayCan, P::Press, B::Left, true, false, Spray},
    {Tool::Lighting, P::Press, B::Left, true, false, LightingPress},
    {Tool::Stipple, P::Press, B::Left, true, false, StipplePress},
    {Tool::Trace, P::Press, B::Left, false, false, TraceStrokeStart},
    // --- move ---
    {Tool::DrawLine, P::Move, B::Left, false, false, ShapeDrag<ShapeKind::Line>},
    {Tool::Pencil, P::Move, B::Left, false, false, PencilExtend},
    {Tool::Pencil, P::Move, B::Right, false, false, PencilExtend},
    {Tool::DrawRectangle, P::Move, B::Left, false, false, ShapeDrag<ShapeKind::Rectangle>},
    {Tool::DrawEllipse, P::Move, B::Left, false, false, ShapeDrag<ShapeKind::Ellipse>},
    {Tool::StealColour, P::Move, B::Left, false, false, StealColour},
    {Tool::StealColour, P::Move, B::Right, false, false, StealColour},
    {Tool::CloneTool, P::Move, B::LeftAlt, false, false, CloneMoveSource},
    {Tool::CloneTool, P::Move, B::Left, false, false, CloneStroke},
    {Tool::InsertText, P::Move, B::Left, false, false, TextFrameMove},
    {Tool::Smudge, P::Move, B::Left, false, false, Smudge},
    {Tool::Brush, P::Move, B::Left, false, false, BrushMove},
    {Tool::Polygon, P::Move, B::Left, false, false, ShapeDrag<ShapeKind::Polygon>},
    {Tool::SelectArea, P::Move, B::Left, false, false, SelectAreaResize},
    {Tool::Paste, P::Move, B::Left, false, false, PasteMove},
    {Tool::SprayCan, P::Move, B::Left, false, false, Spray},
    {Tool::Stipple, P::Move, B::Left, false, false, Stipple},
    {Tool::Trace, P::Move, B::Left, false, false, TraceStrokeExtend},
    // --- release ---
    {Tool::DrawLine, P::Release, B::Left, true, false, ShapeUp<ShapeKind::Line>},
    {Tool::DrawRectangle, P::Release, B::Left, false, false, ShapeUp<ShapeKind::Rectangle>},
    {Tool::DrawEllipse, P::Release, B::Left, false, false, ShapeUp<ShapeKind::Ellipse>},
    {Tool::InsertText, P::Release, B::Left, false, true, TextDialogOpen},
    {Tool::CloneTool, P::Release, B::Left, false, true, CloneHideMarker},
    {Tool::Polygon, P::Release, B::Left, true, true, ShapeUp<ShapeKind::Polygon>},
    {Tool::Paste, P::Release, B::Left, false, true, PasteDrop},
};

bool Answers(ButtonTest test, int button, int shift) {
  switch (test) {
    case B::Left: return button == 1;
    case B::Right: return button == 2;
    case B::LeftAlt: return button == 1 && ChoosesCloneSource(shift);
    case B::Any: return true;
  }
  return false;
}

// Pointer pictures of the tools that have one; every other tool shows the arrow.
CanvasCursor CursorFor(Tool tool) {
  switch (tool) {
    case Tool::Pencil: return CanvasCursor::Pencil;
    case Tool::StealColour: return CanvasCursor::Pipette;
    case Tool::SprayCan: return CanvasCursor::Spray;
    case Tool::FillRegion: return CanvasCursor::Flood;
    default: return CanvasCursor::Arrow;
  }
}

void SetLastMouse(Editor& editor, float x, float y) {
  editor.shell.rulers.pointerX = PixelsToCentimetres(x);
  editor.shell.rulers.pointerY = PixelsToCentimetres(y);
}

}  // namespace

std::vector<const CanvasBranch*> MatchingBranches(Tool tool, CanvasPhase phase, int button, int shift) {
  std::vector<const CanvasBranch*> out;
  for (const CanvasBranch& b : kBranches) {
    if (b.phase != phase || tool != b.tool || !Answers(b.when, button, shift)) continue;
    out.push_back(&b);
    if (b.endsHandler) break;
  }
  return out;
}

void RunToolBranches(Editor& editor, CanvasPhase phase, const CanvasEvent& e) {
  // A command or a dialog ended the drag: the rest of it does nothing.
  if (phase != CanvasPhase::Press && editor.tools.dragEnded) return;
  // The tool is read once: only the Lighting press and the Paste drop change
  // it, and no later branch of theirs could match afterwards.
  for (const CanvasBranch* b : MatchingBranches(editor.selectedTool(), phase, e.button, e.shift)) {
    if (b->snapshot) TakeUndoSnapshot(editor);
    b->run(editor, e);
  }
}

void CanvasPress(Editor& editor, int button, int shift, float x, float y) {
  editor.tools.dragEnded = false;
  if (editor.tools.stampArmed && editor.preferences.placeBalloonsFreely) {
    SetLastMouse(editor, x, y);
    FreeStampPress(editor, button, x, y);
    return;
  }
  if (editor.tools.stampArmed) StampAtRecordedCell(editor);
  SetLastMouse(editor, x, y);
  RunToolBranches(editor, CanvasPhase::Press, {button, shift, x, y});
}

void CanvasMove(Editor& editor, int button, int shift, float x, float y) {
  if (editor.tools.stampArmed) {
    RecordStampCell(editor, x, y);
    // An armed stamp without the left button: nothing else follows the pointer.
    if (button != 1) return;
    if (editor.preferences.placeBalloonsFreely) {
      FreeStampMove(editor, x, y);
      return;
    }
    StampAtRecordedCell(editor);
  }
  editor.canvasCursor = CursorFor(editor.selectedTool());
  SetLastMouse(editor, x, y);
  editor.panels[PanelCursor] = ShortestText(x) + "," + ShortestText(y);
  RunToolBranches(editor, CanvasPhase::Move, {button, shift, x, y});
  if (editor.tools.zoom.open) ZoomFollowPointer(editor, x, y);
}

void CanvasRelease(Editor& editor, int button, int shift, float x, float y) {
  SetLastMouse(editor, x, y);
  if (editor.tools.stampArmed && editor.preferences.placeBalloonsFreely) {
    FreeStampRelease(editor);
    return;
  }
  RunToolBranches(editor, CanvasPhase::Release, {button, shift, x, y});
}

}  // namespace ink
