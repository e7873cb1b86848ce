// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows of a 24-bit BMP file (B G R bytes) to and from stored pixels
// (0xFFBBGGRR), sixteen bytes a step where the processor has SSSE3.
#include <cstdint>

#include "surface/Colour.h"

namespace ink {

// width pixels from the 3 x width bytes at in.
void UnpackBmpRow(const std::uint8_t* in, StoredPixel* out, int width);
// The 3 x width bytes of width pixels, and not a byte past them.
void PackBmpRow(const StoredPixel* in, std::uint8_t* out, int width);

}  // namespace ink
