// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/BlockFilters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "filters/RowBands.h"
#include "surface/Numbers.h"
#include "surface/PictureBox.h"

namespace ink {

namespace {

long long FloorDiv256(long long v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

// The block grid: centres r, r + N, ... up to size - r, with r = N / 2 - 1.
// All these values are multiples of a quarter, so adding them up is exact.
struct BlockGrid {
  int size;                           // N
  double half;                        // r
  double expected;                    // E = ((H - N) (W - N)) / N / N
  std::vector<double> columns, rows;  // block centres
  std::array<double, 5> offsets;      // -r, -r/2, 0, r/2, r (from +0.5 down for N = 1)

  BlockGrid(int n, int width, int height) : size(n), half(n / 2.0 - 1) {
    expected = (static_cast<double>(height - n) * (width - n)) / n / n;
    for (double c = half; c <= width - half; c += n) columns.push_back(c);
    for (double c = half; c <= height - half; c += n) rows.push_back(c);
    // With N = 2 the sampling step r / 2 is 0 and would never advance: every
    // sample is then the block's centre.
    for (int k = 0; k < 5; ++k) offsets[k] = -half + k * (half / 2);
  }
  double percentAfter(long long blocksDone) const {
    return blocksDone > expected ? 100.0 : 100.0 * blocksDone / expected;
  }
};

ColourValue AverageOfSamples(const PictureBox& canvas, double bx, double by, const std::array<double, 5>& offsets) {
  long long sum[3] = {0, 0, 0};
  for (double dx : offsets)
    for (double dy : offsets) {
      ColourValue c = canvas.Point(bx + dx, by + dy);
      for (int channel = 0; channel < 3; ++channel) sum[channel] += TakeRGB(c, static_cast<std::int16_t>(channel));
    }
  auto mean = [](long long s) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(s / 25.0), 0, 255)); };
  return Rgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
}

// Each block in turn, reading the canvas as the blocks before it left it.
template <class Draw>
void BlocksInOrder(PictureBox& canvas, const BlockGrid& grid, Progress& progress, Draw draw) {
  long long done = 0;
  for (double bx : grid.columns)
    for (double by : grid.rows) {
      draw(bx, by, AverageOfSamples(canvas, bx, by, grid.offsets));
      progress.report(grid.percentAfter(++done));
    }
}

