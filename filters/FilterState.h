#pragma once
// What the filters share: the pixel grid and the progress picture.
#include <cstdint>
#include <vector>

#include "surface/PictureBox.h"

namespace ink {

struct FilterState {
  // Red, green and blue of every canvas pixel, sized to the canvas by loading().
  std::vector<std::int16_t> PixelGrid;
  int gridWidth = 0, gridHeight = 0;
};

}  // namespace ink
