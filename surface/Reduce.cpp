// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/Reduce.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ink {

namespace {

// A block's sums in two words: red and blue in the 16-bit halves of one
// (p & 0x00FF00FF), green in the other (p & 0xFF00). Up to 16 x 16 pixels
// (at most 65,280 a channel) add with no carry between the halves: two
// additions a pixel.
constexpr std::uint32_t RedBlue = 0x00FF00FFu, Green = 0x0000FF00u;

struct Sums {
  std::uint32_t redBlue = 0, green = 0;
};

// The rounded mean of each channel's sum over count pixels, as an opaque pixel.
inline StoredPixel Mean(Sums s, std::uint32_t count) {
  auto mean = [count](std::uint32_t sum) { return (sum + count / 2) / count; };
  return 0xFF000000u | mean(s.redBlue & 0xFFFF) | (mean(s.green >> 8) << 8) | (mean(s.redBlue >> 16) << 16);
}

constexpr int LargestLaneFactor = 16;

// Factor is the block's side when known at compile time (the zoom's fixed
// factors: the additions of a block unroll and its division becomes a
// multiplication), 0 for any other side up to LargestLaneFactor.
template <int Factor>
void AverageInLanes(const Surface& src, int factor, Rect area, Surface& reduced) {
  const int f = Factor ? Factor : factor;
  const int firstColumn = area.x / f, lastColumn = (area.right() - 1) / f;
  const int firstRow = area.y / f, lastRow = (area.bottom() - 1) / f;
  const int x0 = firstColumn * f, x1 = std::min(src.width(), (lastColumn + 1) * f);
  const int wholeColumns = (x1 - x0) / f, tail = (x1 - x0) % f;  // the last block may stop at the edge
  std::vector<Sums> sums(static_cast<std::size_t>(wholeColumns + (tail ? 1 : 0)));
  for (int blockRow = firstRow; blockRow <= lastRow; ++blockRow) {
    std::fill(sums.begin(), sums.end(), Sums{});
    const int y0 = blockRow * f, y1 = std::min(src.height(), y0 + f);
    for (int y = y0; y < y1; ++y) {
      const StoredPixel* p = src.row(y) + x0;
      Sums* sum = sums.data();
      for (int c = 0; c < wholeColumns; ++c, p += f) {
        std::uint32_t redBlue = 0, green = 0;
        for (int k = 0; k < f; ++k) {
          redBlue += p[k] & RedBlue;
          green += p[k] & Green;
        }
        sum[c].redBlue += redBlue;
        sum[c].green += green;
      }
      for (int k = 0; k < tail; ++k) {
        sum[wholeColumns].redBlue += p[k] & RedBlue;
        sum[wholeColumns].green += p[k] & Green;
      }
    }
    StoredPixel* out = reduced.row(blockRow) + firstColumn;
    const int rows = y1 - y0;
    if (rows == f) {
      for (int c = 0; c < wholeColumns; ++c) out[c] = Mean(sums[static_cast<std::size_t>(c)], f * f);
    } else {
      for (int c = 0; c < wholeColumns; ++c)
        out[c] = Mean(sums[static_cast<std::size_t>(c)], static_cast<std::uint32_t>(f * rows));
    }
    if (tail)
      out[wholeColumns] = Mean(sums[static_cast<std::size_t>(wholeColumns)], static_cast<std::uint32_t>(tail * rows));
  }
}

// Blocks too large for the lanes: a sum a channel.
void AverageWide(const Surface& src, int factor, Rect area, Surface& reduced) {
  const int firstColumn = area.x / factor, lastColumn = (area.right() - 1) / factor;
  const int firstRow = area.y / factor, lastRow = (area.bottom() - 1) / factor;
  const int columns = lastColumn - firstColumn + 1;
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

}  // namespace

void AverageBlocks(const Surface& src, int factor, Rect area, Surface& reduced) {
  area = area.intersected(src.bounds());
  if (area.empty() || factor < 1) return;
  switch (factor) {
    case 2: return AverageInLanes<2>(src, factor, area, reduced);
    case 3: return AverageInLanes<3>(src, factor, area, reduced);
    case 4: return AverageInLanes<4>(src, factor, area, reduced);
    case 6: return AverageInLanes<6>(src, factor, area, reduced);
    case 8: return AverageInLanes<8>(src, factor, area, reduced);
    default:
      if (factor <= LargestLaneFactor) return AverageInLanes<0>(src, factor, area, reduced);
      return AverageWide(src, factor, area, reduced);
  }
}

}  // namespace ink
