// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The horizontal and vertical rulers: centimetre scales whose marker lines
// follow the pointer over the canvas.
#include "core/RulerState.h"

namespace ink {

class Editor;

// The View menu's "Horizontal Ruler" and "Vertical Ruler": show or close the ruler, with the check mark.
void ToggleHorizontalRuler(Editor& editor);
void ToggleVerticalRuler(Editor& editor);

// Opening and closing the windows' state. Closing runs also when the user
// closes the window with its close box, and removes the menu's check mark.
void OpenHorizontalRuler(Editor& editor);
void OpenVerticalRuler(Editor& editor);
void CloseHorizontalRuler(Editor& editor);
void CloseVerticalRuler(Editor& editor);

// After a picture is opened: the horizontal ruler takes the canvas's width,
// redraws its scale and names the picture's width in its caption. Loads the
// ruler (hidden unless switched on) if it is not loaded.
void RedrawHorizontalRuler(Editor& editor);

// The timer's steps: the marker of each shown ruler moves to the last pointer position.
void MoveRulerMarkers(Editor& editor);

// Where a length in centimetres lands in a ruler's pixels.
double RulerPixels(double centimetres);

}  // namespace ink
