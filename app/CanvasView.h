#pragma once
// canvas on screen: the canvas image 1:1 (one picture pixel per logical
// pixel, never smoothed) with the overlays on top. Mouse events go to the
// three canvas handlers of the tools.
#include <QCursor>
#include <QWidget>
#include <optional>

#include "app/Forwarder.h"
#include "core/Overlays.h"
#include "core/Platform.h"

namespace ink {

class Editor;

class CanvasView : public QWidget {
  Q_OBJECT
 public:
  CanvasView(Editor& editor, Forwarder forward, QWidget* parent = nullptr);
  // Follows the canvas size, repaints what the core changed, updates the pointer.
  void sync();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintOverlays(QPainter& painter);
  QRect overlayBounds(const Overlays& overlays) const;
  QCursor cursorFor(CanvasCursor cursor);

  Editor& editor_;
  Forwarder forward_;
  Overlays shown_;  // the overlays as last painted
  std::optional<CanvasCursor> shownCursor_;
};

}  // namespace ink
