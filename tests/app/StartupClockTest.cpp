// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <QWidget>

#include "app/StartupClock.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// Checks that the clock reads negative until the watched window first paints, then keeps the time
// from the splash's end to that paint, whatever is painted later.
TEST(StartupClock, StopsAtTheMainWindowsFirstPaint) {
  TestApplication();
  StartupClock clock;
  QWidget window;
  clock.splashEnded();
  clock.watch(window);
  QThread::msleep(5);
  QApplication::processEvents();
  EXPECT_LT(clock.splashToShownMs(), 0);  // not shown yet
  window.show();
  for (int i = 0; i < 100 && clock.splashToShownMs() < 0; ++i) {
    QApplication::processEvents();
    QThread::msleep(5);
  }
  const double shown = clock.splashToShownMs();
  // The 5 ms slept between splashEnded() and show() belong to the measured span.
  EXPECT_GE(shown, 5.0);
  window.update();
  QThread::msleep(5);
  QApplication::processEvents();
  EXPECT_EQ(clock.splashToShownMs(), shown);  // later paints leave it
}

}  // namespace
}  // namespace ink
