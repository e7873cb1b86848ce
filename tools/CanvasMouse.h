// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three canvas mouse handlers. button: on press and release the button
// that changed (1 left, 2 right, 4 middle); on a move the sum held. shift: 1
// Shift, 2 Ctrl, 4 Alt. x, y in canvas pixels.
namespace ink {

class Editor;

void CanvasPress(Editor& editor, int button, int shift, float x, float y);
void CanvasMove(Editor& editor, int button, int shift, float x, float y);
void CanvasRelease(Editor& editor, int button, int shift, float x, float y);

}  // namespace ink
