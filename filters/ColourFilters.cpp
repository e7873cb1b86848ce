// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/ColourFilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "filters/RowBands.h"
#include "surface/Numbers.h"
#include "surface/WideVectors.h"

namespace ink {

namespace {

int Channel(double v) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), 0, 255)); }

// Aqua depends on green and blue alone: one entry for each pair gives the
// whole result. Stored pixels keep green and blue in bits 8..23.
using GreenBlueTable = std::array<StoredPixel, 65536>;

template <class Rule>
std::unique_ptr<GreenBlueTable> MakeTable(Rule rule) {
  auto table = std::make_unique<GreenBlueTable>();
  for (int b = 0; b < 256; ++b)
    for (int g = 0; g < 256; ++g) {
      auto [r1, g1, b1] = rule(g, b);
      (*table)[g + 256 * b] = ToStored(Rgb(Channel(r1), Channel(g1), Channel(b1)));
    }
  return table;
}

const GreenBlueTable& AquaTable() {
  static const auto table = MakeTable([](int g, int b) {
    double r1 = static_cast<double>((g - b) * (g - b)) / 125;
    double g1 = (r1 - b) * (r1 - b) / 125;
    double b1 = (r1 - g1) * (r1 - g1) / 125;
    return std::array<double, 3>{r1, g1, b1};
  });
  return *table;
}

// Applies a rule to every pixel, the rows shared among the cores, while the
// column loop's progress values are reported in proportion. The rule gets a
// run of pixels to rework in place.
template <class RunRule>
void RecolourAll(Surface& picture, StepProgress& steps, RunRule rule) {
  const int width = picture.width(), height = picture.height();
  StoredPixel* pixels = picture.data();
  ForRowBands(
      0, height - 1, width,
      [&](int begin, int end) {
        rule(pixels + static_cast<std::ptrdiff_t>(begin) * width, static_cast<std::size_t>(end - begin) * width);
      },
      [&](int rows) { steps.reachFraction(static_cast<double>(rows) / height); });
  steps.finish();
}

// The loops over a run of pixels, each built for the baseline and for wider vectors.

// Gathers were slower than plain loads here: the table lookup stays scalar.
void LookUpGreenBlue(StoredPixel* __restrict p, std::size_t count, const StoredPixel* __restrict table) {
  for (std::size_t i = 0; i < count; ++i) p[i] = table[(p[i] >> 8) & 0xFFFFu];
}

// Grey scale in whole numbers: with green g and blue b the rule's values are
// g b / 2^8, g b^2 / 2^16 and g^2 b^3 / 2^32 exactly (the doubles hold them
// without rounding), none above 255, each rounded halves to even. The same
// as the table, and about twice as fast where wide vectors are.
inline std::uint64_t NearestEvenShift(std::uint64_t n, int k) {
  return (n + (std::uint64_t{1} << (k - 1)) - 1 + ((n >> k) & 1)) >> k;
}
INK_WIDE_VECTORS void GreyScaleRun(StoredPixel* __restrict p, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t g = (p[i] >> 8) & 0xFFu, b = (p[i] >> 16) & 0xFFu;
    const std::uint32_t gb = g * b, gbb = gb * b;
    const auto red = static_cast<std::uint32_t>(NearestEvenShift(gb, 8));
    const auto green = static_cast<std::uint32_t>(NearestEvenShift(gbb, 16));
    const auto blue = static_cast<std::uint32_t>(NearestEvenShift(std::uint64_t{gb} * gbb, 32));
    p[i] = 0xFF000000u | blue << 16 | green << 8 | red;
  }
}

// The luminance in thousandths is 299 r + 587 g + 114 b, a whole number (the
// weights add up to 1000, so white stays 255), rounded halves to even.
INK_WIDE_VECTORS void LuminanceRun(StoredPixel* __restrict p, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t v = p[i];
    const std::uint32_t n = 299u * (v & 0xFFu) + 587u * ((v >> 8) & 0xFFu) + 114u * ((v >> 16) & 0xFFu);
    const std::uint32_t q = n / 1000u, rest = n - 1000u * q;
    const std::uint32_t y = q + (rest > 500u || (rest == 500u && (q & 1u)));
    p[i] = 0xFF000000u | y << 16 | y << 8 | y;
  }
}

INK_WIDE_VECTORS void Threshold200(StoredPixel* __restrict p, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    StoredPixel v = p[i];
    bool dark = (v & 0xFFu) < 200 && ((v >> 8) & 0xFFu) < 200 && ((v >> 16) & 0xFFu) < 200;
    p[i] = dark ? 0xFF000000u : 0xFFFFFFFFu;
  }
}

