// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the canvas is shown in its container canvasViewport: the container's size,
// which follows the main window, and the zoom.
#include <vector>

#include "core/Layout.h"
#include "core/ViewTransform.h"
#include "surface/Surface.h"

namespace ink {

// The canvas reduced by one factor, in tiles: a tile is stale when the canvas
// under it changed since it was last reduced.
struct Reduction {
  static constexpr int Tile = 64;  // reduced pixels a side
  int factor = 1;
  Surface pixels;
  int tilesAcross = 0;
  std::vector<bool> stale;  // row by row
  int staleCount = 0;
};

struct ViewState {
  // canvasViewport's size in twips; the design size until the window grows.
  int viewportWidth = layout::CanvasViewportWidth;
  int viewportHeight = layout::CanvasViewportHeight;
  int zoomStep = ActualSizeStep;  // index into ZoomLevels
  ZoomLevel zoom() const { return ZoomLevels[static_cast<std::size_t>(zoomStep)]; }
  // While the zoom reduces: the canvas reduced by its factor, kept up to date
  // with the canvas's changed rectangles where the view shows it
  // (UpdateReducedPicture, ReduceShown).
  Reduction reduced;
  // The other factors shown since the canvas last changed its size, so a zoom
  // back to one of them reduces only what changed meanwhile.
  std::vector<Reduction> keptReductions;
  unsigned revision = 0;  // changes with the zoom or canvasViewport's size
  // Whether the view may show area beside the picture that the design never
  // showed: the container grown past its design size, or the zoom reducing.
  bool showsSurround() const {
    return zoom().reduce > 1 || viewportWidth > layout::CanvasViewportWidth ||
           viewportHeight > layout::CanvasViewportHeight;
  }
};

}  // namespace ink
