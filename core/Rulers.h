#pragma once
// The horizontal ruler HorizontalRuler and the vertical ruler VerticalRuler: centimetre scales
// whose marker lines follow the pointer over the canvas.
#include "core/RulerState.h"

namespace ink {

class Editor;

// Menu commands "Rilers" and "Rulers": show or unload the ruler, with the check mark.
void ToggleHorizontalRuler(Editor& editor);
void ToggleVerticalRuler(Editor& editor);

// Load and Unload of the windows. Unload runs also when the user closes the
// window with its close box, and removes the menu's check mark.
void HorizontalRulerLoad(Editor& editor);
void VerticalRulerLoad(Editor& editor);
void HorizontalRulerUnload(Editor& editor);
void VerticalRulerUnload(Editor& editor);

// After a picture is opened: the horizontal ruler takes the canvas's width,
// redraws its scale and names the picture's width in its caption. Loads the
// ruler (hidden unless switched on) if it is not loaded.
void RedrawHorizontalRuler(Editor& editor);

// The timer's steps: the marker of each shown ruler moves to the last pointer position.
void MoveRulerMarkers(Editor& editor);

// Where a length in centimetres lands in a ruler's pixels.
double RulerPixels(double centimetres);

}  // namespace ink