// Each of red, green and blue times m / 2^shift, rounded halves to even, at
// most 255: whole-number arithmetic that gives exactly v x factor rounded.
INK_WIDE_VECTORS void ScaleChannels(StoredPixel* __restrict p, std::size_t count, std::uint32_t m, int shift) {
  const std::uint32_t below = (1u << shift) - 1, half = 1u << (shift - 1);
  auto scale = [=](std::uint32_t v) {
    std::uint32_t product = v * m, q = product >> shift, rest = product & below;
    q += rest > half || (rest == half && (q & 1u));
    return q < 255u ? q : 255u;
  };
  for (std::size_t i = 0; i < count; ++i) {
    StoredPixel v = p[i];
    p[i] = 0xFF000000u | scale((v >> 16) & 0xFFu) << 16 | scale((v >> 8) & 0xFFu) << 8 | scale(v & 0xFFu);
  }
}

INK_WIDE_VECTORS void ReplaceMatches(StoredPixel* __restrict row, int count, StoredPixel match,
                                     StoredPixel replacement) {
  for (int x = 0; x < count; ++x) row[x] = row[x] == match ? replacement : row[x];
}

// Columns x = 0 .. W (the last lies outside), progress (100 x) \ (W - 1).
StepProgress WholeNumberColumnSteps(Progress& progress, int width) {
  return StepProgress(progress, width + 1, [width](int x) {
    return width == 1 ? 100.0 : static_cast<double>((100 * static_cast<long long>(x)) / (width - 1));
  });
}

// Columns x = 0 .. W, progress x (100 / W) with the factor in single precision.
StepProgress SingleFactorColumnSteps(Progress& progress, int width) {
  float factor = 100.0f / static_cast<float>(width);
  return StepProgress(progress, width + 1, [factor](int x) { return x * static_cast<double>(factor); });
}

}  // namespace

void InvertColours(Surface& picture) {
  if (picture.empty()) return;
  StoredPixel* p = picture.data();
  const std::size_t count = static_cast<std::size_t>(picture.width()) * picture.height();
  for (std::size_t i = 0; i < count; ++i) p[i] ^= 0x00C0C0C0u;
}

void GreyScale(Surface& picture, Progress& progress) {
  if (picture.empty()) return;
  StepProgress steps = WholeNumberColumnSteps(progress, picture.width());
  RecolourAll(picture, steps, GreyScaleRun);
}

void Desaturate(Surface& picture, Progress& progress) {
  if (picture.empty()) return;
  StepProgress steps = WholeNumberColumnSteps(progress, picture.width());
  RecolourAll(picture, steps, LuminanceRun);
}

void Aqua(Surface& picture, Progress& progress) {
  if (picture.empty()) return;
  const GreenBlueTable& table = AquaTable();
  StepProgress steps = WholeNumberColumnSteps(progress, picture.width());
  RecolourAll(picture, steps, [&table](StoredPixel* p, std::size_t n) { LookUpGreenBlue(p, n, table.data()); });
}

void BlackAndWhite(Surface& picture, Progress& progress) {
  if (picture.empty()) return;
  StepProgress steps = SingleFactorColumnSteps(progress, picture.width());
  RecolourAll(picture, steps, Threshold200);
}

void Brightness(Surface& picture, float factor, Progress& progress) {
  if (picture.empty()) return;
  StepProgress steps = SingleFactorColumnSteps(progress, picture.width());
  // r x f in double, clamped, rounded halves to even. A single-precision
  // factor is m / 2^shift with m below 2^24, so v m fits 32 bits and the
  // rounding can be done on whole numbers.
  int exponent = 0;
  float fraction = std::frexp(factor, &exponent);
  const int shift = 24 - exponent;
  if (factor >= 0 && shift >= 1 && shift <= 31) {
    const auto m = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
    RecolourAll(picture, steps, [m, shift](StoredPixel* p, std::size_t n) { ScaleChannels(p, n, m, shift); });
    return;
  }
  std::array<StoredPixel, 256> channel{};
  for (int v = 0; v < 256; ++v) channel[v] = static_cast<StoredPixel>(Channel(v * static_cast<double>(factor)));
  RecolourAll(picture, steps, [&channel](StoredPixel* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      p[i] =
          0xFF000000u | channel[(p[i] >> 16) & 0xFFu] << 16 | channel[(p[i] >> 8) & 0xFFu] << 8 | channel[p[i] & 0xFFu];
  });
}

void ReplaceIndividualColour(Surface& picture, ColourValue from, ColourValue to, Progress& progress) {
  const int width = picture.width(), height = picture.height();
  if (width < 3) return;  // the column loop 1 .. W - 2 is empty
  const double factor = 100.0 / (width - 2);
  StepProgress steps(progress, width - 2, [factor](int step) { return (step + 1) * factor; });
  if (height < 3 || (from & ~0xFFFFFF) != 0) {  // no pixel can match
    steps.finish();
    return;
  }
  const StoredPixel match = ToStored(from), replacement = ToStored(to);
  StoredPixel* pixels = picture.data();
  ForRowBands(
      1, height - 2, width,
      [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
          // Every pixel is stored back, the others unchanged, so the loop vectorises.
          ReplaceMatches(pixels + static_cast<std::ptrdiff_t>(y) * width + 1, width - 2, match, replacement);
        }
      },
      [&](int rows) { steps.reachFraction(static_cast<double>(rows) / (height - 2)); });
  steps.finish();
}

}  // namespace ink
