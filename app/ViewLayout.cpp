// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ViewLayout.h"

#include <QRect>
#include <QScrollBar>

#include "app/MainWindow.h"
#include "app/ToolOptionsPanel.h"
#include "core/WindowRegions.h"

namespace ink {

namespace {
QRect ToQRect(const PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }
}  // namespace

// Moves and sizes the view's widgets to the regions computed for this surface size, so it has to
// run again whenever that size changes.
void PlaceViewRegions(MainWindow& form, QSize surface) {
  const WindowRegions regions = RegionsForSurface(surface.width(), surface.height());
  form.canvasViewport()->setGeometry(ToQRect(regions.canvasViewport));
  form.horizontalScroll()->setGeometry(ToQRect(regions.horizontalBar));
  form.verticalScroll()->setGeometry(ToQRect(regions.verticalBar));
  // Only the left edge follows the window; the panel's current y is passed back in, and move()
  // leaves its size alone.
  form.toolOptions()->move(regions.toolOptionsLeft, form.toolOptions()->y());
}

}  // namespace ink
