// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Stipple.h"

#include <cmath>

#include "core/Editor.h"

namespace ink {

// Draws one random thin stroke per event: the press and move handlers both end in the dab, which
// narrows DrawWidth to 1 and then sets it to the tool's line width.
void StippleDab(Editor& editor, float x, float y) {
  PictureBox& pic = editor.canvas;
  pic.DrawWidth = 1;
  // With lineWidth 5, a draw of 0.5 gives floor(7.5) + 1 = 8; adding 1 keeps the offset from being
  // zero.
  int dx = static_cast<int>(std::floor(editor.NextRandom() * (editor.tools.lineWidth + 10))) + 1;
  int dy = static_cast<int>(std::floor(editor.NextRandom() * (editor.tools.lineWidth + 10))) + 1;
  if (static_cast<int>(std::floor(editor.NextRandom() * 2)) + 1 == 1) dy = -dy;
  if (static_cast<int>(std::floor(editor.NextRandom() * 2)) + 1 == 1) dx = -dx;
  pic.Line(LineInColour, x, y, x + dx, y + dy, editor.colours.left);
  pic.DrawWidth = editor.tools.lineWidth;
}

void StipplePress(Editor& editor, const CanvasEvent& e) {
  editor.canvas.DrawWidth = 1;
  StippleDab(editor, e.x, e.y);
}

void StippleMove(Editor& editor, const CanvasEvent& e) { StippleDab(editor, e.x, e.y); }

}  // namespace ink
