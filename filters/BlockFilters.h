// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Pixelate" and "Circular": the picture divided into square blocks of a given
// size, each redrawn in the average of 25 samples of its area, as a filled
// square or as a circle. They read and draw through the picture box, so they
// use its drawing rules (and "Circular" its current pen).
#include <cstdint>

#include "filters/ProgressSink.h"
#include "surface/Colour.h"

namespace ink {

class PictureBox;

// A channel of a colour by the arithmetic the block filters use: red for
// index 0, green for 1, blue for 2, 0 otherwise. For -1 (a point outside the
// picture) the channels come out as 255, 255 and -1.
std::int32_t TakeRGB(std::int32_t colour, std::int16_t index);

// blockSize is 1..10. After each block: 100 x blocks done / blocks expected, at most 100.
void PixelateBlocks(PictureBox& canvas, int blockSize, Progress& progress);
void CircularBlocks(PictureBox& canvas, int blockSize, Progress& progress);

}  // namespace ink
