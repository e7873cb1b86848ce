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
void ShapeDown(Editor& editor, const CanvasEvent& e) { ShapePress(editor, Kind, e); }
template <ShapeKind Kind>
void ShapeDrag(Editor& editor, const CanvasEvent& e) { ShapeMove(editor, Kind, e); }
template <ShapeKind Kind>
void ShapeUp(Editor& editor, const CanvasEvent& e) { ShapeRelease(editor, Kind, e); }

void BrushPress(Editor& editor, const CanvasEvent& e) {
  editor.tools.BrushStrokeStart = 1;
  BrushDab(editor, e.x, e.y);
}
void BrushMove(Editor& editor, const CanvasEvent& e) {
  editor.tools.BrushStrokeStart = 0;
  BrushDab(editor, e.x, e.y);
}
void Smudge(Editor& editor, const CanvasEvent& e) { smud(editor, e.x, e.y); }
void Spray(Editor& editor, const CanvasEvent& e) { SprayDab(editor, e.x, e.y); }
void StipplePress(Editor& editor, const CanvasEvent& e) {
  editor.MainPic.DrawWidth = 1;
  StippleDab(editor, e.x, e.y);
}
void Stipple(Editor& editor, const CanvasEvent& e) { StippleDab(editor, e.x, e.y); }
// One click only: the tool name is cleared after lighting.
void LightingPress(Editor& editor, const CanvasEvent& e) {
  LightingEffect(editor, e.x, e.y);
  editor.setSelectedToolName("");
}

// Within each phase the rows are in the order the handler tests them. Brush
// takes its undo snapshot inside BrushDab, at the start of a stroke.
constexpr CanvasBranch kBranches[] = {
    // --- press ---
    {"Draw Line", P::Press, B::Left, "start rubber line", false, false, ShapeDown<ShapeKind::Line>},
    {"Pencil", P::Press, B::Left, "start stroke", true, false, PencilStart},
    {"Pencil", P::Press, B::Right, "start stroke", true, false, PencilStart},
    {"Draw Rectangle", P::Press, B::Left, "start rubber box", true, false, ShapeDown<ShapeKind::Rectangle>},
    {"Draw Elipse", P::Press, B::Left, "start rubber oval", true, false, ShapeDown<ShapeKind::Ellipse>},
    {"Steal Colour", P::Press, B::Left, "pick", false, false, StealColour},
    {"Steal Colour", P::Press, B::Right, "pick", false, false, StealColour},
    {"Clone Tool", P::Press, B::LeftAlt, "set source", false, false, CloneSetSource},
    {"Clone Tool", P::Press, B::Left, "show marker", true, false, CloneShowMarker},
    {"Fill Region", P::Press, B::Any, "flood fill", true, true, FillRegion},
    {"Insert Text", P::Press, B::Left, "show text frame", false, false, TextFrameShow},
    {"Smudge", P::Press, B::Left, "smudge", false, true, Smudge},
    {"Brush", P::Press, B::Left, "dab", false, false, BrushPress},
    {"Polygon", P::Press, B::Left, "start rubber polygon", false, false, ShapeDown<ShapeKind::Polygon>},
    {"Select Area", P::Press, B::Left, "start frame", false, false, SelectAreaStart},
    {"Paste", P::Press, B::Left, "show pasted picture", true, false, PasteShow},
    {"Spray Can", P::Press, B::Left, "spray", true, false, Spray},
    {"Lighting", P::Press, B::Left, "light", true, false, LightingPress},
    {"Stiple", P::Press, B::Left, "stipple", true, false, StipplePress},
    {"Trace", P::Press, B::Left, "start trace stroke", false, false, TraceStrokeStart},
    // --- move ---
    {"Draw Line", P::Move, B::Left, "move line end", false, false, ShapeDrag<ShapeKind::Line>},
    {"Pencil", P::Move, B::Left, "extend stroke", false, false, PencilExtend},
    {"Pencil", P::Move, B::Right, "extend stroke", false, false, PencilExtend},
    {"Draw Rectangle", P::Move, B::Left, "resize rubber box", false, false, ShapeDrag<ShapeKind::Rectangle>},
    {"Draw Elipse", P::Move, B::Left, "resize rubber box", false, false, ShapeDrag<ShapeKind::Ellipse>},
    {"Steal Colour", P::Move, B::Left, "pick", false, false, StealColour},
    {"Steal Colour", P::Move, B::Right, "pick", false, false, StealColour},
    {"Clone Tool", P::Move, B::LeftAlt, "move source", false, false, CloneMoveSource},
    {"Clone Tool", P::Move, B::Left, "clone", false, false, CloneStroke},
    {"Insert Text", P::Move, B::Left, "move text frame", false, false, TextFrameMove},
    {"Smudge", P::Move, B::Left, "smudge", false, false, Smudge},
    {"Brush", P::Move, B::Left, "dab", false, false, BrushMove},
    {"Polygon", P::Move, B::Left, "lay out polygon", false, false, ShapeDrag<ShapeKind::Polygon>},
    {"Select Area", P::Move, B::Left, "resize frame", false, false, SelectAreaResize},
    {"Paste", P::Move, B::Left, "move pasted picture", false, false, PasteMove},
    {"Spray Can", P::Move, B::Left, "spray", false, false, Spray},
    {"Stiple", P::Move, B::Left, "stipple", false, false, Stipple},
    {"Trace", P::Move, B::Left, "extend trace stroke", false, false, TraceStrokeExtend},
    // --- release ---
    {"Draw Line", P::Release, B::Left, "draw line", true, false, ShapeUp<ShapeKind::Line>},
    {"Draw Rectangle", P::Release, B::Left, "draw rectangle", false, false, ShapeUp<ShapeKind::Rectangle>},
    {"Draw Elipse", P::Release, B::Left, "draw ellipse", false, false, ShapeUp<ShapeKind::Ellipse>},
    {"Insert Text", P::Release, B::Left, "open text dialog", false, true, TextDialogOpen},
    {"Clone Tool", P::Release, B::Left, "hide marker", false, true, CloneHideMarker},
    {"Polygon", P::Release, B::Left, "draw polygon", true, true, ShapeUp<ShapeKind::Polygon>},
    {"Paste", P::Release, B::Left, "drop pasted picture", false, true, PasteDrop},
};

