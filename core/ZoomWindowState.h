// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zoom window ZoomWindow as the core keeps it: the magnification slider, the
// caption, the capture buffer zoomCapture and the magnified view it shows.
#include <string>

#include "surface/PictureBox.h"

namespace ink {

inline constexpr int ZoomViewSide = 200;  // magnified, in screen pixels
inline constexpr ColourValue ZoomBackground = Silver;

struct ZoomWindowState {
  bool open = false;      // while open, canvas moves capture the block under the pointer
  int magnification = 1;  // magnification, 1..15
  std::string caption = "Zoom Window x1";
  PictureBox zoomCapture;  // the block last copied from the canvas
  Surface magnified;       // zoomCapture stretched to 200 x 200, nearest neighbour; empty before the first capture
  long long captures = 0;  // blocks copied so far (a closed window copies none)
  unsigned revision = 0;   // changes whenever something shown changes
};

// The block of canvas pixels a capture copies around the pointer.
struct ZoomBlock {
  int size;  // width and height
  int left;
  int top;
};

}  // namespace ink
