// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up pause and the splash's closing wait, on a monotonic clock so
// that a start just before midnight behaves like any other.
#include <functional>

namespace ink {

class Platform;

struct SplashTimes {
  double pauseMs = 4000;       // SplashPause: events run until more than this has passed
  double closeAfterMs = 3000;  // the splash closes no sooner than this after it opened
};

// The pause can be shortened for tests with INKPANEL_SPLASH_MS (whole
// milliseconds); the closing wait shrinks in the same proportion.
SplashTimes SplashTimesFrom(const char* splashMsVariable);

// Lets pending events run until more than pauseMs have passed. Errors inside are ignored.
void SplashPause(Platform& platform, double pauseMs, const std::function<void()>& letEventsRun);
// Waits, without letting events run, until more than waitMs have passed since loadTimeMs.
void WaitSince(Platform& platform, double loadTimeMs, double waitMs, const std::function<void()>& idle);

}  // namespace ink
