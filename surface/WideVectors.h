// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Marks a pixel loop to be built for the baseline instruction set and for the
// wider vectors of newer processors (AVX2, AVX-512), the best one picked when
// the program starts.
#if defined(__x86_64__) && defined(__GNUC__)
#define INK_WIDE_VECTORS __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define INK_WIDE_VECTORS
#endif
