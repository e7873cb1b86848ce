// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/PasteTool.h"

#include "core/Editor.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"

namespace ink {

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
  Rect changed = BitBlt(editor.canvas.image(), RoundToPixel(e.x + 1), RoundToPixel(e.y + 1), paste.picture.width(),
                        paste.picture.height(), paste.picture, 0, 0, SRCCOPY);
  editor.canvas.markDirty(changed);
  paste.visible = false;
  paste.picture = Surface();  // pasting again takes the Paste command again
  paste.width = paste.height = 0;
  editor.selectTool(Tool::None);
}

}  // namespace ink
