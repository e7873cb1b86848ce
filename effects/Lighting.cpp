// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Lighting.h"

#include <cmath>
#include <vector>

#include "effects/ColourStep.h"
#include "surface/Numbers.h"

namespace ink {

namespace {
struct Angles {
  std::vector<double> cos, sin;
  Angles() {
    for (double t = 0; t <= 6.28318530718; t = t + 0.01) {
      cos.push_back(std::cos(t));
      sin.push_back(std::sin(t));
    }
  }
};
const Angles& LightAngles() {
  static const Angles angles;
  return angles;
}
}  // namespace

std::optional<double> AcceptedLightingLevel(double level) {
  if (level > 100 || level < 0) return std::nullopt;
  return level;
}

std::optional<int> AcceptedLightingRadius(double radius) {
  // The radius divides the level and counts the rings as a 16-bit number:
  // nothing to light at 0 or less, and no such ring count beyond 32767.
  long long r = RoundHalfEven(radius);
  // Tested after rounding: 0.5 becomes 0 and is refused, while 1.5 becomes 2.
  if (r <= 0 || r > 32767) return std::nullopt;
  return static_cast<int>(r);
}

void LightDisc(Surface& canvas, float x, float y, double level, int radius, Progress& progress) {
  const Angles& angles = LightAngles();
  const int w = canvas.width(), h = canvas.height();
  double f = level / 100;
  // Level 50 and radius 50 give a step of about 0.01: ring 0 scales by 1.5, ring 1 by about 1.49
  // and ring 50 by about 1. The radius must not be 0, as it divides here and in the progress.
  const float s = static_cast<float>(f / radius);
  f = f + 1;
  progress.report(0);
  StoredPixel* pixels = canvas.empty() ? nullptr : canvas.data();
  const double cx = x, cy = y;
  for (int k = 0; k <= radius; ++k) {
    const ColourStepTable step(f);
    for (std::size_t i = 0; i < angles.cos.size(); ++i) {
      long long px = RoundHalfEven(cx + angles.cos[i] * k);
      long long py = RoundHalfEven(cy + angles.sin[i] * k);
      if (px < 0 || py < 0 || px >= w || py >= h) continue;
      StoredPixel& p = pixels[py * w + px];
      // A pixel hit by several samples is scaled once for each, with rounding in between; at k = 0
      // all 629 samples land on the same pixel, so the factor compounds there.
      p = step.apply(p);
    }
    f = f - s;
    progress.report(k * (100.0 / radius));
  }
}

}  // namespace ink
