// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the main window's regions lie when its surface (the area between the
// menu bar and the status bar) is larger than the design size: canvasViewport takes
// the extra width and height, ToolOptionsPanel keeps its distance from the right
// edge, the toolbox column stays. Pixels; the design size gives the design places.
#include "core/Layout.h"
#include "surface/Numbers.h"

namespace ink {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct WindowRegions {
  PixelRect canvasViewport;
  PixelRect horizontalBar;  // horizontalScroll, inside canvasViewport along its bottom edge
  PixelRect verticalBar;    // verticalScroll, inside canvasViewport along its right edge
  int toolOptionsLeft = 0;
};

inline constexpr int DesignSurfaceWidth = TwipsToPixels(layout::FormWidth) - 8;          // 784
inline constexpr int DesignSurfaceHeight = TwipsToPixels(layout::CanvasViewportHeight);  // 401

constexpr WindowRegions RegionsForSurface(int width, int height) {
  const int extraWidth = width > DesignSurfaceWidth ? width - DesignSurfaceWidth : 0;
  const int extraHeight = height > DesignSurfaceHeight ? height - DesignSurfaceHeight : 0;
  const int bar = TwipsToPixels(layout::ScrollBarThickness);
  WindowRegions r;
  r.canvasViewport = {TwipsToPixels(layout::CanvasViewportLeft), TwipsToPixels(layout::CanvasViewportTop),
                      TwipsToPixels(layout::CanvasViewportWidth) + extraWidth,
                      TwipsToPixels(layout::CanvasViewportHeight) + extraHeight};
  r.horizontalBar = {0, r.canvasViewport.height - bar, r.canvasViewport.width - bar, bar};
  r.verticalBar = {r.canvasViewport.width - bar, 0, bar, r.canvasViewport.height - bar};
  r.toolOptionsLeft = TwipsToPixels(layout::ToolOptionsLeft) + extraWidth;
  return r;
}

}  // namespace ink
