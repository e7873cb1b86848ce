// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ViewTransform.h"

#include <cmath>
#include <cstdio>

namespace ink {

namespace {
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

float CanvasCoordinate(ZoomLevel zoom, double shown) {
  if (zoom.actualSize()) return static_cast<float>(std::floor(shown));
  if (zoom.enlarge > 1) return static_cast<float>(std::floor(shown / zoom.enlarge));
  return static_cast<float>(std::floor(shown) * zoom.reduce + zoom.reduce / 2);
}

int ShownLength(ZoomLevel zoom, int canvasPixels) {
  if (zoom.enlarge > 1) return canvasPixels * zoom.enlarge;
  return (canvasPixels + zoom.reduce - 1) / zoom.reduce;
}

int ShownEdge(ZoomLevel zoom, int canvasPixel) {
  if (zoom.enlarge > 1) return canvasPixel * zoom.enlarge;
  return FloorDiv(canvasPixel, zoom.reduce);
}

Rect ShownRect(ZoomLevel zoom, Rect canvas) {
  if (canvas.empty()) return {};
  const int left = ShownEdge(zoom, canvas.x), top = ShownEdge(zoom, canvas.y);
  // The far edge rounds outwards, so a partly covered screen pixel is included.
  const int right = zoom.enlarge > 1 ? canvas.right() * zoom.enlarge : -FloorDiv(-canvas.right(), zoom.reduce);
  const int bottom = zoom.enlarge > 1 ? canvas.bottom() * zoom.enlarge : -FloorDiv(-canvas.bottom(), zoom.reduce);
  return {left, top, right - left, bottom - top};
}

namespace {
// Positions computed as device / ratio * ratio can land a hair below a whole
// device pixel; one millionth of a pixel is far below any real position.
constexpr double Tolerance = 1e-6;
}  // namespace

int DeviceGrid::viewPixelOf(int device) const {
  if (ratio == 1) return device - origin;
  return static_cast<int>(std::floor(device / ratio + 0.5)) - origin;
}

int DeviceGrid::edgeOf(int view) const {
  if (ratio == 1) return view + origin;
  int d = static_cast<int>(std::ceil((view + origin - 0.5) * ratio));
  while (viewPixelOf(d - 1) >= view) --d;
  while (viewPixelOf(d) < view) ++d;
  return d;
}

int DeviceGrid::viewPixelAt(double logical) const {
  // Unscaled, a position inside a pixel (a tablet's) belongs to that pixel;
  // scaled, a logical pixel covers the device pixels nearest to it.
  return static_cast<int>(std::floor(logical + (ratio == 1 ? 0 : 0.5) + Tolerance));
}

std::string ZoomText(ZoomLevel zoom) {
  const double percent = 100.0 * zoom.factor();
  char text[16];
  if (std::fabs(percent - std::round(percent)) < 1e-9)
    std::snprintf(text, sizeof text, "%.0f%%", percent);
  else
    std::snprintf(text, sizeof text, "%.1f%%", percent);
  return text;
}

}  // namespace ink
