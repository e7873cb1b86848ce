// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace window TraceWindow as the core keeps it: the white sheet that receives
// the strokes drawn on the canvas, while the window is loaded.
#include "surface/PictureBox.h"

namespace ink {

struct TraceWindowState {
  bool loaded = false;
  PictureBox sheet;                       // the sheet, in canvas pixels
  double TraceLastX = 0, TraceLastY = 0;  // the last point of the stroke
  unsigned revision = 0;                  // changes whenever the sheet or its size changes
};

}  // namespace ink