// "Pixelate" for sizes 2 to 10 on a canvas scaled in pixels, straight on the
// pixels. Each filled box covers [centre - r, centre + r] and every later
// block samples from centre + N - r on, two pixels further, so no block reads
// another's box: the blocks are independent and the rows of blocks can be
// shared among the cores. The result is that of BlocksInOrder.
void PixelateDirect(PictureBox& canvas, const BlockGrid& grid, Progress& progress) {
  Surface& image = canvas.image();
  const int width = image.width(), height = image.height();
  auto place = [](double v, int limit) {
    long long p = RoundHalfEven(v);
    return p >= 0 && p < limit ? static_cast<int>(p) : -1;  // -1: outside
  };
  struct Block {
    std::array<int, 5> samples;  // sample places, -1 outside
    int first, last;             // the drawn box, clipped (first > last: nothing)
    bool inside;
  };
  auto blocksAlong = [&](const std::vector<double>& centres, int limit) {
    std::vector<Block> out;
    for (double c : centres) {
      Block b{};
      b.inside = true;
      for (int k = 0; k < 5; ++k) {
        b.samples[k] = place(c + grid.offsets[k], limit);
        b.inside = b.inside && b.samples[k] >= 0;
      }
      b.first = static_cast<int>(std::max<long long>(RoundHalfEven(c - grid.half), 0));
      b.last = static_cast<int>(std::min<long long>(RoundHalfEven(c + grid.half), limit - 1));
      out.push_back(b);
    }
    return out;
  };
  const std::vector<Block> columns = blocksAlong(grid.columns, width), rows = blocksAlong(grid.rows, height);
  StoredPixel* pixels = image.data();
  auto at = [&](int x, int y) { return pixels[static_cast<std::ptrdiff_t>(y) * width + x]; };

  const long long total = static_cast<long long>(columns.size()) * rows.size();
  StepProgress steps(progress, static_cast<int>(std::min<long long>(total, 1LL << 30)),
                     [&grid](int step) { return grid.percentAfter(step + 1); });
  const int blockRows = static_cast<int>(rows.size());
  // A block's colour when some of its samples lie outside the canvas (they read -1).
  auto edgeColour = [&](const Block& row, const Block& column) {
    // Red and blue add up in the two halves of one word, green in another:
    // 25 samples of 255 stay well below 65536.
    std::uint32_t redBlue = 0, green = 0;
    int outsideSamples = 0;
    for (int dy : row.samples)
      for (int dx : column.samples) {
        if (dx < 0 || dy < 0) {
          ++outsideSamples;
          continue;
        }
        StoredPixel p = at(dx, dy);
        redBlue += p & 0x00FF00FFu;
        green += (p >> 8) & 0xFFu;
      }
    // A sample outside the canvas reads -1: red 255, green 255, blue -1.
    long long red = (redBlue & 0xFFFFu) + 255LL * outsideSamples;
    long long grn = green + 255LL * outsideSamples;
    long long blue = static_cast<long long>(redBlue >> 16) - outsideSamples;
    auto mean = [](long long s) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(s / 25.0), 0, 255)); };
    return ToStored(Rgb(mean(red), mean(grn), mean(blue)));
  };
  ForRowBands(
      0, blockRows - 1, static_cast<int>(columns.size()) * 25,
      [&](int begin, int end) {
        // Each byte of the row's five sample rows added up down the columns
        // first; a block then adds the five sums of its sample columns.
        std::vector<std::uint16_t> down(static_cast<std::size_t>(4) * width);
        std::vector<StoredPixel> colours(columns.size());
        for (int j = begin; j < end; ++j) {
          const Block& row = rows[j];
          if (row.inside) {
            std::fill(down.begin(), down.end(), 0);
            for (int dy : row.samples) {
              const auto* bytes =
                  reinterpret_cast<const std::uint8_t*>(pixels + static_cast<std::ptrdiff_t>(dy) * width);
              std::uint16_t* sums = down.data();
              for (int i = 0; i < 4 * width; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + bytes[i]);
            }
          }
          for (std::size_t c = 0; c < columns.size(); ++c) {
            const Block& column = columns[c];
            if (!row.inside || !column.inside) {
              colours[c] = edgeColour(row, column);
              continue;
            }
            unsigned sum[3] = {0, 0, 0};
            for (int dx : column.samples)
              for (int channel = 0; channel < 3; ++channel) sum[channel] += down[4 * dx + channel];
            // 25 samples: a mean never falls half-way, so rounding is (2 s + 25) / 50.
            auto mean = [](unsigned s) { return (2 * s + 25) / 50; };
            colours[c] = 0xFF000000u | mean(sum[2]) << 16 | mean(sum[1]) << 8 | mean(sum[0]);
          }
          for (int y = row.first; y <= row.last; ++y) {
            StoredPixel* line = pixels + static_cast<std::ptrdiff_t>(y) * width;
            for (std::size_t c = 0; c < columns.size(); ++c)
              for (int x = columns[c].first; x <= columns[c].last; ++x) line[x] = colours[c];
          }
        }
      },
      [&](int doneRows) {
        // Blocks go by columns in the written order; report the share done.
        steps.reachFraction(static_cast<double>(doneRows) / blockRows);
      });
  steps.finish();
  canvas.markAllDirty();
}

}  // namespace

std::int32_t TakeRGB(std::int32_t colour, std::int16_t index) {
  long long value = colour;
  long long red = value - 256 * FloorDiv256(value);
  long long c = (value - red) / 256;
  long long green = c - 256 * FloorDiv256(c);
  long long blue = (c - green) / 256;
  switch (index) {
    case 0: return static_cast<std::int32_t>(red);
    case 1: return static_cast<std::int32_t>(green);
    case 2: return static_cast<std::int32_t>(blue);
    default: return 0;
  }
}

void PixelateBlocks(PictureBox& canvas, int blockSize, Progress& progress) {
  BlockGrid grid(blockSize, canvas.image().width(), canvas.image().height());
  if (blockSize >= 2 && canvas.scaleMode() == ScaleUnit::Pixels && !canvas.image().empty()) {
    PixelateDirect(canvas, grid, progress);
    return;
  }
  BlocksInOrder(canvas, grid, progress, [&](double bx, double by, ColourValue colour) {
    canvas.Line(LineFirstPoint | LineColour | LineFilled, bx - grid.half, by - grid.half, bx + grid.half,
                by + grid.half, colour);
  });
}

// Each circle is centred on its block's upper-left corner with radius N, so
// neighbouring circles overlap and later blocks sample what earlier ones drew.
void CircularBlocks(PictureBox& canvas, int blockSize, Progress& progress) {
  BlockGrid grid(blockSize, canvas.image().width(), canvas.image().height());
  BlocksInOrder(canvas, grid, progress, [&](double bx, double by, ColourValue colour) {
    canvas.Circle(CircleArcFullTurn, bx - grid.half, by - grid.half, blockSize, colour, 0);
  });
}

}  // namespace ink
