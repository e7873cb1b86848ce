// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/InsertTextTool.h"

#include "core/Editor.h"

namespace ink {

void TextFrameShow(Editor& editor, const CanvasEvent& e) {
  editor.overlays.textFrame.visible = true;
  // Positions the frame at once, since a press may be followed by no move at all.
  TextFrameMove(editor, e);
}

void TextFrameMove(Editor& editor, const CanvasEvent& e) {
  // A pointer at (20, 30) puts the frame's corner at (21, 31).
  editor.overlays.textFrame.left = e.x + 1;
  editor.overlays.textFrame.top = e.y + 1;
}

void TextDialogOpen(Editor& editor, const CanvasEvent&) { editor.platform.showToolWindow(ToolWindow::InsertText); }

}  // namespace ink
