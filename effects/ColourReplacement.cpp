// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ColourReplacement.h"

#include <cmath>

namespace ink {

void ColourReplacementModel::mouse(int scale, int buttons, float x) {
  if (buttons != 1 || scale < 0 || scale > 2) return;
  // NaN fails both comparisons below, so without this return it would be stored as the marker and
  // converted to int, which is undefined.
  if (std::isnan(x)) return;
  if (x < 0) x = 0;
  if (x > 200) x = 200;
  markers_[scale] = x;
  labels_[scale] = std::to_string(static_cast<int>(std::floor(x)) - 100);
}

}  // namespace ink
