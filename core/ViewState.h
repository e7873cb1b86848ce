#pragma once
// How the canvas is shown in its container canvasViewport: the container's size,
// which follows the main window, and the zoom.
#include "core/Layout.h"
#include "core/ViewTransform.h"
#include "surface/Surface.h"

namespace ink {

struct ViewState {
  // canvasViewport's size in twips; the design size until the window grows.
  int viewportWidth = layout::CanvasViewportWidth;
  int viewportHeight = layout::CanvasViewportHeight;
  int zoomStep = ActualSizeStep;  // index into ZoomLevels
  ZoomLevel zoom() const { return ZoomLevels[static_cast<std::size_t>(zoomStep)]; }
  // While the zoom reduces: the canvas reduced by its factor, kept up to date
  // with the canvas's changed rectangles (UpdateReducedPicture).
  Surface reduced;
  int reducedFactor = 1;
  unsigned revision = 0;  // changes with the zoom or canvasViewport's size
  // Whether the view may show area beside the picture that the design never
  // showed: the container grown past its design size, or the zoom reducing.
  bool showsSurround() const {
    return zoom().reduce > 1 || viewportWidth > layout::CanvasViewportWidth ||
           viewportHeight > layout::CanvasViewportHeight;
  }
};

}  // namespace ink
