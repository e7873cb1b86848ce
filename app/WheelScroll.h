// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse wheel and the touchpad over the view: the wheel scrolls up and
// down, Shift+wheel and sideways motion left and right, through the scroll
// bars' values; Ctrl+wheel zooms about the pointer.
#include <QObject>

#include "app/Forwarder.h"

class QWidget;

namespace ink {

class Editor;

class WheelScroll : public QObject {
 public:
  // Watches the wheel events over the canvas and the rest of canvasViewport.
  WheelScroll(Editor& editor, Forwarder forward, QWidget* canvasViewport, QWidget* canvas);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Editor& editor_;
  Forwarder forward_;
  QWidget* canvasViewport_;
  QWidget* canvas_;
  int zoomAngle_ = 0;  // Ctrl+wheel eighths of a degree not yet a whole step
};

// How far a notch of the wheel moves the view: the system's lines a notch
// (three unless set otherwise) of 20 pixels each.
inline constexpr int WheelLinePixels = 20;

}  // namespace ink
