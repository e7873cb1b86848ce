#include "filters/ColourFilters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "filters/RowBands.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

int Channel(double v) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), 0, 255)); }

// Grey scale and aqua depend on green and blue alone: one entry for each
// pair gives the whole result. Stored pixels keep green and blue in bits 8..23.
using GreenBlueTable = std::array<StoredPixel, 65536>;
inline unsigned GreenBlueIndex(StoredPixel p) { return (p >> 8) & 0xFFFFu; }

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

const GreenBlueTable& GreyTable() {
  static const auto table = MakeTable([](int g, int b) {
    double r1 = std::abs(static_cast<double>(g) * b / 256);
    double g1 = std::abs(b * r1 / 256);
    double b1 = std::abs(r1 * g1 / 256);
    return std::array<double, 3>{r1, g1, b1};
  });
  return *table;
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

// Applies a per-pixel rule to every pixel, the rows shared among the cores,
// while the column loop's progress values are reported in proportion.
template <class PixelRule>
void RecolourAll(Surface& picture, StepProgress& steps, PixelRule rule) {
  const int width = picture.width(), height = picture.height();
  StoredPixel* pixels = picture.data();
  ForRowBands(
      0, height - 1, width,
      [&](int begin, int end) {
        StoredPixel* p = pixels + static_cast<std::ptrdiff_t>(begin) * width;
        StoredPixel* stop = pixels + static_cast<std::ptrdiff_t>(end) * width;
        for (; p != stop; ++p) *p = rule(*p);
      },
      [&](int rows) { steps.reachFraction(static_cast<double>(rows) / height); });
  steps.finish();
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
  const GreenBlueTable& table = GreyTable();
  StepProgress steps = WholeNumberColumnSteps(progress, picture.width());
  RecolourAll(picture, steps, [&table](StoredPixel p) { return table[GreenBlueIndex(p)]; });
}

void Aqua(Surface& picture, Progress& progress) {
  if (picture.empty()) return;
  const GreenBlueTable& table = AquaTable();
  StepProgress steps = WholeNumberColumnSteps(progress, picture.width());
  RecolourAll(picture, steps, [&table](StoredPixel p) { return table[GreenBlueIndex(p)]; });
}

void BlackAndWhite(Surface& picture, Progress& progress) {
  if (picture.empty()) return;
  StepProgress steps = SingleFactorColumnSteps(progress, picture.width());
  RecolourAll(picture, steps, [](StoredPixel p) {
    bool dark = (p & 0xFFu) < 200 && ((p >> 8) & 0xFFu) < 200 && ((p >> 16) & 0xFFu) < 200;
    return dark ? 0xFF000000u : 0xFFFFFFFFu;
  });
}

void Brightness(Surface& picture, float factor, Progress& progress) {
  if (picture.empty()) return;
  // Every channel by the same rule: r x f in double, clamped, rounded halves to even.
  std::array<std::uint16_t, 256> channel{};
  for (int v = 0; v < 256; ++v) channel[v] = static_cast<std::uint16_t>(Channel(v * static_cast<double>(factor)));
  // Green and blue from one table of pairs, red from the small one. The
  // pair table is kept for the run: a fresh one would cost more in new pages
  // than its filling.
  static std::mutex tableInUse;
  std::lock_guard<std::mutex> lock(tableInUse);
  static const auto greenBlue = std::make_unique<std::array<std::uint16_t, 65536>>();
  std::uint16_t* pairs = greenBlue->data();
  for (int b = 0; b < 256; ++b)
    for (int g = 0; g < 256; ++g) pairs[g + 256 * b] = static_cast<std::uint16_t>(channel[g] | channel[b] << 8);
  std::array<StoredPixel, 256> red{};
  for (int v = 0; v < 256; ++v) red[v] = 0xFF000000u | channel[v];
  StepProgress steps = SingleFactorColumnSteps(progress, picture.width());
  RecolourAll(picture, steps, [pairs, red](StoredPixel p) {
    return static_cast<StoredPixel>(pairs[GreenBlueIndex(p)]) << 8 | red[p & 0xFFu];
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
          StoredPixel* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
          // Every pixel is stored back, the others unchanged, so the loop vectorises.
          for (int x = 1; x < width - 1; ++x) row[x] = row[x] == match ? replacement : row[x];
        }
      },
      [&](int rows) { steps.reachFraction(static_cast<double>(rows) / (height - 2)); });
  steps.finish();
}

}  // namespace ink
