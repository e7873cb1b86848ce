// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Zoom.h"

#include "core/Editor.h"
#include "surface/Gdi.h"
#include "tools/ZoomController.h"

namespace ink {

// Copies the block around the pointer into zoomCapture (light grey where it lies
// off the picture) and stretches it into the view. A closed window copies nothing.
void ZoomFollowPointer(Editor& editor, float x, float y) {
  if (!editor.tools.zoom.open) return;
  ZoomWindowState& zoom = editor.tools.zoom;
  const ZoomBlock block = ZoomBlockAt(zoom.magnification, x, y);

  PictureBox& buffer = zoom.zoomCapture;
  buffer.BackColor = ZoomBackground;
  buffer.clearPicture();
  buffer.resize(block.size, block.size);
  buffer.image().fill(ZoomBackground);
  BitBlt(buffer.image(), 0, 0, block.size, block.size, editor.canvas.image(), block.left, block.top, SRCCOPY);
  buffer.Refresh();

  if (zoom.magnified.width() != ZoomViewSide) zoom.magnified = Surface(ZoomViewSide, ZoomViewSide, ZoomBackground);
  StretchBlt(zoom.magnified, 0, 0, ZoomViewSide, ZoomViewSide, buffer.image(), 0, 0, block.size, block.size, SRCCOPY);
  ++zoom.captures;
  ++zoom.revision;
}

}  // namespace ink
