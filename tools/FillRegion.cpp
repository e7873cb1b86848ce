// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/FillRegion.h"

#include "core/Editor.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"

namespace ink {

void FillRegion(Editor& editor, const CanvasEvent& e) {
  PictureBox& pic = editor.canvas;
  pic.FillStyle = editor.tools.fillPattern;
  if (e.button == MouseButton::Left) pic.FillColor = editor.colours.left;
  if (e.button == MouseButton::Right) pic.FillColor = editor.colours.right;
  ColourValue under = pic.Point(e.x, e.y);
  // By now the canvas already has the new fill style and colour, so they stay even when nothing is
  // filled.
  if (under == NoColour) return;
  // FLOODFILLSURFACE spreads over connected pixels of the colour under the pointer. Halves round
  // to even: 2.5 becomes 2, 3.5 becomes 4.
  Rect changed = ExtFloodFill(pic, static_cast<int>(RoundHalfEven(e.x)), static_cast<int>(RoundHalfEven(e.y)), under,
                              FLOODFILLSURFACE);
  pic.markDirty(changed);
}

}  // namespace ink
