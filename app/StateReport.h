// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For end-to-end tests: when INKPANEL_STATE_FILE names a file, the main
// window keeps in it a plain "key=value" report of what it shows (panel
// texts, where the canvas, the toolbox buttons, the option buttons, the
// line-width slider, the colour chart, the status panels and the
// named controls of open tool windows, the menu bar's titles and the items
// of open menus are on the screen, menu states),
// rewritten whenever it changes and once more at the end. Between events
// nothing in it can change, so it is made again only after one.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace ink {

class Editor;
class MainWindow;
class StartupClock;

class StateReport {
 public:
  StateReport();
  ~StateReport();
  bool enabled() const { return !path_.isEmpty(); }
  // Notes every event of the program but those of `ownTimer` (what wakes the report).
  void watchEvents(const QObject* ownTimer);
  // Rewrites the file when the report differs from the last one written.
  void update(const MainWindow& form, const Editor& editor, bool ending = false);
  // Adds startup_ms once the clock has stopped.
  void setStartupClock(const StartupClock* clock) { startup_ = clock; }

 private:
  QString path_;
  QString written_;
  QStringList dataFiles_;  // found once: data_folder, pointer_pictures, help_page
  const StartupClock* startup_ = nullptr;
  QElapsedTimer busySince_;  // since the busy pointer was first seen, while it shows
  std::unique_ptr<QObject> watch_;
  bool eventSeen_ = true;  // since the report was last made
};

}  // namespace ink
