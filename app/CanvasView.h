// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// canvas on screen at the view's zoom: 1:1 at 100 % (one picture pixel per
// logical pixel), enlarged as crisp blocks, or reduced to the mean of each
// block, with the overlays on top. Mouse events go to the three canvas
// handlers of the tools in canvas pixels.
#include <QCursor>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <optional>

#include "app/Forwarder.h"
#include "core/Overlays.h"
#include "core/Platform.h"

namespace ink {

class Editor;
class PacedUpdate;

class CanvasView : public QWidget {
  Q_OBJECT
 public:
  // Paints in the window's frames.
  CanvasView(Editor& editor, Forwarder forward, PacedUpdate& frames, QWidget* parent = nullptr);
  // Follows the canvas size, repaints what the core changed, updates the pointer.
  void sync();
  // How many presses the canvas has handled (the end-to-end report's).
  int presses() const { return presses_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A tablet pen: the same handlers, with its pressure and which end touches.
  void tabletEvent(QTabletEvent* event) override;

 private:
  void paintDevicePixels(QPainter& painter, const QRegion& region);
  QRect overlayBounds(const Overlays& overlays) const;
  QCursor cursorFor(CanvasCursor cursor);
  QPointF toCanvas(QPointF position) const;

  Editor& editor_;
  Forwarder forward_;
  Overlays shown_;  // the overlays as last painted
  std::optional<CanvasCursor> shownCursor_;
  unsigned shownViewRevision_ = 0;
  QRegion toRepaint_;  // what changed since the last frame was painted
  QImage screenBand_;  // rows of the picture in the screen's order, on their way to it
  PacedUpdate& frames_;
  int presses_ = 0;
};

}  // namespace ink
