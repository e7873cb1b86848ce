// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/NeighbourhoodFilters.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/Random.h"
#include "filters/RowBands.h"
#include "surface/Numbers.h"
#include "surface/WideVectors.h"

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
// rounding to the nearest is (2 sum + D) / (2 D). The row kernels are kept
// apart so the vectoriser sees plain, unaliased arrays.
template <int R>
inline __attribute__((always_inline)) void RowSums(const Byte* __restrict in, std::uint16_t* __restrict sums,
                                                   int span) {
  for (int i = 0; i < span; ++i) {
    unsigned s = 0;
    for (int k = -R; k <= R; ++k) s += in[i + Lanes * k];
    sums[i] = static_cast<std::uint16_t>(s);
  }
}

template <int Cells>
inline __attribute__((always_inline)) void RowMeans(const std::uint16_t* __restrict total, Byte* __restrict dst,
                                                    int span) {
  for (int i = 0; i < span; ++i)
    dst[i] =
        static_cast<Byte>(static_cast<std::uint16_t>(2 * total[i] + Cells) / static_cast<std::uint16_t>(2 * Cells));
}

// The window moves down a row: the sums of the row leaving (in `slot`) give way to the entering row's.
template <int R>
inline __attribute__((always_inline)) void SlideDown(const Byte* __restrict in, std::uint16_t* __restrict slot,
                                                     std::uint16_t* __restrict total, int span) {
  for (int i = 0; i < span; ++i) {
    unsigned s = 0;
    for (int k = -R; k <= R; ++k) s += in[i + Lanes * k];
    total[i] = static_cast<std::uint16_t>(total[i] - slot[i] + s);
    slot[i] = static_cast<std::uint16_t>(s);
  }
}

// The row kernels, each built for the baseline and for wider vectors.
INK_WIDE_VECTORS void RowSums1(const Byte* __restrict in, std::uint16_t* __restrict sums, int span) {
  RowSums<1>(in, sums, span);
}
INK_WIDE_VECTORS void RowSums2(const Byte* __restrict in, std::uint16_t* __restrict sums, int span) {
  RowSums<2>(in, sums, span);
}
INK_WIDE_VECTORS void RowMeans9(const std::uint16_t* __restrict total, Byte* __restrict dst, int span) {
  RowMeans<9>(total, dst, span);
}
INK_WIDE_VECTORS void RowMeans25(const std::uint16_t* __restrict total, Byte* __restrict dst, int span) {
  RowMeans<25>(total, dst, span);
}
INK_WIDE_VECTORS void SlideDown1(const Byte* __restrict in, std::uint16_t* __restrict slot,
                                 std::uint16_t* __restrict total, int span) {
  SlideDown<1>(in, slot, total, span);
}
INK_WIDE_VECTORS void SlideDown2(const Byte* __restrict in, std::uint16_t* __restrict slot,
                                 std::uint16_t* __restrict total, int span) {
  SlideDown<2>(in, slot, total, span);
}
template <int R>
struct BoxKernels;
template <>
struct BoxKernels<1> {
  static constexpr auto Sums = RowSums1;
  static constexpr auto Means = RowMeans9;
  static constexpr auto Slide = SlideDown1;
};
template <>
struct BoxKernels<2> {
  static constexpr auto Sums = RowSums2;
  static constexpr auto Means = RowMeans25;
  static constexpr auto Slide = SlideDown2;
};

