#pragma once
// How the canvas is shown in its container PicBack: the container's size,
// which follows the main window, and the zoom.
#include "core/Layout.h"
#include "core/ViewTransform.h"
#include "surface/Surface.h"

namespace ink {

struct ViewState {
  // PicBack's size in twips; the design size until the window grows.
  int picBackWidth = layout::PicBackWidth;
  int picBackHeight = layout::PicBackHeight;
  int zoomStep = ActualSizeStep;  // index into ZoomLevels
  ZoomLevel zoom() const { return ZoomLevels[static_cast<std::size_t>(zoomStep)]; }
  // While the zoom reduces: the canvas reduced by its factor, kept up to date
  // with the canvas's changed rectangles (UpdateReducedPicture).
  Surface reduced;
  int reducedFactor = 1;
  unsigned revision = 0;  // changes with the zoom or PicBack's size
};

}  // namespace ink