bool Answers(ButtonTest test, int button, int shift) {
  switch (test) {
    case B::Left: return button == 1;
    case B::Right: return button == 2;
    case B::LeftAlt: return button == 1 && shift == 4;
    case B::Any: return true;
  }
  return false;
}

// Pointer pictures of the tools that have one; every other tool shows the arrow.
CanvasCursor CursorFor(const std::string& tool) {
  if (tool == "Pencil") return CanvasCursor::Pencil;
  if (tool == "Steal Colour") return CanvasCursor::Pipette;
  if (tool == "Spray Can") return CanvasCursor::Spray;
  if (tool == "Fill Region") return CanvasCursor::Flood;
  return CanvasCursor::Arrow;
}

void SetLastMouse(Editor& editor, float x, float y) {
  editor.shared.LastMouseX = PixelsToCentimetres(x);
  editor.shared.LastMouseY = PixelsToCentimetres(y);
}

}  // namespace

std::vector<const CanvasBranch*> MatchingBranches(const std::string& tool, CanvasPhase phase, int button,
                                                  int shift) {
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
  // The name is read once: only the Lighting press and the Paste drop change
  // it, and no later branch of theirs could match afterwards.
  for (const CanvasBranch* b : MatchingBranches(editor.SelectedToolName(), phase, e.button, e.shift)) {
    if (b->snapshot) TakeUndoSnapshot(editor);
    b->run(editor, e);
  }
}

void MainPicMouseDown(Editor& editor, int button, int shift, float x, float y) {
  editor.tools.dragEnded = false;
  if (editor.shared.StampActive == -1) StampAtRecordedCell(editor);
  SetLastMouse(editor, x, y);
  RunToolBranches(editor, CanvasPhase::Press, {button, shift, x, y});
}

void MainPicMouseMove(Editor& editor, int button, int shift, float x, float y) {
  if (editor.shared.StampActive == -1) {
    RecordStampCell(editor, x, y);
    // An armed stamp without the left button: nothing else follows the pointer.
    if (button != 1) return;
    StampAtRecordedCell(editor);
  }
  editor.canvasCursor = CursorFor(editor.SelectedToolName());
  SetLastMouse(editor, x, y);
  editor.panels[PanelCursor] = ShortestText(x) + "," + ShortestText(y);
  RunToolBranches(editor, CanvasPhase::Move, {button, shift, x, y});
  if (editor.shared.ZoomWindowOpen == -1) ZoomFollowPointer(editor, x, y);
}

void MainPicMouseUp(Editor& editor, int button, int shift, float x, float y) {
  SetLastMouse(editor, x, y);
  RunToolBranches(editor, CanvasPhase::Release, {button, shift, x, y});
}

}  // namespace ink
