#pragma once
// Where the main window's regions lie when its surface (the area between the
// menu bar and the status bar) is larger than the design size: PicBack takes
// the extra width and height, MoreTools keeps its distance from the right
// edge, the toolbox column stays. Pixels; the design size gives the design places.
#include "core/Layout.h"

namespace ink {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct WindowRegions {
  PixelRect picBack;
  PixelRect horizontalBar;  // PicXScroll, inside PicBack along its bottom edge
  PixelRect verticalBar;    // PicYScroll, inside PicBack along its right edge
  int moreToolsLeft = 0;
};

inline constexpr int DesignSurfaceWidth = layout::FormWidth / 15 - 8;  // 784
inline constexpr int DesignSurfaceHeight = layout::PicBackHeight / 15;  // 401

constexpr WindowRegions RegionsForSurface(int width, int height) {
  const int extraWidth = width > DesignSurfaceWidth ? width - DesignSurfaceWidth : 0;
  const int extraHeight = height > DesignSurfaceHeight ? height - DesignSurfaceHeight : 0;
  const int bar = layout::ScrollBarThickness / 15;
  WindowRegions r;
  r.picBack = {layout::PicBackLeft / 15, layout::PicBackTop / 15, layout::PicBackWidth / 15 + extraWidth,
               layout::PicBackHeight / 15 + extraHeight};
  r.horizontalBar = {0, r.picBack.height - bar, r.picBack.width - bar, bar};
  r.verticalBar = {r.picBack.width - bar, 0, bar, r.picBack.height - bar};
  r.moreToolsLeft = layout::MoreToolsLeft / 15 + extraWidth;
  return r;
}

}  // namespace ink
