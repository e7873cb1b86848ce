// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filters that compute each pixel from a neighbourhood of the unchanged
// picture. Each reads `source` only and writes the pixels it visits into
// `target` (the same size, not sharing its pixels); the pixels it does not
// visit keep whatever target holds. After each visited row y it reports
// 50 + (100 y / (H - 1)) / 2: the copy into the filter source filled the
// first half of the bar, the filter fills the second.
#include <cstddef>
#include <cstdint>

#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

// Uniform values in [0, 1), drawn in order from the program's one sequence,
// given as the 32-bit words they are made of: two a value, the lower first,
// the value (low + high 2^32) / 2^64 rounded to double, just below 1 where
// that would round up to 1 (RandomSequence::Uniform). The filters need to
// know only which interval a value falls in, which the words tell sooner.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void fillWords(std::uint32_t* out, std::size_t count) = 0;
};

// Mean of the 3 x 3 cells round each pixel; rows and columns 1 .. size - 2.
void Blur(const Surface& source, Surface& target, Progress& progress);
// Mean of the 5 x 5 cells; rows and columns 2 .. size - 3.
void BlurMore(const Surface& source, Surface& target, Progress& progress);
// P + 0.5 (P - upper-left neighbour), clamped; rows and columns 1 .. size - 2.
void Sharpen(const Surface& source, Surface& target, Progress& progress);
// P + 0.8 (P - upper-left neighbour), clamped.
void SharpenMore(const Surface& source, Surface& target, Progress& progress);
// |P - lower-right neighbour + 128|, at most 255; rows and columns 1 .. size - 2.
void Emboss(const Surface& source, Surface& target, Progress& progress);
// Each pixel of rows and columns 2 .. size - 2 copies a random source 2 before
// to 1 after it in each direction ("Diffuse More...": 2 before to 4 after;
// sources beyond the edge read the nearest pixel inside). Two values are drawn
// for each pixel in row order: the row offset's, then the column offset's.
void Diffuse(const Surface& source, Surface& target, RandomSource& random, Progress& progress);
void DiffuseMore(const Surface& source, Surface& target, RandomSource& random, Progress& progress);
// The same in the picture's own pixels, from the same draws: no second picture.
void DiffuseInPlace(Surface& picture, RandomSource& random, Progress& progress);
void DiffuseMoreInPlace(Surface& picture, RandomSource& random, Progress& progress);

}  // namespace ink
