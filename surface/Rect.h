// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <cstdlib>

namespace ink {

// Half-open pixel rectangle: covers x..x+w-1, y..y+h-1.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool operator==(const Rect&) const = default;

  // An empty operand is dropped, not merged: a default rectangle at 0, 0 would otherwise stretch
  // the result to the origin.
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  // Rectangles that only touch share nothing: x 0, w 4 against x 4 gives l = r = 4, hence {}.
  Rect intersected(const Rect& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  // Both corners are covered, hence the + 1: corners 5 and 3 give x 3, w 3.
  static Rect fromCorners(int x1, int y1, int x2, int y2) {  // inclusive corners, any order
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
  }
};

}  // namespace ink
