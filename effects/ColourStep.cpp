// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ColourStep.h"

#include <cmath>

#include "surface/Numbers.h"

namespace ink {

namespace {
// Red and green: clamped as real values, then rounded.
long long ScaledRedOrGreen(double factor, int channel) {
  double c = factor * channel;
  if (c > 255) c = 255;
  if (c < 0) c = 0;
  return RoundHalfEven(c);
}
// Blue: rounded to a 16-bit whole number first, then clamped.
long long ScaledBlue(double factor, int channel) {
  long long b = ToInt16(factor * channel);
  if (b >= 256) b = 255;
  if (b < 0) b = 0;
  return b;
}
}  // namespace

ColourValue ColourStep(double factor, ColourValue v) {
  int red = v % 256;
  int blue = ToInt16(std::floor(v / 65536.0));
  int green = (v - blue * 65536 - red) / 256;
  long long r = ScaledRedOrGreen(factor, red);
  long long g = ScaledRedOrGreen(factor, green);
  long long b = ScaledBlue(factor, blue);
  return static_cast<ColourValue>(r + 256 * g + 65536 * b);
}

ColourStepTable::ColourStepTable(double factor) {
  for (int c = 0; c < 256; ++c) {
    red[c] = static_cast<std::uint32_t>(ScaledRedOrGreen(factor, c));
    green[c] = static_cast<std::uint32_t>(ScaledRedOrGreen(factor, c)) << 8;
    blue[c] = static_cast<std::uint32_t>(ScaledBlue(factor, c)) << 16;
  }
}

}  // namespace ink
