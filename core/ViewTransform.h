// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zoom of the main view and the mapping between the shown canvas and the
// canvas's own pixels. Every level is a whole factor: a canvas pixel shows as
// a square block of screen pixels, or a square block of canvas pixels shows
// as one screen pixel (their mean), so nothing is drawn between pixels.
#include <array>
#include <string>

#include "surface/Rect.h"

namespace ink {

struct ZoomLevel {
  int enlarge = 1;  // a canvas pixel shows as enlarge x enlarge screen pixels
  int reduce = 1;   // reduce x reduce canvas pixels show as one screen pixel
  bool operator==(const ZoomLevel&) const = default;
  double factor() const { return static_cast<double>(enlarge) / reduce; }
  bool actualSize() const { return enlarge == 1 && reduce == 1; }
};

// 12.5 % to 800 %, smallest first.
inline constexpr std::array<ZoomLevel, 11> ZoomLevels = {
    {{1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {8, 1}}};
inline constexpr int ActualSizeStep = 5;  // 100 %
inline constexpr int LargestZoomStep = static_cast<int>(ZoomLevels.size()) - 1;

// The canvas coordinate of a point of the shown canvas (view pixels from the
// shown canvas's top-left): the whole canvas pixel under it, or reduced, the
// middle pixel of the block under it. A position between view pixels (a
// scaled screen, a tablet) belongs to the pixel it lies in.
float CanvasCoordinate(ZoomLevel zoom, double shown);
// How many view pixels a length of whole canvas pixels takes.
int ShownLength(ZoomLevel zoom, int canvasPixels);
// The view pixel at which a whole canvas pixel's square begins.
int ShownEdge(ZoomLevel zoom, int canvasPixel);
// The view pixels that show a rectangle of canvas pixels.
Rect ShownRect(ZoomLevel zoom, Rect canvas);
// A screen scaled by a ratio. The window system gives the pointer in logical
// pixels, device pixels divided by the ratio (and some round that to whole
// logical pixels), so the canvas is drawn the same way round: device pixel d
// of the window shows the logical pixel nearest to d / ratio. The pixel read
// under the pointer is then the pixel shown there, whether the position
// arrives exact or rounded.
struct DeviceGrid {
  double ratio = 1;
  int origin = 0;  // the canvas's top-left in its window, in logical pixels
  // The view pixel shown on a device pixel of the window.
  int viewPixelOf(int device) const;
  // The first device pixel of the window that shows view pixel v.
  int edgeOf(int view) const;
  // The view pixel under a logical position from the canvas's top-left.
  int viewPixelAt(double logical) const;
};

// "12.5%", "33.3%", "100%", "800%".
std::string ZoomText(ZoomLevel zoom);

}  // namespace ink
