// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/Gdi.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "surface/PictureBox.h"
#include "surface/Raster.h"

namespace ink {

namespace {

// Writes one row of source pixels over a destination row with the raster operation.
void CombineRow(StoredPixel* dst, const StoredPixel* src, int count, unsigned rop) {
  if (rop == SRCINVERT) {
    for (int i = 0; i < count; ++i) dst[i] ^= src[i] & 0x00FFFFFFu;  // the padding byte stays 0xFF
  } else {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(StoredPixel));
  }
}

bool KnownRop(unsigned rop) { return rop == SRCCOPY || rop == SRCINVERT; }

}  // namespace

Rect BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, unsigned rop) {
  if (w <= 0 || h <= 0 || dst.empty() || src.empty() || !KnownRop(rop)) return {};
  // Clip in 64 bits: a far-off corner must not wrap around.
  long long l = std::max<long long>({0, x, static_cast<long long>(x) - sx});
  long long t = std::max<long long>({0, y, static_cast<long long>(y) - sy});
  long long r =
      std::min<long long>({dst.width(), static_cast<long long>(x) + w, static_cast<long long>(x) - sx + src.width()});
  long long b =
      std::min<long long>({dst.height(), static_cast<long long>(y) + h, static_cast<long long>(y) - sy + src.height()});
  if (r <= l || b <= t) return {};
  const int cl = static_cast<int>(l), ct = static_cast<int>(t), cw = static_cast<int>(r - l),
            ch = static_cast<int>(b - t);
  const int srcLeft = static_cast<int>(l - x + sx), srcTop = static_cast<int>(t - y + sy);

  if (&dst == &src) {
    // Same pixels both sides: walk rows away from the overlap and stage each
    // row, so the result is as if copied through a temporary.
    std::vector<StoredPixel> staged(static_cast<std::size_t>(cw));
    const bool upwards = ct > srcTop;
    for (int i = 0; i < ch; ++i) {
      int row = upwards ? ch - 1 - i : i;
      std::memcpy(staged.data(), dst.row(srcTop + row) + srcLeft, staged.size() * sizeof(StoredPixel));
      CombineRow(dst.row(ct + row) + cl, staged.data(), cw, rop);
    }
  } else {
    StoredPixel* out = dst.rowsData(ct, ct + ch - 1);  // detaches first if dst shares src's buffer
    const int dw = dst.width();
    for (int row = 0; row < ch; ++row)
      CombineRow(out + static_cast<std::ptrdiff_t>(ct + row) * dw + cl, src.row(srcTop + row) + srcLeft, cw, rop);
  }
  return {cl, ct, cw, ch};
}

Rect StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                unsigned rop) {
  if (w == 0 || h == 0 || sw == 0 || sh == 0 || dst.empty() || src.empty() || !KnownRop(rop)) return {};
  // A negative extent covers the pixels x+w .. x-1, laid out in reverse.
  const bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
  const long long dl = w < 0 ? static_cast<long long>(x) + w : x, dt = h < 0 ? static_cast<long long>(y) + h : y;
  const long long sl = sw < 0 ? static_cast<long long>(sx) + sw : sx,
                  st = sh < 0 ? static_cast<long long>(sy) + sh : sy;
  const long long dW = std::llabs(w), dH = std::llabs(h), sW = std::llabs(sw), sH = std::llabs(sh);

  // Nearest neighbour: destination pixel i samples the source at the centre of its share.
  auto sample = [](long long i, long long dLen, long long sLen, bool mirror) {
    long long j = mirror ? dLen - 1 - i : i;
    return (2 * j + 1) * sLen / (2 * dLen);
  };
  const long long c0 = std::max<long long>(dl, 0), c1 = std::min<long long>(dl + dW, dst.width());
  const long long r0 = std::max<long long>(dt, 0), r1 = std::min<long long>(dt + dH, dst.height());
  if (c1 <= c0 || r1 <= r0) return {};

  std::vector<int> columns;  // source column per visible destination column, -1 when off the source
  columns.reserve(static_cast<std::size_t>(c1 - c0));
  for (long long cx = c0; cx < c1; ++cx) {
    long long s = sl + sample(cx - dl, dW, sW, mirrorX);
    columns.push_back(s >= 0 && s < src.width() ? static_cast<int>(s) : -1);
  }
  // Reading and writing one surface: take the source from a copy made beforehand.
  Surface copy;
  const Surface* from = &src;
  if (&dst == &src) {
    copy = src;
    copy.data();  // detaches now, before dst is written
    from = &copy;
  }
  const Surface& source = *from;

  int top = -1, bottom = -1;
  for (long long ry = r0; ry < r1; ++ry) {
    long long s = st + sample(ry - dt, dH, sH, mirrorY);
    if (s < 0 || s >= source.height()) continue;
    const StoredPixel* in = source.row(static_cast<int>(s));
    StoredPixel* out = dst.row(static_cast<int>(ry));
    for (std::size_t i = 0; i < columns.size(); ++i) {
      int sc = columns[i];
      if (sc < 0) continue;
      if (rop == SRCINVERT)
        out[c0 + i] ^= in[sc] & 0x00FFFFFFu;
      else
        out[c0 + i] = in[sc];
    }
    if (top < 0) top = static_cast<int>(ry);
    bottom = static_cast<int>(ry);
  }
  if (top < 0) return {};
  return {static_cast<int>(c0), top, static_cast<int>(c1 - c0), bottom - top + 1};
}

