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
// shown canvas's top-left): enlarged, the canvas pixel under it; reduced, the
// middle pixel of the block under it. At 100 % the position passes unchanged.
float CanvasCoordinate(ZoomLevel zoom, double shown);
// How many view pixels a length of whole canvas pixels takes.
int ShownLength(ZoomLevel zoom, int canvasPixels);
// The view pixel at which a whole canvas pixel's square begins.
int ShownEdge(ZoomLevel zoom, int canvasPixel);
// The view pixels that show a rectangle of canvas pixels.
Rect ShownRect(ZoomLevel zoom, Rect canvas);
// "12.5%", "33.3%", "100%", "800%".
std::string ZoomText(ZoomLevel zoom);

}  // namespace ink
