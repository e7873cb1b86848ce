// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pictures and a progress recorder for the effect tests.
#include <vector>

#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

struct ProgressLog final : Progress {
  std::vector<double> values;
  void report(double percent) override { values.push_back(percent); }
};

// Every pixel a different colour, so a moved pixel can be traced.
inline Surface Numbered(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, (x * 7 + y * 131 + 1) & 0xFFFFFF);
  return s;
}

}  // namespace ink
