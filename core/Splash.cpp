// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Splash.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "core/Platform.h"

namespace ink {

// Turns a text of digits into the two start-up durations, and runs both waits by polling the
// platform's clock. Null, empty, non-digit or longer than seven-digit text leaves the default
// durations.
SplashTimes SplashTimesFrom(const char* splashMs) {
  SplashTimes times;
  if (!splashMs || !*splashMs) return times;
  std::string text = splashMs;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return times;
  if (text.size() > 7) return times;
  double pause = std::stod(text);
  // Must come before pauseMs is replaced, as the ratio needs the old pause: "1000" gives 3000 *
  // 1000 / 4000 = 750.
  times.closeAfterMs = times.closeAfterMs * pause / times.pauseMs;
  times.pauseMs = pause;
  return times;
}

void SplashPause(Platform& platform, double pauseMs, const std::function<void()>& letEventsRun) {
  double start = platform.monotonicMs();
  while (platform.monotonicMs() - start <= pauseMs) {
    try {
      letEventsRun();
    } catch (...) {
      // The pause ignores errors.
    }
  }
}

void WaitSince(Platform& platform, double loadTimeMs, double waitMs, const std::function<void()>& idle) {
  while (platform.monotonicMs() - loadTimeMs <= waitMs) idle();
}

}  // namespace ink
