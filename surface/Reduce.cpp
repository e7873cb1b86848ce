#include "surface/Reduce.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ink {

void AverageBlocks(const Surface& src, int factor, Rect area, Surface& reduced) {
  area = area.intersected(src.bounds());
  if (area.empty() || factor < 1) return;
  const int firstColumn = area.x / factor, lastColumn = (area.right() - 1) / factor;
  const int firstRow = area.y / factor, lastRow = (area.bottom() - 1) / factor;
  const int columns = lastColumn - firstColumn + 1;
  // Per block of a row of blocks: the sums of red, green and blue.
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(columns) * 3);
  const int x0 = firstColumn * factor, x1 = std::min(src.width(), (lastColumn + 1) * factor);
  for (int blockRow = firstRow; blockRow <= lastRow; ++blockRow) {
    std::fill(sums.begin(), sums.end(), 0u);
    const int y0 = blockRow * factor, y1 = std::min(src.height(), y0 + factor);
    for (int y = y0; y < y1; ++y) {
      const StoredPixel* row = src.row(y);
      for (int x = x0; x < x1; ++x) {
        std::uint32_t* sum = &sums[static_cast<std::size_t>((x - x0) / factor) * 3];
        const StoredPixel p = row[x];
        sum[0] += p & 0xFF;
        sum[1] += (p >> 8) & 0xFF;
        sum[2] += (p >> 16) & 0xFF;
      }
    }
    StoredPixel* out = reduced.row(blockRow);
    for (int c = 0; c < columns; ++c) {
      const int bx = firstColumn + c;
      const std::uint32_t count =
          static_cast<std::uint32_t>((std::min(src.width(), (bx + 1) * factor) - bx * factor) * (y1 - y0));
      const std::uint32_t* sum = &sums[static_cast<std::size_t>(c) * 3];
      auto mean = [count](std::uint32_t s) { return (s + count / 2) / count; };
      out[bx] = 0xFF000000u | mean(sum[0]) | (mean(sum[1]) << 8) | (mean(sum[2]) << 16);
    }
  }
}

}  // namespace ink
