// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ToolOptionsPanel, the right column: "Fill Pattern", "Line Style", "Line Width"
// (lineWidth and its sample lineWidthSample) and "Shape Options".
#include <QButtonGroup>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "app/Forwarder.h"

namespace ink {

class Editor;

class ToolOptionsPanel : public QWidget {
  Q_OBJECT
 public:
  ToolOptionsPanel(Editor& editor, Forwarder forward, QWidget* parent);
  QButtonGroup* fillPattern() const { return fillPatterns_; }
  QButtonGroup* lineStyle() const { return lineStyles_; }
  QButtonGroup* shapeOptions() const { return shapeFill_; }
  QSlider* slider() const { return slider_; }
  QLabel* widthNumber() const { return widthNumber_; }
  // Shows the sample strip and the slider as the core holds them.
  void sync();

 private:
  Editor& editor_;
  Forwarder forward_;
  QButtonGroup* fillPatterns_ = nullptr;
  QButtonGroup* lineStyles_ = nullptr;
  QButtonGroup* shapeFill_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* sampleLine_ = nullptr;
  QLabel* widthNumber_ = nullptr;
  const void* shownSample_ = nullptr;
  int shownSampleWidth_ = -1;
  int shownLineWidth_ = -1;  // the slider's and the number's value as shown
};

}  // namespace ink
