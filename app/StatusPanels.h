#pragma once
// statusBar: eleven panels showing the core's panel texts and pictures.
#include <QLabel>
#include <QStatusBar>
#include <array>
#include <string>

#include "app/Forwarder.h"
#include "surface/Colour.h"

namespace ink {

class Editor;
class PacedUpdate;

class StatusPanels : public QStatusBar {
  Q_OBJECT
 public:
  StatusPanels(Editor& editor, Forwarder forward, QWidget* parent = nullptr);
  // Shows what the core holds now; cheap when nothing changed.
  void sync();
  // Repaints the progress panel at once, without letting other events run.
  void repaintProgressNow();
  // Date and time, kept by the status bar itself.
  void refreshClock();
  QLabel* panel(int number) const { return panels_[number]; }

 private:
  void showProgressPicture(bool always);
  void showZoom();
  Editor& editor_;
  Forwarder forward_;
  std::array<QLabel*, 12> panels_{};  // 1..11
  ColourValue shownLeft_ = NoColour, shownRight_ = NoColour;
  const void* shownProgress_ = nullptr;
  std::array<std::string, 12> shownTexts_;  // the core's texts as last shown
  long long shownClockSecond_ = -1;
  PacedUpdate* cursorPacer_ = nullptr;
};

}  // namespace ink
