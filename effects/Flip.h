// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mirror images, as the stretching block copy with a negative extent makes them.
#include "surface/Surface.h"

namespace ink {

// dst becomes src mirrored left to right: its column W-1-x is src's column x.
// dst takes src's size; its buffer is reused when it already has that size.
void FlipHorizontal(const Surface& src, Surface& dst);
// dst becomes src mirrored top to bottom: its row H-1-y is src's row y.
void FlipVertical(const Surface& src, Surface& dst);

// The picture mirrored where it lies: without a second buffer when no other
// surface shares its pixels, through one (as above) when one does.
void FlipHorizontal(Surface& picture);
void FlipVertical(Surface& picture);

// dst with src's size and pixels that may be overwritten: reuses dst's buffer
// when it has that size already.
void PrepareTarget(const Surface& src, Surface& dst);

}  // namespace ink
