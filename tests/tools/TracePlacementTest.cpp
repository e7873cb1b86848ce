// SPDX-License-Identifier: GPL-3.0-or-later
// Where the trace window opens: clear of the canvas view, beside the main
// window when the screen has room.
#include <gtest/gtest.h>

#include "tools/ui/TracePlacement.h"

namespace ink {
namespace {

const QRect Screen(0, 0, 1280, 1024);
const QSize Smallest(80, 100);

// The centred main window ends at 247 + 790 = 1037, which leaves 243 columns on its right and 247
// on its left, so the sheet that fits neither side goes left, cut to 247 x 1024. With the main
// window over the whole screen, the room is what lies right of the view: 1280 - (155 + 900) = 225
// columns.
TEST(TracePlacement, BesideTheMainWindowWhenTheScreenHasRoomAndNeverOnTheCanvasView) {
  struct Case {
    const char* what;
    QRect main, view;
    QSize wanted;
    QRect expected;
  };
  const QRect centred(247, 280, 790, 470), centredView(402, 309, 494, 401);
  const QRect leftSide(0, 0, 790, 470), leftSideView(155, 29, 494, 401);
  const Case cases[] = {
      {"a small sheet right of the main window, level with it", centred, centredView, QSize(200, 150),
       QRect(1037, 280, 200, 150)},
      {"a sheet too wide for either side scrolls on the wider side", centred, centredView, QSize(1510, 1250),
       QRect(0, 0, 247, 1024)},
      {"the main window at the left: all the room is right of it", leftSide, leftSideView, QSize(400, 300),
       QRect(790, 0, 400, 300)},
      {"the main window filling the screen: over its own right side", Screen, QRect(155, 29, 900, 900), QSize(400, 300),
       QRect(1055, 0, 225, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect place = TraceWindowPlace(Screen, c.main, c.view, c.wanted, Smallest);
    EXPECT_EQ(place, c.expected);
    EXPECT_FALSE(place.intersects(c.view));
    EXPECT_TRUE(Screen.contains(place));
  }
}

// The view covers the whole screen, so no place is clear of it. The wanted size fits the screen
// and is kept; overlap is not checked here.
TEST(TracePlacement, WithNoRoomAnywhereItTakesTheScreensCorner) {
  EXPECT_EQ(TraceWindowPlace(Screen, Screen, Screen, QSize(300, 200), Smallest), QRect(0, 0, 300, 200));
}

}  // namespace
}  // namespace ink