namespace {

// Scanline seed fill over the pixels for which match() holds. paint() must
// leave a span no longer matching. Returns the bounding rectangle painted.
template <class Match, class Paint>
Rect ScanlineFill(Surface& s, int x, int y, Match match, Paint paint) {
  const int W = s.width(), H = s.height();
  StoredPixel* pixels = s.data();
  if (!match(pixels[static_cast<std::ptrdiff_t>(y) * W + x])) return {};
  struct Seed {
    int x, y;
  };
  std::vector<Seed> seeds;
  seeds.push_back({x, y});
  int minX = x, maxX = x, minY = y, maxY = y;
  while (!seeds.empty()) {
    Seed seed = seeds.back();
    seeds.pop_back();
    StoredPixel* row = pixels + static_cast<std::ptrdiff_t>(seed.y) * W;
    if (!match(row[seed.x])) continue;
    int l = seed.x, r = seed.x;
    while (l > 0 && match(row[l - 1])) --l;
    while (r < W - 1 && match(row[r + 1])) ++r;
    paint(row, l, r);
    minX = std::min(minX, l), maxX = std::max(maxX, r);
    minY = std::min(minY, seed.y), maxY = std::max(maxY, seed.y);
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= H) continue;
      const StoredPixel* next = pixels + static_cast<std::ptrdiff_t>(ny) * W;
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        if (match(next[i])) {
          if (!inRun) seeds.push_back({i, ny});
          inRun = true;
        } else {
          inRun = false;
        }
      }
    }
  }
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The same fill for the pixels equal to `target`, the one case a click with
// a solid brush needs, with the runs found several pixels at a time: a fill
// of the whole canvas is mostly scanning, so the scans decide its speed.
// The first index from `at` up to `end` whose pixel is (Equal) or is not
// (!Equal) the target, `end` when there is none; and the lowest index down
// from `at` to `begin` from which all pixels up to `at` are the target.
struct NarrowScan {
  template <bool Equal>
  static int right(const StoredPixel* row, int at, int end, StoredPixel target) {
#if defined(__SSE2__)
    const __m128i t = _mm_set1_epi32(static_cast<int>(target));
    for (; at + 4 <= end; at += 4) {
      int mask = _mm_movemask_ps(
          _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at)), t)));
      if (!Equal) mask ^= 0xF;
      if (mask) return at + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; at < end; ++at)
      if ((row[at] == target) == Equal) return at;
    return end;
  }
  static void fill(StoredPixel* row, int from, int end, StoredPixel colour) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    for (; from + 4 <= end; from += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + from), c);
#endif
    for (; from < end; ++from) row[from] = colour;
  }
  static int left(const StoredPixel* row, int at, int begin, StoredPixel target) {
#if defined(__SSE2__)
    const __m128i t = _mm_set1_epi32(static_cast<int>(target));
    while (at - 4 >= begin) {
      int mask = _mm_movemask_ps(
          _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at - 4)), t)));
      if (mask != 0xF) return at + 28 - __builtin_clz(static_cast<unsigned>(~mask & 0xF));
      at -= 4;
    }
#endif
    while (at > begin && row[at - 1] == target) --at;
    return at;
  }
};

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time where the processor has AVX2.
struct WideScan {
  template <bool Equal>
  __attribute__((target("avx2"))) static int right(const StoredPixel* row, int at, int end, StoredPixel target) {
    const __m256i t = _mm256_set1_epi32(static_cast<int>(target));
    // Long runs are the common case: sixteen pixels a test until one differs.
    for (; at + 16 <= end; at += 16) {
      const __m256i a = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + at)), t);
      const __m256i b = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + at + 8)), t);
      const bool same = Equal ? _mm256_testz_si256(_mm256_or_si256(a, b), _mm256_or_si256(a, b))
                              : _mm256_testc_si256(_mm256_and_si256(a, b), _mm256_set1_epi32(-1));
      if (!same) break;
    }
    for (; at + 8 <= end; at += 8) {
      int mask = _mm256_movemask_ps(
          _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + at)), t)));
      if (!Equal) mask ^= 0xFF;
      if (mask) return at + __builtin_ctz(static_cast<unsigned>(mask));
    }
    return NarrowScan::right<Equal>(row, at, end, target);
  }
  __attribute__((target("avx2"))) static void fill(StoredPixel* row, int from, int end, StoredPixel colour) {
    const __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
    for (; from + 8 <= end; from += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + from), c);
    NarrowScan::fill(row, from, end, colour);
  }
  __attribute__((target("avx2"))) static int left(const StoredPixel* row, int at, int begin, StoredPixel target) {
    const __m256i t = _mm256_set1_epi32(static_cast<int>(target));
    while (at - 8 >= begin) {
      int mask = _mm256_movemask_ps(_mm256_castsi256_ps(
          _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + at - 8)), t)));
      if (mask != 0xFF) return at + 24 - __builtin_clz(static_cast<unsigned>(~mask & 0xFF));
      at -= 8;
    }
    return NarrowScan::left(row, at, begin, target);
  }
};
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

