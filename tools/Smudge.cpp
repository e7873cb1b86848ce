// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Smudge.h"

#include "core/Editor.h"

namespace ink {

// Samples the pixel once before painting, then crosses it with two short lines; NoColour from
// Point ends the dab unpainted.
void SmudgeDab(Editor& editor, float x, float y) {
  PictureBox& pic = editor.canvas;
  ColourValue c = pic.Point(x, y);
  if (c == NoColour) return;
  pic.Line(LineInColour, x - 1, y, x + 1, y, c);
  pic.Line(LineInColour, x, y - 1, x, y + 1, c);
}

void Smudge(Editor& editor, const CanvasEvent& e) { SmudgeDab(editor, e.x, e.y); }

}  // namespace ink
