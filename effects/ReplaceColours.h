// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Replace Colour": every channel of every pixel scaled by its marker's
// position / 100 (0 removes the channel, 100 keeps it, 200 doubles it).
#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

struct ColourLevels {
  float red = 100, green = 100, blue = 100;  // marker positions 0..200
};

// True when all three markers lie strictly within 99..101: nothing to do.
bool AllLevelsAtMiddle(const ColourLevels& levels);

// Each channel times level/100, rounded half to even and capped at 255.
// Progress after each column: x * (100 / (W - 1)) with the factor in single
// precision (100 on a canvas one pixel wide).
void ReplaceColours(Surface& canvas, const ColourLevels& levels, Progress& progress);

}  // namespace ink
