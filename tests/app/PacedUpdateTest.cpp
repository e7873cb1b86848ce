// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/PacedUpdate.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// The frames of a shown window: a change while none is in flight shows at
// once, changes while one is in flight wait for the window's next frame and
// show together in it, and no frame is asked for when nothing waits.
TEST(PacedUpdate, ShowsAtOnceUnlessAFrameIsInFlightAndThenTogetherInTheNext) {
  TestApplication();
  QWidget window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  PacedUpdate frames(&window);
  int shown = 0;
  frames.onFrame([&shown] { ++shown; });

  frames.request();
  EXPECT_EQ(shown, 1) << "nothing in flight: shown at once";
  EXPECT_TRUE(frames.frameInFlight());
  frames.request();
  frames.request();
  EXPECT_EQ(shown, 1) << "a frame in flight: the changes wait";
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 2; }, 1000)) << "the next frame shows them, together";
  // That frame asked for one more; when it comes with nothing waiting, nothing is shown.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !frames.frameInFlight(); }, 1000));
  EXPECT_EQ(shown, 2);
  frames.request();
  EXPECT_EQ(shown, 3) << "after a quiet frame a change shows at once again";
}

TEST(PacedUpdate, WithoutAShownWindowEveryChangeShowsAtOnce) {
  TestApplication();
  QWidget hidden;
  PacedUpdate frames(&hidden);
  int shown = 0;
  frames.onFrame([&shown] { ++shown; });
  for (int i = 0; i < 3; ++i) frames.request();
  EXPECT_EQ(shown, 3);
  EXPECT_FALSE(frames.frameInFlight());
}

}  // namespace
}  // namespace ink
