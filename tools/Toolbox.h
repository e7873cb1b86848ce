// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbox buttons and the drawing settings of the option panels.
#include "surface/Colour.h"
#include "tools/ToolboxButtons.h"

namespace ink {

class Editor;

void ToolboxClick(Editor& editor, ToolboxButton button);
void BrushTipClick(Editor& editor, int index);                      // brush tips 0..11
void PaletteClick(Editor& editor, int button, ColourValue colour);  // palette: MouseButton::Left, Right or Middle
void LineStyleClick(Editor& editor, int index);                     // line styles 0..4
void FillPatternClick(Editor& editor, int index);                   // fill patterns 0..6
void ShapeOptionClick(Editor& editor, int index);                   // filled (0) or clear (1)
void LineWidthChanged(Editor& editor, int value);                   // lineWidth, 1..20: every change of its value

}  // namespace ink
