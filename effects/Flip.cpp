// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Flip.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ink {

void PrepareTarget(const Surface& src, Surface& dst) {
  if (dst.width() != src.width() || dst.height() != src.height() || dst.sharesPixelsWith(src))
    dst = Surface(src.width(), src.height());
}

void FlipHorizontal(const Surface& src, Surface& dst) {
  PrepareTarget(src, dst);
  const int w = src.width();
  for (int y = 0; y < src.height(); ++y) {
    const StoredPixel* s = src.row(y);
    StoredPixel* d = dst.row(y);
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, turned round within the register.
    for (; x + 4 <= w; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + w - 4 - x), _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    for (; x < w; ++x) d[w - 1 - x] = s[x];
  }
}

namespace {
// A picture that shares its pixels is mirrored into a buffer of its own,
// the sharers keeping theirs; true when that was done.
bool MirroredThroughCopy(Surface& picture, void (*flip)(const Surface&, Surface&)) {
  if (!picture.sharesPixels()) return false;
  Surface mirrored;
  flip(picture, mirrored);
  picture = mirrored;
  return true;
}
}  // namespace

void FlipHorizontal(Surface& picture) {
  if (MirroredThroughCopy(picture, FlipHorizontal)) return;
  const int w = picture.width();
  for (int y = 0; y < picture.height(); ++y) {
    StoredPixel* row = picture.row(y);
    int left = 0, right = w;  // [left, right) is still to turn round
#if defined(__SSE2__)
    // Four pixels from each end at a time, each four turned round within the register.
    for (; right - left >= 8; left += 4, right -= 4) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + left));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + right - 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + left), _mm_shuffle_epi32(b, _MM_SHUFFLE(0, 1, 2, 3)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + right - 4), _mm_shuffle_epi32(a, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    std::reverse(row + left, row + right);
  }
}

void FlipVertical(Surface& picture) {
  if (MirroredThroughCopy(picture, FlipVertical)) return;
  const int w = picture.width(), h = picture.height();
  for (int y = 0; y < h / 2; ++y) std::swap_ranges(picture.row(y), picture.row(y) + w, picture.row(h - 1 - y));
}

void FlipVertical(const Surface& src, Surface& dst) {
  PrepareTarget(src, dst);
  const int h = src.height();
  const std::size_t rowBytes = static_cast<std::size_t>(src.width()) * sizeof(StoredPixel);
  for (int y = 0; y < h; ++y) std::memcpy(dst.row(h - 1 - y), src.row(y), rowBytes);
}

}  // namespace ink
