// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture made smaller by a whole factor: each factor x factor block of
// pixels becomes one pixel, the mean of its pixels. The reduced view of the
// canvas is made this way, so a small view shows thin lines as grey rather
// than dropping them.
#include "surface/Rect.h"
#include "surface/Surface.h"

namespace ink {

// The size of src reduced by factor: every block that holds a pixel of src.
inline int ReducedLength(int length, int factor) { return (length + factor - 1) / factor; }

// Recomputes the pixels of reduced (ReducedLength of src's size) whose blocks
// meet `area` of src: each channel the rounded mean over the block's pixels
// that lie inside src.
void AverageBlocks(const Surface& src, int factor, Rect area, Surface& reduced);

}  // namespace ink
