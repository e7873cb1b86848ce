// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ZoomController.h"

#include <algorithm>

#include "core/Editor.h"
#include "surface/Numbers.h"

namespace ink {

namespace {
// Keeps the zoom window's state and works out which canvas block it magnifies; opening a closed
// window and moving the slider raise revision.
constexpr int MinMagnification = 1;
constexpr int MaxMagnification = 15;
}  // namespace

void OpenZoomWindow(Editor& editor) {
  ZoomWindowState& zoom = editor.tools.zoom;
  if (!zoom.open) {
    // Kept across the reset, so revision goes on rising instead of dropping back to its initial
    // value.
    unsigned revision = zoom.revision;
    zoom = ZoomWindowState{};
    zoom.open = true;
    zoom.revision = revision + 1;
  }
  editor.platform.showToolWindow(ToolWindow::Zoom);
}

void CloseZoomWindow(Editor& editor) { editor.tools.zoom.open = false; }

void ZoomSliderChange(Editor& editor, int value) {
  ZoomWindowState& zoom = editor.tools.zoom;
  zoom.magnification = std::clamp(value, MinMagnification, MaxMagnification);
  zoom.caption = "Zoom Window x" + std::to_string(zoom.magnification);
  ++zoom.revision;
}

ZoomBlock ZoomBlockAt(int magnification, double x, double y) {
  // At magnification 8, s is 25: x = 100 gives a left of 87.5, rounded to 88, and x = 101 gives
  // 88.5, also 88.
  double s = static_cast<double>(ZoomViewSide) / std::clamp(magnification, MinMagnification, MaxMagnification);
  return {static_cast<int>(RoundHalfEven(s)), static_cast<int>(RoundHalfEven(x - s / 2)),
          static_cast<int>(RoundHalfEven(y - s / 2))};
}

}  // namespace ink