template <int R>
void BoxBlur(const Surface& source, Surface& target, Progress& progress) {
  const int width = source.width(), height = source.height();
  if (height < 2 * R + 1) return;
  StoredPixel* out = target.data();
  VisitRows(source, R, height - 1 - R, progress, [&source, out, width](int begin, int end) {
    constexpr int Side = 2 * R + 1;  // its own: some compilers will not share a constant with the lambda
    // The visited columns' bytes, in pieces: the sums of a piece's window
    // rows then stay small however wide the picture is.
    constexpr int PieceBytes = 64 * 1024;
    const int span = Lanes * (width - 2 * R);
    if (span <= 0) return;
    // The row sums of the window's rows, a ring of Side rows, and their column totals.
    std::vector<std::uint16_t> ring(static_cast<std::size_t>(Side) * std::min(span, PieceBytes));
    std::vector<std::uint16_t> total(std::min(span, PieceBytes));
    for (int done = 0; done < span; done += PieceBytes) {
      const int piece = std::min(PieceBytes, span - done), firstByte = Lanes * R + done;
      std::fill_n(total.begin(), piece, std::uint16_t{0});
      for (int k = 0; k < Side; ++k) {
        std::uint16_t* sums = ring.data() + static_cast<std::size_t>(k) * piece;
        BoxKernels<R>::Sums(RowBytes(source, begin - R + k) + firstByte, sums, piece);
        for (int i = 0; i < piece; ++i) total[i] = static_cast<std::uint16_t>(total[i] + sums[i]);
      }
      for (int y = begin;; ++y) {
        BoxKernels<R>::Means(total.data(), RowBytes(out, width, y) + firstByte, piece);
        if (y + 1 == end) break;
        std::uint16_t* slot = ring.data() + static_cast<std::size_t>((y - begin) % Side) * piece;
        BoxKernels<R>::Slide(RowBytes(source, y + R + 1) + firstByte, slot, total.data(), piece);
      }
    }
  });
}

// The rules, each for one byte in 16-bit whole numbers and, where the SSE2
// instructions are there, for eight bytes at once with the same arithmetic.
// With the factor 0.5, P + (P - Q) / 2 = (3P - Q) / 2: halves round to even.
struct SharpenHalf {
  Byte operator()(Byte p, Byte q) const {
    int n = 3 * p - q;
    return static_cast<Byte>(std::clamp((n + ((n >> 1) & 1)) >> 1, 0, 255));
  }
#if defined(__SSE2__)
  __m128i operator()(__m128i p, __m128i q) const {
    __m128i n = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(p, p), p), q);
    __m128i odd = _mm_and_si128(_mm_srai_epi16(n, 1), _mm_set1_epi16(1));
    return _mm_max_epi16(_mm_srai_epi16(_mm_add_epi16(n, odd), 1), _mm_setzero_si128());
  }
#endif
};
// With 0.8, P + 0.8 (P - Q) = (9P - 4Q) / 5, which never falls half-way.
struct SharpenFourFifths {
  Byte operator()(Byte p, Byte q) const {
    int n = std::max(9 * p - 4 * q, 0);
    return static_cast<Byte>(std::min((2 * n + 5) / 10, 255));
  }
#if defined(__SSE2__)
  // (2n + 5) / 10 for 2n + 5 <= 4595 as a multiply keeping the high half.
  __m128i operator()(__m128i p, __m128i q) const {
    __m128i n =
        _mm_max_epi16(_mm_sub_epi16(_mm_mullo_epi16(p, _mm_set1_epi16(9)), _mm_slli_epi16(q, 2)), _mm_setzero_si128());
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_add_epi16(n, n), _mm_set1_epi16(5)), _mm_set1_epi16(6554));
  }
#endif
};
// |P - Q + 128|, which turns the fixed 255 byte into 128: it is put back.
struct EmbossRule {
  static constexpr StoredPixel FixedByte = 0xFF000000u;
  Byte operator()(Byte p, Byte q) const { return static_cast<Byte>(std::min(std::abs(p - q + 128), 255)); }
#if defined(__SSE2__)
  __m128i operator()(__m128i p, __m128i q) const {
    __m128i d = _mm_add_epi16(_mm_sub_epi16(p, q), _mm_set1_epi16(128));
    return _mm_max_epi16(d, _mm_sub_epi16(_mm_setzero_si128(), d));
  }
#endif
};

