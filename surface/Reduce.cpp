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

// The lanes of `rows` rows (all the same when Rows is known at compile time),
// added column by column into redBlue and green: whole rows at once, which the
// compiler turns into vector arithmetic.
template <int Rows>
void AddRows(const StoredPixel* const* row, int rows, int count, bool first, std::uint32_t* __restrict redBlue,
             std::uint32_t* __restrict green) {
  const int n = Rows ? Rows : rows;
  for (int i = 0; i < count; ++i) {
    std::uint32_t rb = first ? 0 : redBlue[i], g = first ? 0 : green[i];
    for (int k = 0; k < n; ++k) {
      const StoredPixel p = row[k][i];
      rb += p & RedBlue;
      g += p & Green;
    }
    redBlue[i] = rb;
    green[i] = g;
  }
}

// The column sums of the rows y0 to y1 - 1 from column x0, count columns:
// up to four rows a pass.
template <int Factor>
void ColumnSums(const Surface& src, int x0, int count, int y0, int y1, std::uint32_t* redBlue, std::uint32_t* green) {
  constexpr int Pass = Factor > 4 && Factor % 2 == 0 ? Factor / 2 : Factor;  // a fixed factor's rows in whole passes
  const StoredPixel* row[4];
  for (int y = y0; y < y1;) {
    const int rows = std::min({4, y1 - y, Factor ? Pass : 4});
    for (int k = 0; k < rows; ++k) row[k] = src.row(y + k) + x0;
    if (Factor && rows == Pass)
      AddRows<Pass>(row, rows, count, y == y0, redBlue, green);
    else
      AddRows<0>(row, rows, count, y == y0, redBlue, green);
    y += rows;
  }
}

// The rounded mean (sum + Pixels / 2) / Pixels of a channel, as a
// multiplication and a shift (exact for every sum of Pixels bytes), which the
// vector units have where they have no division.
template <std::uint32_t Pixels>
struct ChannelMean {
  static constexpr std::uint32_t Half = Pixels / 2, Largest = 255 * Pixels + Half;
  static constexpr int Shift = 21;
  static constexpr std::uint32_t Multiplier = ((1u << Shift) + Pixels - 1) / Pixels;
  static_assert(std::uint64_t{Largest} * Multiplier < (std::uint64_t{1} << 32), "the product fits a lane");
  static constexpr bool Exact() {
    for (std::uint32_t sum = 0; sum + Half <= Largest; ++sum)
      if ((((sum + Half) * Multiplier) >> Shift) != (sum + Half) / Pixels) return false;
    return true;
  }
  static_assert(Exact(), "the multiplication gives the division's quotient");
  static std::uint32_t Of(std::uint32_t sum) { return ((sum + Half) * Multiplier) >> Shift; }
};

// The means of `count` whole blocks of Factor x Factor from the column sums
// of their rows: every block alike, so the loop runs in vector lanes.
template <int Factor>
void MeansOfWholeBlocks(const std::uint32_t* __restrict redBlue, const std::uint32_t* __restrict green, int count,
                        std::uint32_t* __restrict blockRedBlue, std::uint32_t* __restrict blockGreen,
                        StoredPixel* __restrict out) {
  using M = ChannelMean<Factor * Factor>;
  // The blocks' sums first: a loop of its own, as the compiler vectorises
  // the means that follow whatever the factor's stride.
  for (int c = 0; c < count; ++c) {
    std::uint32_t rb = 0, g = 0;
    for (int k = 0; k < Factor; ++k) {
      rb += redBlue[c * Factor + k];
      g += green[c * Factor + k];
    }
    blockRedBlue[c] = rb;
    blockGreen[c] = g;
  }
  for (int c = 0; c < count; ++c) {
    const std::uint32_t rb = blockRedBlue[c], g = blockGreen[c];
    out[c] = 0xFF000000u | M::Of(rb & 0xFFFF) | (M::Of(g >> 8) << 8) | (M::Of(rb >> 16) << 16);
  }
}

// Factor is the block's side when known at compile time (the zoom's fixed
// factors: the additions unroll and a block's division becomes a
// multiplication), 0 for any other side up to LargestLaneFactor. Each row of
// blocks first adds its rows column by column, then each block its columns.
template <int Factor>
void AverageInLanes(const Surface& src, int factor, Rect area, Surface& reduced) {
  const int f = Factor ? Factor : factor;
  const int firstColumn = area.x / f, lastColumn = (area.right() - 1) / f;
  const int firstRow = area.y / f, lastRow = (area.bottom() - 1) / f;
  const int x0 = firstColumn * f, x1 = std::min(src.width(), (lastColumn + 1) * f);
  const int wholeColumns = (x1 - x0) / f, tail = (x1 - x0) % f;  // the last block may stop at the edge
  std::vector<std::uint32_t> redBlue(static_cast<std::size_t>(x1 - x0)), green(redBlue.size());
  std::vector<std::uint32_t> blockRedBlue(static_cast<std::size_t>(wholeColumns)), blockGreen(blockRedBlue.size());
  for (int blockRow = firstRow; blockRow <= lastRow; ++blockRow) {
    const int y0 = blockRow * f, y1 = std::min(src.height(), y0 + f);
    ColumnSums<Factor>(src, x0, x1 - x0, y0, y1, redBlue.data(), green.data());
    auto block = [&](int c, int width) {
      Sums s;
      for (int k = 0; k < width; ++k) {
        s.redBlue += redBlue[static_cast<std::size_t>(c) * f + k];
        s.green += green[static_cast<std::size_t>(c) * f + k];
      }
      return s;
    };
    StoredPixel* out = reduced.row(blockRow) + firstColumn;
    const int rows = y1 - y0;
    if (Factor && rows == f) {
      MeansOfWholeBlocks<Factor ? Factor : 1>(redBlue.data(), green.data(), wholeColumns, blockRedBlue.data(),
                                              blockGreen.data(), out);
    } else {
      for (int c = 0; c < wholeColumns; ++c) out[c] = Mean(block(c, f), static_cast<std::uint32_t>(f * rows));
    }
    if (tail) out[wholeColumns] = Mean(block(wholeColumns, tail), static_cast<std::uint32_t>(tail * rows));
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
