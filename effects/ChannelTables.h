// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every pixel's red, green and blue mapped through a table each: the whole
// work of a colour change that treats the channels separately.
#include <array>
#include <cstddef>
#include <cstdint>

#include "surface/Colour.h"

namespace ink {

struct ChannelTables {
  std::array<std::uint8_t, 256> red, green, blue;
};

// Maps count pixels in place. allowVector false keeps to the portable code
// (the vector code runs where the processor has it).
void ApplyChannelTables(StoredPixel* pixels, std::size_t count, const ChannelTables& tables, bool allowVector = true);

}  // namespace ink
