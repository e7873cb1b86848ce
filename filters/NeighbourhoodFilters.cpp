#include "filters/NeighbourhoodFilters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "filters/RowBands.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

// The pixels are worked on as bytes: each of red, green, blue and the fixed
// 255 byte is its own lane, and each rule below keeps 255 at 255 where the
// alpha byte must stay (emboss sets it afterwards).
using Byte = std::uint8_t;
constexpr int Lanes = 4;

const Byte* RowBytes(const Surface& s, int y) { return reinterpret_cast<const Byte*>(s.row(y)); }
Byte* RowBytes(StoredPixel* pixels, int width, int y) {
  return reinterpret_cast<Byte*>(pixels + static_cast<std::ptrdiff_t>(y) * width);
}

// Runs rows first..last of a neighbourhood filter and reports their progress.
void VisitRows(const Surface& source, int first, int last, Progress& progress,
               const std::function<void(int begin, int end)>& work) {
  const int height = source.height();
  ForRowBands(first, last, source.width(), work, [&, reported = first](int count) mutable {
    for (; reported < first + count; ++reported) progress.report(50 + (100.0 * reported / (height - 1)) / 2);
  });
}

// The box blurs with a (2R + 1)-square window: running sums in whole numbers,
// along each row and then down the columns, so each output costs the same
// whatever the radius. A sum divided by 9 or 25 never falls half-way, so
// rounding to the nearest is (2 sum + D) / (2 D).
template <int R>
void BoxBlur(const Surface& source, Surface& target, Progress& progress) {
  constexpr int Side = 2 * R + 1, Cells = Side * Side;
  const int width = source.width(), height = source.height();
  if (height < Side) return;
  StoredPixel* out = target.data();
  const int firstByte = Lanes * R, endByte = Lanes * (width - R);  // the visited columns' bytes
  VisitRows(source, R, height - 1 - R, progress, [&](int begin, int end) {
    if (endByte <= firstByte) return;
    const int span = endByte - firstByte;
    // Row sums of the window's rows, a ring of Side rows, and their column total.
    std::vector<std::uint16_t> ring(static_cast<std::size_t>(Side) * span), total(span, 0);
    auto rowSums = [&](int y, std::uint16_t* sums) {
      const Byte* in = RowBytes(source, y) + firstByte;
      for (int i = 0; i < span; ++i) {
        unsigned s = 0;
        for (int k = -R; k <= R; ++k) s += in[i + Lanes * k];
        sums[i] = static_cast<std::uint16_t>(s);
      }
    };
    for (int k = 0; k < Side; ++k) {
      std::uint16_t* sums = ring.data() + static_cast<std::size_t>(k) * span;
      rowSums(begin - R + k, sums);
      for (int i = 0; i < span; ++i) total[i] = static_cast<std::uint16_t>(total[i] + sums[i]);
    }
    for (int y = begin;; ++y) {
      Byte* dst = RowBytes(out, width, y) + firstByte;
      for (int i = 0; i < span; ++i)
        dst[i] = static_cast<Byte>((2 * total[i] + Cells) / (2 * Cells));
      if (y + 1 == end) break;
      // Slide the window down one row: the oldest row's sums leave, the next row's enter.
      std::uint16_t* slot = ring.data() + static_cast<std::size_t>((y - begin) % Side) * span;
      for (int i = 0; i < span; ++i) total[i] = static_cast<std::uint16_t>(total[i] - slot[i]);
      rowSums(y + R + 1, slot);
      for (int i = 0; i < span; ++i) total[i] = static_cast<std::uint16_t>(total[i] + slot[i]);
    }
  });
}

