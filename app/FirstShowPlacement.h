// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tool windows take their place the first time they are shown, and once more
// right after: a window manager may add its frame only after the window is
// mapped, which moves the frame's edges.
#include <QTimer>
#include <QWidget>
#include <functional>

namespace ink {

// Call from the window's showEvent; `placed` remembers the first showing.
inline void PlaceOnFirstShow(QWidget* window, bool& placed, const std::function<void()>& place) {
  if (placed) return;
  placed = true;
  place();
  QTimer::singleShot(0, window, place);
}

}  // namespace ink
