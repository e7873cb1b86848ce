// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an operation works on a band of rows instead of the whole picture, as
// the batch tool's quick way (cli/BandedBatch.h) runs it: each operation's row
// in effects/Operations.cpp says it, and the batch tool builds its plan from
// the rows alone.
#include <functional>
#include <string_view>
#include <utility>

#include "filters/ProgressSink.h"
#include "surface/Colour.h"
#include "surface/Surface.h"

namespace ink {

// Reworks a band in place as the operation reworks the whole picture;
// scratch is a surface to use as it likes, kept from band to band.
using BandStep = std::function<void(Surface& band, Surface& scratch)>;

// What a band step is made from: the operation's accepted value and the button colours.
struct BandValues {
  std::string_view value;
  ColourValue left;
  ColourValue right;
};

struct BandWork {
  bool inBands = false;  // false: the operation needs the whole picture
  int reach = 0;         // the rows above and below a band it reads
  // Reverses the order of the rows and changes nothing else, so it has no
  // step: the rows are written to the mirrored place.
  bool mirrorsRows = false;
  bool mirrorsColumns = false;  // its step reverses each row
  // The step for these values; an empty step when the value is refused.
  // nullptr for an operation without one (mirrorsRows).
  BandStep (*step)(const BandValues& values) = nullptr;
};

// s with that size and pixels of its own, its buffer kept when it has them already.
void ResizeOwned(Surface& s, int width, int height);

// A band step from a filter that reworks each pixel in place.
template <void (*Filter)(Surface&, Progress&)>
BandStep PointBandStep(const BandValues&) {
  return [](Surface& band, Surface&) {
    NoProgress quiet;
    Filter(band, quiet);
  };
}

// result: a copy of band, with pixels of its own.
void CopyBand(const Surface& band, Surface& result);

// A band step from a filter that reads one surface and writes another: it reads
// the unchanged band and writes the pixels it visits into a copy of it, as its
// menu command does with the canvas.
template <void (*Filter)(const Surface&, Surface&, Progress&)>
BandStep NeighbourhoodBandStep(const BandValues&) {
  return [](Surface& band, Surface& result) {
    CopyBand(band, result);
    NoProgress quiet;
    Filter(band, result, quiet);
    std::swap(band, result);
  };
}

}  // namespace ink
