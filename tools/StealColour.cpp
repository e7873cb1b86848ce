// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/StealColour.h"

#include "core/Editor.h"
#include "core/StatusBar.h"

namespace ink {

// Reads the canvas colour at the event's point into the pressed button's colour; NoColour changes
// neither, but the panels still refresh.
void StealColour(Editor& editor, const CanvasEvent& e) {
  ColourValue c = editor.canvas.Point(e.x, e.y);
  if (c != NoColour) {
    if (e.button == MouseButton::Left) editor.colours.left = c;
    if (e.button == MouseButton::Right) editor.colours.right = c;
  }
  RefreshColourPanels(editor);
}

}  // namespace ink
