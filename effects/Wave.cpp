#include "effects/Wave.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "surface/Numbers.h"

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
  return static_cast<int>(RoundHalfEven(s)) - 3;
}

void WaveThin(const Surface& src, Surface& dst, Progress& progress) {
  const int w = src.width(), h = src.height();
  std::vector<int> shift(static_cast<std::size_t>(std::max(w, 0)));
  for (int x = 0; x < w; ++x) {
    shift[x] = WaveShift(x, h);
    progress.report(WaveProgress(x, w, 0));
  }
  if (w == 0 || h == 0) return;

  const StoredPixel* s = src.data();
  StoredPixel* d = dst.data();
  for (int x0 = 0; x0 < w; x0 += StripWidth) {
    const int x1 = std::min(w, x0 + StripWidth);
    for (int x = x0; x < x1; ++x) {
      if (shift[x] != WaveVaries) continue;
      for (int y = 0; y < h; ++y) {
        int row = WaveRow(x, y);
        if (row >= 0 && row < h) d[static_cast<std::ptrdiff_t>(row) * w + x] = s[static_cast<std::ptrdiff_t>(y) * w + x];
      }
    }
    for (int row = 0; row < h; ++row) {
      StoredPixel* out = d + static_cast<std::ptrdiff_t>(row) * w;
      for (int x = x0; x < x1; ++x) {
        int y = row - shift[x];  // WaveVaries makes y negative: skipped
        if (y >= 0 && y < h) out[x] = s[static_cast<std::ptrdiff_t>(y) * w + x];
      }
    }
    for (int x = x0; x < x1; ++x) progress.report(WaveProgress(x, w, 50));
  }
}

}  // namespace ink