// Each byte from the byte at the same place and the one a row and a column away.
template <int DY, int DX, bool RestoreFixedByte = false, class Rule>
void PairFilter(const Surface& source, Surface& target, Progress& progress, Rule rule) {
  const int width = source.width(), height = source.height();
  if (height < 3) return;
  StoredPixel* out = target.data();
  const int firstByte = Lanes, endByte = Lanes * (width - 1);
  VisitRows(source, 1, height - 2, progress, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Byte* here = RowBytes(source, y);
      const Byte* other = RowBytes(source, y + DY) + Lanes * DX;
      Byte* dst = RowBytes(out, width, y);
      for (int i = firstByte; i < endByte; ++i) dst[i] = rule(here[i], other[i]);
      if constexpr (RestoreFixedByte) {
        StoredPixel* pixels = out + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 1; x < width - 1; ++x) pixels[x] |= 0xFF000000u;
      }
    }
  });
}

// With the factor 0.5, P + (P - Q) / 2 = (3P - Q) / 2: halves round to even.
inline Byte SharpenHalf(int p, int q) {
  int n = 3 * p - q;
  int rounded = (n + ((n >> 1) & 1)) >> 1;
  return static_cast<Byte>(std::clamp(rounded, 0, 255));
}
// With 0.8, P + 0.8 (P - Q) = (9P - 4Q) / 5, which never falls half-way.
inline Byte SharpenFourFifths(int p, int q) {
  int n = std::max(9 * p - 4 * q, 0);
  return static_cast<Byte>(std::min((2 * n + 5) / 10, 255));
}
inline Byte EmbossByte(int p, int q) { return static_cast<Byte>(std::min(std::abs(p - q + 128), 255)); }

// Row and column offsets from random values: r x spread - 2 in single
// precision, added to the pixel's place, the sum rounded halves to even.
template <int Spread>
void RandomSpread(const Surface& source, Surface& target, RandomSource& random, Progress& progress) {
  const int width = source.width(), height = source.height();
  if (height < 4) return;  // rows 2 .. H - 2
  StoredPixel* out = target.data();
  const StoredPixel* in = source.data();
  const int columns = std::max(width - 3, 0);  // columns 2 .. W - 2
  std::vector<double> draws(2 * static_cast<std::size_t>(columns));
  auto place = [](int at, double r, int limit) {
    float offset = static_cast<float>(r * Spread - 2);
    long long p = RoundHalfEven(at + static_cast<double>(offset));
    return static_cast<int>(std::clamp<long long>(p, 0, limit));
  };
  for (int y = 2; y <= height - 2; ++y) {
    random.fill(draws.data(), draws.size());
    StoredPixel* dst = out + static_cast<std::ptrdiff_t>(y) * width;
    for (int i = 0; i < columns; ++i) {
      int x = i + 2;
      int sy = place(y, draws[2 * i], height - 1);
      int sx = place(x, draws[2 * i + 1], width - 1);
      dst[x] = in[static_cast<std::ptrdiff_t>(sy) * width + sx];
    }
    progress.report(50 + (100.0 * y / (height - 1)) / 2);
  }
}

}  // namespace

void Blur(const Surface& source, Surface& target, Progress& progress) { BoxBlur<1>(source, target, progress); }
void BlurMore(const Surface& source, Surface& target, Progress& progress) { BoxBlur<2>(source, target, progress); }

void Sharpen(const Surface& source, Surface& target, Progress& progress) {
  PairFilter<-1, -1>(source, target, progress, SharpenHalf);
}
void SharpenMore(const Surface& source, Surface& target, Progress& progress) {
  PairFilter<-1, -1>(source, target, progress, SharpenFourFifths);
}

void Emboss(const Surface& source, Surface& target, Progress& progress) {
  // The rule turns the fixed 255 byte into 128: it is put back.
  PairFilter<1, 1, true>(source, target, progress, EmbossByte);
}

void Diffuse(const Surface& source, Surface& target, RandomSource& random, Progress& progress) {
  RandomSpread<3>(source, target, random, progress);
}
void DiffuseMore(const Surface& source, Surface& target, RandomSource& random, Progress& progress) {
  RandomSpread<6>(source, target, random, progress);
}

}  // namespace ink
