// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Hammered": a grid of small dimples, five rings of pixels darkened very
// slightly round every grid point, over the whole canvas twice.
#include <vector>

#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

struct RingPoint {
  int dx, dy;
  int ring;  // 1..5: factor 0.995 for ring 1 up to 0.999 for ring 5
};
// The 315 ring points round one grid point, in the order they are stepped
// (rings 1 to 5, each at the 63 angles 0, 0.1, ... 6.2); both passes use them.
const std::vector<RingPoint>& HammerRingPoints();
// The factor of each ring, accumulated as the effect adds it up.
double HammerRingFactor(int ring);

// Grid points at 5, 15, 25, ... up to and including the width and height.
// Progress after each grid row: 0..50 in the first pass, 50..100 in the second.
void HammerEffect(Surface& canvas, Progress& progress);

}  // namespace ink
