#pragma once
// MoreTools, the right column: "Fill Pattern", "Line Style", "Line Width"
// (Slider1 and its sample SampleLine) and "Shape Options".
#include <QButtonGroup>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "app/Forwarder.h"

namespace ink {

class Editor;

class MoreTools : public QWidget {
  Q_OBJECT
 public:
  MoreTools(Editor& editor, Forwarder forward, QWidget* parent);
  QButtonGroup* fillPattern() const { return option3_; }
  QButtonGroup* lineStyle() const { return option1_; }
  QButtonGroup* shapeOptions() const { return option2_; }
  QSlider* slider() const { return slider_; }
  QLabel* widthNumber() const { return widthNumber_; }
  // Shows the sample strip and the slider as the core holds them.
  void sync();

 private:
  Editor& editor_;
  Forwarder forward_;
  QButtonGroup* option3_ = nullptr;
  QButtonGroup* option1_ = nullptr;
  QButtonGroup* option2_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* sampleLine_ = nullptr;
  QLabel* widthNumber_ = nullptr;
  const void* shownSample_ = nullptr;
  int shownSampleWidth_ = -1;
};

}  // namespace ink