template <class Scan>
Rect FillEqual(Surface& s, int x, int y, StoredPixel target, StoredPixel fill) {
  const int W = s.width(), H = s.height();
  StoredPixel* pixels = s.data();
  if (pixels[static_cast<std::ptrdiff_t>(y) * W + x] != target) return {};
  // A seed is a pixel x of a run of matching pixels; l and r are the run's
  // ends where the scan that found it saw them, -1 where the run went on past
  // the part scanned. It remembers the run it came from: that run is painted
  // already, so its part of the row is not looked at again.
  struct Seed {
    int x, y, l, r;
    int fromY, fromL, fromR;
  };
  std::vector<Seed> seeds;
  seeds.push_back({x, y, -1, -1, -1, 0, -1});
  int minX = x, maxX = x, minY = y, maxY = y;
  while (!seeds.empty()) {
    Seed seed = seeds.back();
    seeds.pop_back();
    StoredPixel* row = pixels + static_cast<std::ptrdiff_t>(seed.y) * W;
    // A pixel of the run painted since means all of it was: runs are painted whole.
    if (row[seed.x] != target) continue;
    const int l = seed.l >= 0 ? seed.l : Scan::left(row, seed.x, 0, target);
    const int r = seed.r >= 0 ? seed.r : Scan::template right<false>(row, seed.x, W, target) - 1;
    Scan::fill(row, l, r + 1, fill);
    minX = std::min(minX, l), maxX = std::max(maxX, r);
    minY = std::min(minY, seed.y), maxY = std::max(maxY, seed.y);
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= H) continue;
      const StoredPixel* next = pixels + static_cast<std::ptrdiff_t>(ny) * W;
      // A seed for each run of matching pixels within from..to.
      auto seedRuns = [&](int from, int to) {
        for (int i = Scan::template right<true>(next, from, to + 1, target); i <= to;
             i = Scan::template right<true>(next, i, to + 1, target)) {
          const int end = Scan::template right<false>(next, i, to + 1, target);
          seeds.push_back({i, ny, i > from ? i : -1, end <= to ? end - 1 : -1, seed.y, l, r});
          i = end;
        }
      };
      if (ny != seed.fromY) {
        seedRuns(l, r);
      } else {
        seedRuns(l, std::min(r, seed.fromL - 1));
        seedRuns(std::max(l, seed.fromR + 1), r);
      }
    }
  }
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace

Rect ExtFloodFill(PictureBox& box, int x, int y, ColourValue colour, int fillType) {
  Surface& s = box.image();
  const raster::Brush brush{box.FillColor, box.FillStyle};
  if (!s.contains(x, y) || brush.style == FillTransparent) return {};
  // Decided on a read, so a canvas sharing its pixels with a snapshot is not copied for nothing.
  const bool startsInside = fillType == FLOODFILLSURFACE ? std::as_const(s).pixel(x, y) == colour
                                                         : std::as_const(s).pixel(x, y) != (colour & 0xFFFFFF);
  if (!startsInside) return {};
  if (brush.style != FillSolid && (brush.style < FillHorizontal || brush.style > FillDiagonalCross)) return {};
  const StoredPixel target = ToStored(colour), fill = ToStored(brush.colour);
  constexpr StoredPixel kMarked = 0x00FFFFFFu;  // a marked pixel has its padding byte cleared

  Rect changed;
  if (fillType == FLOODFILLSURFACE && brush.style == FillSolid) {
    if (fill == target) return {};  // painting would change nothing
#if defined(__x86_64__) && defined(__GNUC__)
    changed = HasAvx2() ? FillEqual<WideScan>(s, x, y, target, fill) : FillEqual<NarrowScan>(s, x, y, target, fill);
#else
    changed = FillEqual<NarrowScan>(s, x, y, target, fill);
#endif
  } else {
    // Mark the area first (painting a hatch would leave pixels that still match),
    // then paint the marked pixels: hatch lines in the fill colour, the rest unmarked.
    auto mark = [](StoredPixel* row, int l, int r) {
      for (int i = l; i <= r; ++i) row[i] &= kMarked;
    };
    if (fillType == FLOODFILLSURFACE)
      changed = ScanlineFill(
          s, x, y, [target](StoredPixel p) { return p == target; }, mark);
    else  // bounded by `colour`
      changed = ScanlineFill(
          s, x, y, [target](StoredPixel p) { return p != target && (p >> 24) != 0; }, mark);
    for (int ry = changed.y; ry < changed.bottom(); ++ry) {
      StoredPixel* row = s.row(ry);
      for (int rx = changed.x; rx < changed.right(); ++rx) {
        StoredPixel p = row[rx];
        if ((p >> 24) != 0) continue;
        row[rx] = raster::HatchCovers(brush.style, rx, ry) ? fill : (p | 0xFF000000u);
      }
    }
  }
  box.markDirty(changed);
  return changed;
}

}  // namespace ink
