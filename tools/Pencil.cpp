// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Pencil.h"

#include "core/Editor.h"
#include "tools/PenPressure.h"

namespace ink {

// The press paints a dot and stores its point; each move draws from the stored point, then
// advances it, so the segments join up.
void PencilStart(Editor& editor, const CanvasEvent& e) {
  // Must stay a named local: its destructor restores the width after Line.
  PenWidth width(editor);
  editor.tools.pencil.lastX = e.x;
  editor.tools.pencil.lastY = e.y;
  editor.canvas.Line(LineInColour, e.x, e.y, e.x, e.y, StrokeColour(editor, e.button));
}

void PencilExtend(Editor& editor, const CanvasEvent& e) {
  PenWidth width(editor);
  PencilState& pencil = editor.tools.pencil;
  editor.canvas.Line(LineInColour, pencil.lastX, pencil.lastY, e.x, e.y, StrokeColour(editor, e.button));
  pencil.lastX = e.x;
  pencil.lastY = e.y;
}

}  // namespace ink