template <class Rule>
constexpr StoredPixel FixedByteOf() {
  if constexpr (requires { Rule::FixedByte; })
    return Rule::FixedByte;
  else
    return 0;
}

// One row of a rule over byte pairs, `count` bytes of whole pixels; results
// above 255 saturate to 255.
template <class Rule>
void PairRow(const Byte* __restrict here, const Byte* __restrict other, Byte* __restrict dst, int count, Rule rule) {
  constexpr StoredPixel fixed = FixedByteOf<Rule>();
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), fixedBytes = _mm_set1_epi32(static_cast<int>(fixed));
  for (; i + 16 <= count; i += 16) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here + i));
    __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + i));
    __m128i low = rule(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
    __m128i high = rule(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(low, high), fixedBytes));
  }
#endif
  for (; i < count; ++i) dst[i] = rule(here[i], other[i]);
  if constexpr (fixed != 0) {
    for (int at = (i / Lanes) * Lanes; at < count; at += Lanes) dst[at + 3] = 255;
  }
}

// Each byte from the byte at the same place and the one a row and a column away.
template <int DY, int DX, class Rule>
void PairFilter(const Surface& source, Surface& target, Progress& progress, Rule rule) {
  const int width = source.width(), height = source.height();
  if (height < 3) return;
  StoredPixel* out = target.data();
  VisitRows(source, 1, height - 2, progress, [&source, out, width, rule](int begin, int end) {
    const int count = Lanes * (width - 2);  // columns 1 .. W - 2
    for (int y = begin; y < end && count > 0; ++y) {
      const Byte* here = RowBytes(source, y) + Lanes;
      const Byte* other = RowBytes(source, y + DY) + Lanes * (1 + DX);
      PairRow(here, other, RowBytes(out, width, y) + Lanes, count, rule);
    }
  });
}

// Nearest whole number, halves to even, for values well inside the int range.
inline int NearestEven(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));  // converts in the current rounding mode: nearest, halves to even
#else
  return static_cast<int>(std::nearbyint(v));
#endif
}

// The offset a random value gives a place: r x spread - 2 in single
// precision, added to the place, the sum rounded halves to even, less the
// place. Only the place's parity matters: adding an even number keeps the
// rounding of a half.
template <int Spread>
int ExactOffset(std::uint32_t low, std::uint32_t high, int parity) {
  float offset = static_cast<float>(RandomSequence::Uniform(low, high) * Spread - 2);
  return NearestEven(parity + static_cast<double>(offset)) - parity;
}

// Every step of that computation keeps the order of the 64-bit number the
// two words make, so the offset only grows with it: for all but the few
// ranges of the top 12 bits where it changes, those bits alone give it.
template <int Spread>
class OffsetTable {
 public:
  static constexpr int Bits = 12;
  OffsetTable() {
    for (int parity = 0; parity < 2; ++parity)
      for (std::uint32_t bucket = 0; bucket < (1u << Bits); ++bucket) {
        std::uint32_t lowestHigh = bucket << (32 - Bits), highestHigh = lowestHigh | ((1u << (32 - Bits)) - 1);
        int lowest = ExactOffset<Spread>(0, lowestHigh, parity);
        int highest = ExactOffset<Spread>(0xFFFFFFFFu, highestHigh, parity);
        offsets_[parity][bucket] = static_cast<std::int8_t>(lowest == highest ? lowest : Mixed);
      }
  }
  int offset(std::uint32_t low, std::uint32_t high, int parity) const {
    int d = offsets_[parity][high >> (32 - Bits)];  // NOLINT(bugprone-signed-char-misuse): signed offsets
    return d != Mixed ? d : ExactOffset<Spread>(low, high, parity);
  }

 private:
  static constexpr int Mixed = -128;
  std::int8_t offsets_[2][1 << Bits];
};

