// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WheelScroll.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include "document/View.h"
#include "surface/Numbers.h"

namespace ink {

namespace {
constexpr int NotchAngle = 120;  // eighths of a degree, one notch of a common wheel
}  // namespace

WheelScroll::WheelScroll(Editor& editor, Forwarder forward, QWidget* canvasViewport, QWidget* canvas)
    : QObject(canvasViewport),
      editor_(editor),
      forward_(std::move(forward)),
      canvasViewport_(canvasViewport),
      canvas_(canvas) {
  canvasViewport->installEventFilter(this);
  canvas->installEventFilter(this);
}

bool WheelScroll::eventFilter(QObject* watched, QEvent* event) {
  if ((watched != canvasViewport_ && watched != canvas_) || event->type() != QEvent::Wheel)
    return QObject::eventFilter(watched, event);
  auto* wheel = static_cast<QWheelEvent*>(event);
  const QPoint angle = wheel->angleDelta();
  if (wheel->modifiers() & Qt::ControlModifier) {
    // Steps of a whole notch, however finely a touchpad or a free wheel reports them.
    zoomAngle_ += angle.y() != 0 ? angle.y() : angle.x();
    const int steps = zoomAngle_ / NotchAngle;
    zoomAngle_ -= steps * NotchAngle;
    if (steps != 0) {
      const QPointF at = static_cast<QWidget*>(watched)->mapTo(canvasViewport_, wheel->position());
      forward_([&] { ZoomStepAbout(editor_, steps, at.x(), at.y()); });
    }
    return true;
  }
  // A touchpad reports pixels; a wheel reports notches.
  QPointF pixels = wheel->pixelDelta();
  if (pixels.isNull()) pixels = QPointF(angle) / NotchAngle * QApplication::wheelScrollLines() * WheelLinePixels;
  double across = -pixels.x(), down = -pixels.y();
  if (wheel->modifiers() & Qt::ShiftModifier) {
    across += down;
    down = 0;
  }
  if (across != 0 || down != 0) forward_([&] { ScrollViewBy(editor_, across * TwipsPerPixel, down * TwipsPerPixel); });
  return true;
}

}  // namespace ink
