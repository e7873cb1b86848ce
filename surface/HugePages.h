// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory for picture-sized work, asked for in huge pages: the first touch of
// fresh memory costs several times more in ordinary pages, most of all on
// virtual machines.
#include <cstddef>
#include <cstdlib>
#include <memory>

namespace ink {

inline constexpr std::size_t HugePageBytes = 2 * 1024 * 1024;

// bytes rounded up to whole huge pages.
inline constexpr std::size_t WholeHugePages(std::size_t bytes) {
  return (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
}

// A block of WholeHugePages(bytes); nullptr when there is no memory. Freed with std::free.
void* AllocateHugePages(std::size_t bytes);

struct FreeBlock {
  void operator()(unsigned char* p) const { std::free(p); }
};
using HugePageBlock = std::unique_ptr<unsigned char[], FreeBlock>;

// As above, owned; throws std::bad_alloc when there is no memory.
HugePageBlock MakeHugePageBlock(std::size_t bytes);

}  // namespace ink
