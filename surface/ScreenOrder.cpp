// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/ScreenOrder.h"

namespace ink {

// __restrict requires that the two rows do not overlap, so never convert in place.
void ToScreenOrder(const StoredPixel* __restrict from, ScreenPixel* __restrict to, int count) {
  for (int i = 0; i < count; ++i) to[i] = ToScreenPixel(from[i]);
}

}  // namespace ink
