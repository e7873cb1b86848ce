// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wave: every column x shifted vertically by 6 sin(x) - 3 pixels.
#include <vector>

#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

class PictureBox;

// The rows column x's pixels land on: round(sin(x) * 6 + (y - 3)) for row y,
// which is y + shift except where the sum rounds across a half differently.
// Returns the shift when it is the same for every row, else nullopt-like
// WaveVaries (the caller then rounds row by row).
inline constexpr int WaveVaries = 1 << 30;
int WaveShift(int x, int height);
// The landing row of row y in column x, as the point drawing rounds it.
int WaveRow(int x, int y);

// The wave on a canvas drawn with points one pixel wide: dst must hold src's
// pixels (rows no shifted pixel reaches keep them); each pixel of src column x
// lands shifted in dst, pixels shifted past an edge are lost. Progress goes
// 0..50 over the columns (the reading pass) and 50..100 (the drawing pass).
void WaveThin(const Surface& src, Surface& dst, Progress& progress);
// The same in the picture's own pixels, with no second picture.
void WaveThinInPlace(Surface& picture, Progress& progress);

// The wave drawn with points of the given pen width: dst must hold src's
// pixels. Wider points are dots that overlap, later points (columns left to
// right, rows top to bottom) over earlier ones.
void WaveWithPen(const Surface& src, Surface& dst, int penWidth, Progress& progress);

// The wave on the canvas with its own pen width; the current point ends at
// the last point drawn, as point drawing leaves it.
void WaveOnBox(PictureBox& box, Progress& progress);

}  // namespace ink
