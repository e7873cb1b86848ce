// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zoom window: a top-most view of the canvas around the pointer,
// magnified 1 to 15 times. While it is open, canvas moves capture the block
// under the pointer.
#include "core/ZoomWindowState.h"

namespace ink {

class Editor;

// The toolbox's "Zoom Window": loads the window (slider back at 1) unless it
// is loaded, and shows it or brings it forward.
void OpenZoomWindow(Editor& editor);
// The user closed the window.
void CloseZoomWindow(Editor& editor);
// The slider moved: the caption names the magnification.
void ZoomSliderChange(Editor& editor, int value);

// s = 200 / magnification canvas pixels; size and corner to whole pixels,
// nearest with halves to even, the pointer in the middle.
ZoomBlock ZoomBlockAt(int magnification, double x, double y);

}  // namespace ink
