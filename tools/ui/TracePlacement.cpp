// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ui/TracePlacement.h"

#include <algorithm>
#include <vector>

namespace ink {

namespace {

// A part of the screen and the side of it the window keeps to: the one next
// to what it must not cover.
enum class Hug { Left, Right, Top, Bottom };
struct Room {
  QRect area;
  Hug hug;
};

}  // namespace

QRect TraceWindowPlace(const QRect& screen, const QRect& mainFrame, const QRect& canvasView, QSize wanted,
                       QSize smallest) {
  auto rightOf = [&screen](const QRect& r) { return QRect(QPoint(r.right() + 1, screen.top()), screen.bottomRight()); };
  auto leftOf = [&screen](const QRect& r) { return QRect(screen.topLeft(), QPoint(r.left() - 1, screen.bottom())); };
  // Beside the main window when there is room; else over the rest of the
  // main window, anywhere clear of the canvas view.
  const std::vector<std::vector<Room>> tiers = {
      {{rightOf(mainFrame), Hug::Left}, {leftOf(mainFrame), Hug::Right}},
      {{rightOf(canvasView), Hug::Left},
       {leftOf(canvasView), Hug::Right},
       {QRect(QPoint(screen.left(), canvasView.bottom() + 1), screen.bottomRight()), Hug::Top},
       {QRect(screen.topLeft(), QPoint(screen.right(), canvasView.top() - 1)), Hug::Bottom}}};
  for (const std::vector<Room>& rooms : tiers) {
    QRect best;
    for (const Room& room : rooms) {
      const QRect& area = room.area;
      if (area.width() < smallest.width() || area.height() < smallest.height()) continue;
      const QSize size = wanted.boundedTo(area.size());
      // Level with the main window, or under the canvas view, where the room allows.
      int x = std::clamp(canvasView.left(), area.left(), area.right() + 1 - size.width());
      int y = std::clamp(mainFrame.top(), area.top(), area.bottom() + 1 - size.height());
      if (room.hug == Hug::Left) x = area.left();
      if (room.hug == Hug::Right) x = area.right() + 1 - size.width();
      if (room.hug == Hug::Top) y = area.top();
      if (room.hug == Hug::Bottom) y = area.bottom() + 1 - size.height();
      const QRect place(QPoint(x, y), size);
      if (size == wanted) return place;
      if (place.width() * place.height() > best.width() * best.height()) best = place;
    }
    if (!best.isEmpty()) return best;
  }
  return QRect(screen.topLeft(), wanted.boundedTo(screen.size()));
}

}  // namespace ink
