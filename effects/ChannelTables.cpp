// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ChannelTables.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define INKPANEL_X86_VECTOR 1
#endif

namespace ink {

namespace {

void ApplyPortable(StoredPixel* p, std::size_t count, const ChannelTables& t) {
  for (std::size_t i = 0; i < count; ++i) {
    const StoredPixel v = p[i];
    // Red sits in the low byte, then green, then blue; the stored top byte is ignored and written
    // as 255.
    p[i] = t.red[v & 0xFF] | static_cast<StoredPixel>(t.green[(v >> 8) & 0xFF]) << 8 |
           static_cast<StoredPixel>(t.blue[(v >> 16) & 0xFF]) << 16 | 0xFF000000u;
  }
}

#ifdef INKPANEL_X86_VECTOR
// Sixteen pixels at a time: each 256-entry table is two 128-byte lookups,
// chosen by the index's top bit, and the three results are merged byte by byte.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i load(const std::uint8_t* q) {
  return _mm512_loadu_si512(static_cast<const void*>(q));
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t ApplyVbmi(StoredPixel* p, std::size_t count,
                                                                             const ChannelTables& t) {
  // Each register holds 64 consecutive entries, so r0 and r1 cover indices 0 to 127 and r2 and r3
  // cover 128 to 255.
  const __m512i r0 = load(t.red.data()), r1 = load(t.red.data() + 64), r2 = load(t.red.data() + 128),
                r3 = load(t.red.data() + 192);
  const __m512i g0 = load(t.green.data()), g1 = load(t.green.data() + 64), g2 = load(t.green.data() + 128),
                g3 = load(t.green.data() + 192);
  const __m512i b0 = load(t.blue.data()), b1 = load(t.blue.data() + 64), b2 = load(t.blue.data() + 128),
                b3 = load(t.blue.data() + 192);
  // One mask bit stands for one byte: the 1 in each group of four bits selects byte 0 of a pixel,
  // and the shifts move that to bytes 1 and 2.
  const __mmask64 redBytes = 0x1111111111111111ull, greenBytes = redBytes << 1, blueBytes = redBytes << 2;
  const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m512i v = _mm512_loadu_si512(static_cast<const void*>(p + i));
    // The lookup uses only an index's low seven bits, so its top bit picks the half: 200 becomes
    // 72, which is entry 8 of the upper pair's second register, or table entry 192 + 8.
    const __mmask64 high = _mm512_movepi8_mask(v);
    const __m512i r =
        _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(r0, v, r1), _mm512_permutex2var_epi8(r2, v, r3));
    const __m512i g =
        _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(g0, v, g1), _mm512_permutex2var_epi8(g2, v, g3));
    const __m512i b =
        _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(b0, v, b1), _mm512_permutex2var_epi8(b2, v, b3));
    // Every byte of v was looked up in all three tables; the masks keep only the matching channel,
    // and byte 3 stays 255 from alpha.
    __m512i out = _mm512_mask_blend_epi8(redBytes, alpha, r);
    out = _mm512_mask_blend_epi8(greenBytes, out, g);
    out = _mm512_mask_blend_epi8(blueBytes, out, b);
    _mm512_storeu_si512(static_cast<void*>(p + i), out);
  }
  return i;
}

bool HasVbmi() {
  static const bool has =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return has;
}
#endif

}  // namespace

void ApplyChannelTables(StoredPixel* pixels, std::size_t count, const ChannelTables& tables, bool allowVector) {
  std::size_t done = 0;
#ifdef INKPANEL_X86_VECTOR
  if (allowVector && HasVbmi()) done = ApplyVbmi(pixels, count, tables);
#else
  (void)allowVector;
#endif
  // The vector code stops at a multiple of 16, so 100 pixels leave 4 for this call; when it did
  // not run, done is 0 and this maps them all.
  ApplyPortable(pixels + done, count - done, tables);
}

}  // namespace ink
