// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the filters share: the pixel grid and the progress bar's drawing state.
#include "surface/Surface.h"

namespace ink {

class Progress;

struct FilterState {
  // The canvas as CopyCanvasToFilterSource() last copied it, the source of the neighbourhood
  // filters. It shares pixels with the canvas until the canvas is written.
  Surface filterSource;

  // The progress of the running filter, 0 to 100.
  double progressPercent = 0;
  // The percentage the progress bar shows (-1: not drawn yet), so an unchanged bar is not drawn again.
  int drawnPercent = -1;
  bool repaintPending = false;  // drawn but not yet repainted on the screen
  // The percentage last settled with nothing to draw or repaint, whether
  // the bar is shown or not: a report of it again needs no further look.
  int settledPercent = -1;
  double lastRepaintMs = 0;
  bool everRepainted = false;

  // Told of every ShowProgress call, bar shown or not (the batch tool's terminal bar).
  Progress* observer = nullptr;
};

}  // namespace ink
