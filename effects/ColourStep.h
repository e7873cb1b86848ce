// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-pixel colour step that Hammered and Lighting share: every channel
// scaled by one factor, splitting a colour value into its channels with a
// 16-bit blue, and different clamps for blue and for red and green.
#include <array>
#include <cstdint>

#include "surface/Colour.h"

namespace ink {

// The step applied to one colour value (reads outside a canvas never get here).
ColourValue ColourStep(double factor, ColourValue v);

// The step for one factor as three 256-entry tables, already shifted into
// place: the new stored pixel is red[r] | green[g] | blue[b] | alpha.
struct ColourStepTable {
  std::array<std::uint32_t, 256> red, green, blue;
  explicit ColourStepTable(double factor);
  StoredPixel apply(StoredPixel p) const {
    return red[p & 0xFF] | green[(p >> 8) & 0xFF] | blue[(p >> 16) & 0xFF] | 0xFF000000u;
  }
};

}  // namespace ink
