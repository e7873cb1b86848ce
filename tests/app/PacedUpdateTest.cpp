// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/PacedUpdate.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// The frames of a shown window paced by frame callbacks: a change while none
// is in flight shows at once, changes while one is in flight wait for the
// window's next frame and show together in it, and no frame is asked for when
// nothing waits.
TEST(PacedUpdate, ShowsAtOnceUnlessAFrameIsInFlightAndThenTogetherInTheNext) {
  TestApplication();
  QWidget window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  PacedUpdate frames(&window, PacedUpdate::Pacing::FrameCallbacks);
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
  PacedUpdate frames(&hidden, PacedUpdate::Pacing::FrameCallbacks);
  int shown = 0;
  frames.onFrame([&shown] { ++shown; });
  for (int i = 0; i < 3; ++i) frames.request();
  EXPECT_EQ(shown, 3);
  EXPECT_FALSE(frames.frameInFlight());
}

// Paced by the paint (X11, and Qt's offscreen platform these tests run on):
// every change of a shown window shows at once, no frame is ever in flight,
// and the window gets no frame request of its own.
TEST(PacedUpdate, PacedByThePaintEveryChangeShowsAtOnce) {
  TestApplication();
  EXPECT_EQ(PacedUpdate::PlatformPacing(), PacedUpdate::Pacing::Paint);
  struct Window : QWidget {
    int frameRequests = 0;
    bool event(QEvent* e) override {
      if (e->type() == QEvent::UpdateRequest) ++frameRequests;
      return QWidget::event(e);
    }
  } window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  window.frameRequests = 0;
  PacedUpdate frames(&window);
  int shown = 0;
  frames.onFrame([&shown] { ++shown; });
  for (int i = 1; i <= 3; ++i) {
    frames.request();
    EXPECT_EQ(shown, i);
    EXPECT_FALSE(frames.frameInFlight());
  }
  QTest::qWait(50);
  EXPECT_EQ(window.frameRequests, 0);
}

}  // namespace
}  // namespace ink
