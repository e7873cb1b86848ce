// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/BmpRows.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define INKPANEL_X86_SHUFFLE 1
#endif

namespace ink {

namespace {

#ifdef INKPANEL_X86_SHUFFLE
bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// Four pixels from each sixteen bytes loaded; stops while a whole sixteen
// bytes can still be read within the row. Returns the pixels done.
__attribute__((target("ssse3"))) int UnpackShuffled(const std::uint8_t* in, StoredPixel* out, int width) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 6 <= width; x += 4) {
    const __m128i bgr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_shuffle_epi8(bgr, order), opaque));
  }
  return x;
}

// Twelve bytes from each four pixels, stored sixteen at a time; stops while
// a whole sixteen bytes can still be stored within the row, so rows packed
// side by side on different cores never touch each other's bytes.
__attribute__((target("ssse3"))) int PackShuffled(const StoredPixel* in, std::uint8_t* out, int width) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int x = 0;
  for (; x + 6 <= width; x += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm_shuffle_epi8(pixels, order));
  }
  return x;
}
#endif

}  // namespace

void UnpackBmpRow(const std::uint8_t* in, StoredPixel* out, int width) {
  int x = 0;
#ifdef INKPANEL_X86_SHUFFLE
  if (HasSsse3()) x = UnpackShuffled(in, out, width);
#endif
  for (; x < width; ++x)
    out[x] = 0xFF000000u | std::uint32_t{in[3 * x]} << 16 | std::uint32_t{in[3 * x + 1]} << 8 | in[3 * x + 2];
}

void PackBmpRow(const StoredPixel* in, std::uint8_t* out, int width) {
  int x = 0;
#ifdef INKPANEL_X86_SHUFFLE
  if (HasSsse3()) x = PackShuffled(in, out, width);
#endif
  for (; x < width; ++x) {
    const StoredPixel p = in[x];
    out[3 * x] = static_cast<std::uint8_t>(p >> 16);     // blue
    out[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);  // green
    out[3 * x + 2] = static_cast<std::uint8_t>(p);       // red
  }
}

}  // namespace ink
