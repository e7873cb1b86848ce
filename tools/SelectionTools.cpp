#include "tools/SelectionTools.h"

#include "core/Editor.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

int WholePixel(double v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace

// --- Select Area: a frame for Cut and Copy; it never touches the pixels.

void SelectAreaStart(Editor& editor, const CanvasEvent& e) {
  BoxOverlay& frame = editor.overlays.selectionFrame;
  frame.visible = true;
  frame.left = e.x;
  frame.top = e.y;
  frame.width = 1;
  frame.height = 1;
  editor.tools.SelectStartX = e.x;
  editor.tools.SelectStartY = e.y;
}

void SelectAreaResize(Editor& editor, const CanvasEvent& e) {
  BoxOverlay& frame = editor.overlays.selectionFrame;
  const double startX = editor.tools.SelectStartX, startY = editor.tools.SelectStartY;
  // A side on the start line keeps its last extent.
  if (startX > e.x) {
    frame.left = e.x;
    frame.width = startX - e.x;
  } else if (startX < e.x) {
    frame.left = startX;
    frame.width = e.x - startX;
  }
  if (startY > e.y) {
    frame.top = e.y;
    frame.height = startY - e.y;
  } else if (startY < e.y) {
    frame.top = startY;
    frame.height = e.y - startY;
  }
}

// --- Paste: the clipboard's picture follows the pointer until the release drops it.

void PasteShow(Editor& editor, const CanvasEvent& e) {
  PictureOverlay& paste = editor.overlays.pastedPicture;
  paste.left = e.x + 1;
  paste.top = e.y + 1;
  paste.visible = true;
}

void PasteMove(Editor& editor, const CanvasEvent& e) {
  editor.overlays.pastedPicture.left = e.x + 1;
  editor.overlays.pastedPicture.top = e.y + 1;
}

void PasteDrop(Editor& editor, const CanvasEvent& e) {
  PictureOverlay& paste = editor.overlays.pastedPicture;
  // Opaque: every pasted pixel replaces the one under it.
  Rect changed = BitBlt(editor.canvas.image(), WholePixel(e.x + 1), WholePixel(e.y + 1), paste.picture.width(),
                        paste.picture.height(), paste.picture, 0, 0, SRCCOPY);
  editor.canvas.markDirty(changed);
  paste.visible = false;
  paste.picture = Surface();  // pasting again takes the Paste command again
  paste.width = paste.height = 0;
  editor.selectTool(Tool::None);
}

// --- Clone Tool: paints with 4 x 4 blocks copied from a fixed offset.

void CloneSetSource(Editor& editor, const CanvasEvent& e) {
  ToolState& t = editor.tools;
  t.CloneSourceX = e.x;
  t.CloneSourceY = e.y;
  t.cloneSourceSet = true;
  t.CloneStep = 1;
  PictureOverlay& marker = editor.overlays.cloneMarker;
  marker.left = e.x;
  marker.top = e.y;
  marker.width = marker.height = 4;
}

void CloneShowMarker(Editor& editor, const CanvasEvent&) {
  PictureOverlay& marker = editor.overlays.cloneMarker;
  marker.width = marker.height = 4;
  marker.visible = true;
}

// Alt held while dragging moves the source without moving the marker or
// measuring a new offset.
void CloneMoveSource(Editor& editor, const CanvasEvent& e) {
  ToolState& t = editor.tools;
  t.CloneSourceX = e.x;
  t.CloneSourceY = e.y;
  t.cloneSourceSet = true;
}

void CloneStroke(Editor& editor, const CanvasEvent& e) {
  ToolState& t = editor.tools;
  // Alt (or Ctrl) alone chooses the source instead; nothing is painted before one is chosen.
  if (ChoosesCloneSource(e.shift) || !t.cloneSourceSet) return;
  // The offset is measured once per Alt press, so later strokes keep it.
  if (t.CloneStep == 1) {
    t.CloneOffsetX = e.x - t.CloneSourceX;
    t.CloneOffsetY = e.y - t.CloneSourceY;
    t.CloneStep = 2;
  }
  const double fromX = e.x - t.CloneOffsetX, fromY = e.y - t.CloneOffsetY;
  // The destination block is centred on the pointer; the source block starts at the source point.
  Surface& canvas = editor.canvas.image();
  Rect changed = BitBlt(canvas, WholePixel(e.x - 2), WholePixel(e.y - 2), 4, 4, canvas, WholePixel(fromX),
                        WholePixel(fromY), SRCCOPY);
  editor.canvas.markDirty(changed);
  editor.overlays.cloneMarker.left = fromX;
  editor.overlays.cloneMarker.top = fromY;
}

void CloneHideMarker(Editor& editor, const CanvasEvent&) { editor.overlays.cloneMarker.visible = false; }

}  // namespace ink
