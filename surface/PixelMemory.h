// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much pixel memory the surfaces hold right now: lets long use be checked
// for growth without depending on how the allocator returns memory.
#include <cstddef>

namespace ink {

struct PixelMemory {
  std::size_t buffers = 0;      // pixel buffers alive
  std::size_t tiles = 0;        // snapshot tiles alive (surface/Surface.h)
  std::size_t bytes = 0;        // the pixels' bytes of both
  std::size_t pooledBytes = 0;  // freed canvas-sized blocks kept for reuse
};

PixelMemory LivePixelMemory();

}  // namespace ink
