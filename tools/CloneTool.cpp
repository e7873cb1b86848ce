// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CloneTool.h"

#include "core/Editor.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"

namespace ink {

void CloneSetSource(Editor& editor, const CanvasEvent& e) {
  CloneState& clone = editor.tools.clone;
  clone.sourceX = e.x;
  clone.sourceY = e.y;
  clone.sourceSet = true;
  clone.step = 1;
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
  CloneState& clone = editor.tools.clone;
  clone.sourceX = e.x;
  clone.sourceY = e.y;
  clone.sourceSet = true;
}

void CloneStroke(Editor& editor, const CanvasEvent& e) {
  CloneState& clone = editor.tools.clone;
  // Alt (or Ctrl) alone chooses the source instead; nothing is painted before one is chosen.
  if (ChoosesCloneSource(e.shift) || !clone.sourceSet) return;
  // The offset is measured once per Alt press, so later strokes keep it.
  if (clone.step == 1) {
    clone.offsetX = e.x - clone.sourceX;
    clone.offsetY = e.y - clone.sourceY;
    clone.step = 2;
  }
  const double fromX = e.x - clone.offsetX, fromY = e.y - clone.offsetY;
  // The destination block is centred on the pointer; the source block starts at the source point.
  Surface& canvas = editor.canvas.image();
  Rect changed = BitBlt(canvas, RoundToPixel(e.x - 2), RoundToPixel(e.y - 2), 4, 4, canvas, RoundToPixel(fromX),
                        RoundToPixel(fromY), SRCCOPY);
  editor.canvas.markDirty(changed);
  editor.overlays.cloneMarker.left = fromX;
  editor.overlays.cloneMarker.top = fromY;
}

void CloneHideMarker(Editor& editor, const CanvasEvent&) { editor.overlays.cloneMarker.visible = false; }

}  // namespace ink
