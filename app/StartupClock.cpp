// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartupClock.h"

#include <QEvent>
#include <QWidget>

namespace ink {

// Measures the time from the splash's end to the watched window's first paint event, taken as that
// event arrives, then removes its own filter.
void StartupClock::watch(QWidget& mainWindow) { mainWindow.installEventFilter(this); }

bool StartupClock::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && shownMs_ < 0) {
    shownMs_ = std::chrono::duration<double, std::milli>(Clock::now() - splashEnd_).count();
    watched->removeEventFilter(this);
  }
  return false;
}

}  // namespace ink
