// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window system's pixels are words 0xFFRRGGBB (QImage::Format_RGB32, what
// Qt's backing stores hold on X11 and Wayland); a surface keeps red in the
// low byte. A picture put in the screen's order first is drawn by a plain
// copy, with none of Qt's conversions (which swap each pixel alone, on
// threads of their own).
#include <cstdint>

#include "surface/Colour.h"

namespace ink {

using ScreenPixel = std::uint32_t;

constexpr ScreenPixel ToScreenPixel(StoredPixel p) {
  return 0xFF000000u | (p & 0xFF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
}

// count pixels of a surface's row, in the screen's order.
void ToScreenOrder(const StoredPixel* from, ScreenPixel* to, int count);

}  // namespace ink