// Each pixel copies the source at the offsets of two random values, the row's
// then the column's; sources beyond the edge read the nearest pixel inside.
template <int Spread>
void RandomSpread(const Surface& source, Surface& target, RandomSource& random, Progress& progress) {
  static const OffsetTable<Spread> table;
  const int width = source.width(), height = source.height();
  if (height < 4) return;  // rows 2 .. H - 2
  StoredPixel* out = target.data();
  const StoredPixel* in = source.data();
  const int columns = std::max(width - 3, 0);  // columns 2 .. W - 2
  // The words are drawn in order on this thread (the one part that cannot be
  // shared) while other threads place the pixels.
  constexpr int Slots = 3;
  const int bandRows = PreparedBandRows(height - 3, columns);
  const std::size_t wordsPerRow = 4 * static_cast<std::size_t>(columns);
  // The slots are kept for the run: new pages would cost more than the words.
  static std::mutex slotsInUse;
  std::lock_guard<std::mutex> lock(slotsInUse);
  static std::vector<std::uint32_t> words[Slots];
  for (auto& slot : words) slot.resize(std::max(slot.size(), wordsPerRow * bandRows));
  PrepareAndWork(
      2, height - 2, columns, Slots,
      [&](int begin, int end, int slot) { random.fillWords(words[slot].data(), wordsPerRow * (end - begin)); },
      [&](int begin, int end, int slot) {
        const std::uint32_t* w = words[slot].data();
        for (int y = begin; y < end; ++y) {
          StoredPixel* dst = out + static_cast<std::ptrdiff_t>(y) * width;
          const int rowParity = y & 1;
          for (int x = 2; x < columns + 2; ++x, w += 4) {
            int sy = std::clamp(y + table.offset(w[0], w[1], rowParity), 0, height - 1);
            int sx = std::clamp(x + table.offset(w[2], w[3], x & 1), 0, width - 1);
            dst[x] = in[static_cast<std::ptrdiff_t>(sy) * width + sx];
          }
        }
      },
      [&, reported = 2](int count) mutable {
        for (; reported < 2 + count; ++reported) progress.report(50 + (100.0 * reported / (height - 1)) / 2);
      });
}

