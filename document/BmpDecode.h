// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixels of a BMP file of any kind the check passes: palettes of 1, 2,
// 4 and 8 bits, run-length compressed or not, and 16- and 32-bit pixels with
// any masks; transparent parts are laid over white.
#include <cstddef>
#include <cstdint>

#include "document/BmpCheck.h"
#include "surface/Surface.h"

namespace ink {

// The whole file (size bytes), whose headers and pixels passed CheckBmpHeaders and CheckBmpPixels.
Surface DecodeBmp(const BmpInfo& info, const std::uint8_t* data, std::size_t size);

}  // namespace ink
