// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Wave.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/FastRound.h"
#include "surface/Numbers.h"
#include "surface/PictureBox.h"
#include "surface/Raster.h"

namespace ink {

namespace {
// Columns per pass down the rows: wide enough for whole cache lines and the
// prefetcher, narrow enough that progress still moves column by column.
constexpr int StripWidth = 256;

double WaveSine(int x) { return std::sin(static_cast<double>(x)) * 6; }

// Progress after column x of a pass (0 first, 50 second), whole-number divisions.
double WaveProgress(int x, int width, int base) {
  if (width <= 1) return 100;
  return static_cast<double>(static_cast<long long>(x) * 100 / (width - 1) / 2 + base);
}
}  // namespace

int WaveRow(int x, int y) { return static_cast<int>(RoundHalfEven(WaveSine(x) + (y - 3))); }

int WaveShift(int x, int height) {
  double s = WaveSine(x);
  double fraction = s - std::floor(s);
  // Adding a whole row number can move a sum this close to a half across it.
  if (std::fabs(fraction - 0.5) < 1e-6 || height > (1 << 29)) return WaveVaries;
  return static_cast<int>(RoundEvenSmall(s)) - 3;  // |s| <= 6: the quick rounding is exact
}

namespace {
// The first pass, which once worked out each column's shift: progress
// 0..50. The shifts are worked out a strip at a time in the second pass,
// so a picture a few rows high and millions of columns wide needs no
// column-sized table.
void FirstPass(int w, Progress& progress) {
  for (int x = 0; x < w; ++x) progress.report(WaveProgress(x, w, 0));
}

// The rows a dot covers in each of its columns, relative to its centre.
struct DotShape {
  int left = 0;                  // column offset of the first column
  std::vector<int> top, bottom;  // per column, inclusive
  bool convex = true;            // every column one unbroken run
};

DotShape ShapeOfDot(int width) {
  const int size = 2 * width + 3, centre = width + 1;
  Surface scratch(size, size, White);
  raster::Dot(scratch, centre, centre, width, Black);
  DotShape shape;
  shape.left = size;
  for (int x = 0; x < size; ++x) {
    int top = -1, bottom = -1, runs = 0;
    for (int y = 0; y < size; ++y) {
      bool on = scratch.pixel(x, y) == Black;
      if (on && (y == 0 || scratch.pixel(x, y - 1) != Black)) ++runs;
      if (on && top < 0) top = y;
      if (on) bottom = y;
    }
    if (top < 0) continue;
    if (runs > 1) shape.convex = false;
    if (shape.top.empty()) shape.left = x - centre;
    shape.top.push_back(top - centre);
    shape.bottom.push_back(bottom - centre);
  }
  return shape;
}
}  // namespace

void WaveThin(const Surface& src, Surface& dst, Progress& progress) {
  const int w = src.width(), h = src.height();
  FirstPass(w, progress);
  if (w == 0 || h == 0) return;

  const StoredPixel* s = src.data();
  StoredPixel* d = dst.data();
  std::vector<std::ptrdiff_t> from(StripWidth);  // where each column's pixel of a row comes from, relative to the row
  std::vector<int> stripShifts(StripWidth);
  for (int x0 = 0; x0 < w; x0 += StripWidth) {
    const int x1 = std::min(w, x0 + StripWidth);
    int* shift = stripShifts.data() - x0;  // indexed by column
    for (int x = x0; x < x1; ++x) shift[x] = WaveShift(x, h);
    for (int x = x0; x < x1; ++x) {
      if (shift[x] != WaveVaries) continue;
      for (int y = 0; y < h; ++y) {
        int row = WaveRow(x, y);
        if (row >= 0 && row < h)
          d[static_cast<std::ptrdiff_t>(row) * w + x] = s[static_cast<std::ptrdiff_t>(y) * w + x];
      }
    }
    // Rows every shift of -9..3 reads inside the picture need no checks.
    bool uniform = true;
    for (int x = x0; x < x1; ++x) {
      uniform = uniform && shift[x] != WaveVaries;
      from[x - x0] = x - static_cast<std::ptrdiff_t>(shift[x]) * w;
    }
    const int safeTop = uniform ? 3 : h, safeBottom = uniform ? h - 10 : -1;
    for (int row = 0; row < h; ++row) {
      StoredPixel* out = d + static_cast<std::ptrdiff_t>(row) * w;
      if (row >= safeTop && row <= safeBottom) {
        const StoredPixel* in = s + static_cast<std::ptrdiff_t>(row) * w;
        for (int x = x0; x < x1; ++x) out[x] = in[from[x - x0]];
        continue;
      }
      for (int x = x0; x < x1; ++x) {
        int y = row - shift[x];  // WaveVaries makes y negative: skipped
        if (y >= 0 && y < h) out[x] = s[static_cast<std::ptrdiff_t>(y) * w + x];
      }
    }
    for (int x = x0; x < x1; ++x) progress.report(WaveProgress(x, w, 50));
  }
}

void WaveThinInPlace(Surface& picture, Progress& progress) {
  const int w = picture.width(), h = picture.height();
  FirstPass(w, progress);
  if (w == 0 || h == 0) return;

  StoredPixel* p = picture.data();
  auto at = [p, w](int y, int x) -> StoredPixel& { return p[static_cast<std::ptrdiff_t>(y) * w + x]; };
  // A row takes its pixels from at most 3 rows above it (shifts -9..3), which
  // are written by then: the strip's last rows as they were, in turn.
  constexpr int Kept = 4;
  std::vector<StoredPixel> kept(static_cast<std::size_t>(Kept) * StripWidth), column;
  std::vector<int> stripShifts(StripWidth);
  for (int x0 = 0; x0 < w; x0 += StripWidth) {
    const int x1 = std::min(w, x0 + StripWidth), span = x1 - x0;
    int* shift = stripShifts.data() - x0;  // indexed by column
    for (int x = x0; x < x1; ++x) shift[x] = WaveShift(x, h);
    for (int x = x0; x < x1; ++x) {
      if (shift[x] != WaveVaries) continue;
      column.resize(static_cast<std::size_t>(h));
      for (int y = 0; y < h; ++y) column[y] = at(y, x);
      for (int y = 0; y < h; ++y) {
        int row = WaveRow(x, y);
        if (row >= 0 && row < h) at(row, x) = column[y];
      }
    }
    for (int row = 0; row < h; ++row) {
      StoredPixel* before = kept.data() + static_cast<std::ptrdiff_t>(row % Kept) * StripWidth - x0;
      std::copy_n(&at(row, x0), span, before + x0);
      for (int x = x0; x < x1; ++x) {
        if (shift[x] == WaveVaries) continue;
        const int y = row - shift[x];
        if (y < 0 || y >= h) continue;
        at(row, x) = y <= row ? kept[static_cast<std::size_t>(y % Kept) * StripWidth + (x - x0)] : at(y, x);
      }
    }
    for (int x = x0; x < x1; ++x) progress.report(WaveProgress(x, w, 50));
  }
}

void WaveWithPen(const Surface& src, Surface& dst, int penWidth, Progress& progress) {
  if (penWidth <= 1) {
    WaveThin(src, dst, progress);
    return;
  }
  const int w = src.width(), h = src.height();
  FirstPass(w, progress);
  const DotShape shape = ShapeOfDot(penWidth);
  if (w == 0 || h == 0) return;
  const StoredPixel* s = src.data();
  StoredPixel* d = dst.data();
  for (int x = 0; x < w; ++x) {
    const int shift = WaveShift(x, h);
    if (shift == WaveVaries || !shape.convex) {
      for (int y = 0; y < h; ++y) raster::Dot(dst, x, WaveRow(x, y), penWidth, src.pixel(x, y));
    } else {
      // Of the dots centred at rows shift .. shift + h - 1, the last one over a
      // pixel is the one with the largest centre that still reaches it.
      const int first = shift, last = shift + h - 1;
      for (std::size_t i = 0; i < shape.top.size(); ++i) {
        const int column = x + shape.left + static_cast<int>(i);
        if (column < 0 || column >= w) continue;
        for (int row = 0; row < h; ++row) {
          const int centre = std::min(row - shape.top[i], last);
          if (centre < std::max(row - shape.bottom[i], first)) continue;
          d[static_cast<std::ptrdiff_t>(row) * w + column] = s[static_cast<std::ptrdiff_t>(centre - first) * w + x];
        }
      }
    }
    progress.report(WaveProgress(x, w, 50));
  }
}

void WaveOnBox(PictureBox& box, Progress& progress) {
  const int w = box.image().width(), h = box.image().height();
  if (box.DrawWidth <= 1) {
    WaveThinInPlace(box.image(), progress);
  } else {
    const Surface before = box.image();  // the colours, read before any point is drawn
    WaveWithPen(before, box.image(), box.DrawWidth, progress);
  }
  if (w > 0 && h > 0) {
    box.CurrentX = w - 1;
    box.CurrentY = std::sin(static_cast<double>(w - 1)) * 6 + (h - 1 - 3);
  }
  box.markAllDirty();
}

}  // namespace ink
