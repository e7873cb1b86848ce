// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ExtrusionAngle.h"

#include <cmath>

#include "surface/Numbers.h"

namespace ink {

bool IsAngleText(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {
// The digits' value modulo 360, exact for any length.
int DigitsModulo360(const std::string& digits) {
  int r = 0;
  // Taking the remainder at each digit keeps r below 360, so no length overflows: "725" goes 7,
  // 72, 725 % 360 = 5.
  for (char c : digits) r = (r * 10 + (c - '0')) % 360;
  return r;
}
}  // namespace

std::optional<std::string> AngleLessTurns(const std::string& text) {
  double a = LeadingNumber(text);
  // Written as a negation so that NaN also returns nothing.
  if (!(a > 360)) return std::nullopt;
  if (a > 720 || !std::isfinite(a)) {
    int r = IsAngleText(text) ? DigitsModulo360(text) : static_cast<int>(std::fmod(a, 360.0));
    // The result lies from 361 to 720, which leaves one last turn for the next call: 725 gives
    // 365, then 5; 1080 gives 720, then 360.
    return ShortestText(360.0 + (r == 0 ? 360 : r));
  }
  return ShortestText(a - 360);
}

}  // namespace ink
