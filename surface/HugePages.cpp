// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/HugePages.h"

#include <sys/mman.h>

#include <new>

namespace ink {

// Hands out blocks aligned to a huge page and advises the kernel to back them so; the advice is a
// hint, and its result is not needed.
void* AllocateHugePages(std::size_t bytes) {
  // aligned_alloc expects a multiple of the alignment: 1 byte becomes 2097152.
  bytes = WholeHugePages(bytes);
  void* block = std::aligned_alloc(HugePageBytes, bytes);
  if (block) madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

HugePageBlock MakeHugePageBlock(std::size_t bytes) {
  void* block = AllocateHugePages(bytes);
  if (!block) throw std::bad_alloc();
  return HugePageBlock(static_cast<unsigned char*>(block));
}

}  // namespace ink
