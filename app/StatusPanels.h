// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// statusBar: eleven panels showing the core's panel texts and pictures.
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <array>
#include <string>

#include "app/Forwarder.h"
#include "surface/Colour.h"

namespace ink {

class Editor;
class PacedUpdate;

// The time panel's format: hours and minutes as the locale writes them. The
// locale's short format without its seconds, which only Qt's C locale (no
// locale chosen) writes and which would wake an idle window every second.
QString ClockFormat(const QLocale& locale);

class StatusPanels : public QStatusBar {
  Q_OBJECT
 public:
  // Shows the pointer's position in the window's frames.
  StatusPanels(Editor& editor, Forwarder forward, PacedUpdate& frames, QWidget* parent = nullptr);
  // Shows what the core holds now; cheap when nothing changed.
  void sync();
  // Repaints the progress panel at once, without letting other events run.
  void repaintProgressNow();
  // Date and time, kept by the status bar itself.
  void refreshClock();
  // How long until the date and time panels' texts can next change: the next whole minute.
  int msToNextClockChange() const;
  QLabel* panel(int number) const { return panels_[number]; }
  // Sizes each text panel to the widest text it can show (toolNames: every
  // name panel 8 can show), the file name panel taking the rest, at the
  // largest font at which the whole bar fits in `width` pixels. A longer file
  // name is shortened in the middle with a mark, never cut off without one.
  void fitToWidth(int width, const QStringList& toolNames);

 private:
  void showProgressPicture(bool always);
  void showZoom();
  void keepMinimumWidth();
  void showPointerPosition();
  Editor& editor_;
  Forwarder forward_;
  std::array<QLabel*, 12> panels_{};  // 1..11
  ColourValue shownLeft_ = NoColour, shownRight_ = NoColour;
  const void* shownProgress_ = nullptr;
  std::array<std::string, 12> shownTexts_;  // the core's texts as last shown
  int fileNameLeast_ = 0;                   // the file name panel's least width at 100 %
  PacedUpdate& frames_;
  std::string pointerPositionShown_;  // panel 3's text on screen, which trails shownTexts_
  QElapsedTimer pointerPositionAge_;
  QTimer pointerPositionLater_;  // shows a position no frame showed
};

}  // namespace ink
