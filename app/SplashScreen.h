// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SplashScreen, the splash: the program's name, the maker's line and its icon on a
// light grey borderless window in the middle of the screen. While it is up
// the pointer is the hourglass over the whole screen.
#include <QWidget>

namespace ink {

class Platform;

class SplashScreen : public QWidget {
  Q_OBJECT
 public:
  // Opening: hourglass pointer, caption, the moment it opened.
  SplashScreen(Platform& platform, double closeAfterMs);
  // Closing: waits until the splash has been up long enough,
  // gives the pointer back and closes.
  void finish();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Platform& platform_;
  double loadTime_ = 0;
  double unloadMs_ = 0;
  bool busy_ = false;
};

}  // namespace ink
