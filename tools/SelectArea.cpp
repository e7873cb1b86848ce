// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SelectArea.h"

#include "core/Editor.h"

namespace ink {

// The press shows a one-pixel frame and records its start; each move stretches the frame between
// that start and the pointer.
void SelectAreaStart(Editor& editor, const CanvasEvent& e) {
  BoxOverlay& frame = editor.overlays.selectionFrame;
  frame.visible = true;
  frame.left = e.x;
  frame.top = e.y;
  frame.width = 1;
  frame.height = 1;
  // Kept apart from the frame, whose own edges change during the drag.
  editor.tools.selectArea.startX = e.x;
  editor.tools.selectArea.startY = e.y;
}

void SelectAreaStretch(Editor& editor, const CanvasEvent& e) {
  const SelectAreaState& start = editor.tools.selectArea;
  editor.overlays.selectionFrame.stretch(start.startX, start.startY, e.x, e.y);
}

}  // namespace ink
