// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ReplaceColours.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "effects/ChannelTables.h"
#include "surface/Numbers.h"

namespace ink {

namespace {
// Columns per pass down the rows: wide enough for whole cache lines and the
// prefetcher, narrow enough that progress still moves column by column.
constexpr int StripWidth = 512;

std::array<std::uint8_t, 256> ChannelTable(float level) {
  const double factor = level / 100.0;
  std::array<std::uint8_t, 256> table;
  for (int c = 0; c < 256; ++c)
    table[c] = static_cast<std::uint8_t>(std::clamp<long long>(RoundHalfEven(factor * c), 0, 255));
  return table;
}
}  // namespace

bool AllLevelsAtMiddle(const ColourLevels& levels) {
  auto middle = [](float p) { return p > 99 && p < 101; };
  return middle(levels.red) && middle(levels.green) && middle(levels.blue);
}

void ReplaceColours(Surface& canvas, const ColourLevels& levels, Progress& progress) {
  const ChannelTables tables{ChannelTable(levels.red), ChannelTable(levels.green), ChannelTable(levels.blue)};
  const int w = canvas.width(), h = canvas.height();
  const double step = w > 1 ? static_cast<double>(static_cast<float>(100.0 / (w - 1))) : 0;
  StoredPixel* pixels = canvas.empty() ? nullptr : canvas.data();
  for (int x0 = 0; x0 < w; x0 += StripWidth) {
    const int x1 = std::min(w, x0 + StripWidth);
    for (int y = 0; y < h; ++y) ApplyChannelTables(pixels + static_cast<std::ptrdiff_t>(y) * w + x0, x1 - x0, tables);
    for (int x = x0; x < x1; ++x) progress.report(w > 1 ? x * step : 100);
  }
}

}  // namespace ink
