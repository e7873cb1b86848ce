// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status bar's colour panels, panel clicks and the 50 ms timer.
#include "surface/Colour.h"

namespace ink {

class Editor;

void RefreshColourPanels(Editor& editor);
void StatusPanelClick(Editor& editor, int panel);
void TimerTick(Editor& editor);

// The one colour dialog of the main window. Its colour is taken whether the
// person confirms or cancels: after Cancel it is the colour last chosen in
// it during this run, black before the first choice.
ColourValue ColourDialogColour(Editor& editor);

}  // namespace ink
