// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the speed measurements: the time from the splash's end to the main
// window's first paint, which the state report (INKPANEL_STATE_FILE) shows
// as startup_ms.
#include <QObject>
#include <chrono>

class QWidget;

namespace ink {

class StartupClock : public QObject {
 public:
  // The splash's pause is over: the main window is loaded from now on.
  void splashEnded() { splashEnd_ = Clock::now(); }
  // Stops the clock at the window's first paint.
  void watch(QWidget& mainWindow);
  // Milliseconds from the splash's end to the first paint; -1 until then.
  double splashToShownMs() const { return shownMs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point splashEnd_ = Clock::now();
  double shownMs_ = -1;
};

}  // namespace ink