// RandomSpread in the picture's own pixels. A source lies at most 2 rows
// above its pixel and Spread - 2 below, and the words go to the bands in
// order, so each band is prepared, in order, while the rows it reads beyond
// its own are still as they were: the 2 above it (kept from the bands
// before, which may be at work by then) and the Spread - 2 below (not yet
// handed out). A band's own rows are written top down; it keeps each one as
// it was, before writing it, for the 2 rows below that read it.
template <int Spread>
void RandomSpreadInPlace(Surface& picture, RandomSource& random, Progress& progress) {
  static const OffsetTable<Spread> table;
  constexpr int Above = 2, Below = Spread - 2, Kept = Above + 1;
  const int width = picture.width(), height = picture.height();
  if (height < 4) return;  // rows 2 .. H - 2
  StoredPixel* pixels = picture.data();
  auto rowAt = [pixels, width](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * width; };
  const int columns = std::max(width - 3, 0);  // columns 2 .. W - 2
  constexpr int Slots = 3;
  // Bands of several times the usual rows, so the rows kept beside each
  // cost little next to its words.
  constexpr int RowsTimes = 8;
  const int rowWidth = std::max(1, columns / RowsTimes);
  const int bandRows = PreparedBandRows(height - 3, rowWidth);
  const std::size_t wordsPerRow = 4 * static_cast<std::size_t>(columns), rowSize = width;
  struct Slot {
    std::vector<std::uint32_t> words;
    std::vector<StoredPixel> above, below, own;  // Above, Below and Kept rows
  };
  std::vector<Slot> slots(Slots);
  for (Slot& slot : slots) {
    slot.words.resize(wordsPerRow * bandRows);
    slot.above.resize(Above * rowSize);
    slot.below.resize(Below * rowSize);
    slot.own.resize(Kept * rowSize);
  }
  // The Above rows before the next band to prepare, as they were.
  std::vector<StoredPixel> before(rowAt(0), rowAt(Above));
  PrepareAndWork(
      2, height - 2, rowWidth, Slots,
      [&](int begin, int end, int slotIndex) {
        Slot& slot = slots[slotIndex];
        random.fillWords(slot.words.data(), wordsPerRow * (end - begin));
        std::copy(before.begin(), before.end(), slot.above.begin());
        std::copy(rowAt(end), rowAt(std::min(height, end + Below)), slot.below.begin());
        // The last Above rows up to the band's end, as they are still.
        const int own = std::min(end - begin, Above);
        std::copy(before.begin() + static_cast<std::ptrdiff_t>(own) * width, before.end(), before.begin());
        std::copy(rowAt(end - own), rowAt(end), before.end() - static_cast<std::ptrdiff_t>(own) * width);
      },
      [&](int begin, int end, int slotIndex) {
        Slot& slot = slots[slotIndex];
        const std::uint32_t* w = slot.words.data();
        const StoredPixel* from[Above + 1 + Below];  // rows y - Above .. y + Below as they were
        for (int y = begin; y < end; ++y) {
          StoredPixel* dst = rowAt(y);
          StoredPixel* kept = slot.own.data() + static_cast<std::ptrdiff_t>(y % Kept) * width;
          std::copy_n(dst, rowSize, kept);
          for (int d = -Above; d <= Below; ++d) {
            const int r = y + d;
            from[d + Above] = r < 0 || r >= height ? nullptr
                              : r < begin ? slot.above.data() + static_cast<std::ptrdiff_t>(r - begin + Above) * width
                              : r <= y    ? slot.own.data() + static_cast<std::ptrdiff_t>(r % Kept) * width
                              : r < end   ? rowAt(r)
                                          : slot.below.data() + static_cast<std::ptrdiff_t>(r - end) * width;
          }
          const int rowParity = y & 1;
          for (int x = 2; x < columns + 2; ++x, w += 4) {
            int sy = std::clamp(y + table.offset(w[0], w[1], rowParity), 0, height - 1);
            int sx = std::clamp(x + table.offset(w[2], w[3], x & 1), 0, width - 1);
            dst[x] = from[sy - y + Above][sx];
          }
        }
      },
      [&, reported = 2](int count) mutable {
        for (; reported < 2 + count; ++reported) progress.report(50 + (100.0 * reported / (height - 1)) / 2);
      });
}

}  // namespace

void Blur(const Surface& source, Surface& target, Progress& progress) { BoxBlur<1>(source, target, progress); }
void BlurMore(const Surface& source, Surface& target, Progress& progress) { BoxBlur<2>(source, target, progress); }

void Sharpen(const Surface& source, Surface& target, Progress& progress) {
  PairFilter<-1, -1>(source, target, progress, SharpenHalf{});
}
void SharpenMore(const Surface& source, Surface& target, Progress& progress) {
  PairFilter<-1, -1>(source, target, progress, SharpenFourFifths{});
}

void Emboss(const Surface& source, Surface& target, Progress& progress) {
  PairFilter<1, 1>(source, target, progress, EmbossRule{});
}

void Diffuse(const Surface& source, Surface& target, RandomSource& random, Progress& progress) {
  RandomSpread<3>(source, target, random, progress);
}
void DiffuseMore(const Surface& source, Surface& target, RandomSource& random, Progress& progress) {
  RandomSpread<6>(source, target, random, progress);
}

void DiffuseInPlace(Surface& picture, RandomSource& random, Progress& progress) {
  RandomSpreadInPlace<3>(picture, random, progress);
}
void DiffuseMoreInPlace(Surface& picture, RandomSource& random, Progress& progress) {
  RandomSpreadInPlace<6>(picture, random, progress);
}

}  // namespace ink
