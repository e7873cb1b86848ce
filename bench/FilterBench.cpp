// SPDX-License-Identifier: GPL-3.0-or-later
// The pixel filters on a 2184 x 2184 canvas (the largest the program makes),
// next to a plain copy of the same bytes for scale.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/Editor.h"
#include "filters/BlockFilters.h"
#include "filters/ColourFilters.h"
#include "filters/EditorRandom.h"
#include "cli/HeadlessPlatform.h"
#include "filters/NeighbourhoodFilters.h"
#include "surface/PictureBox.h"

namespace ink {
namespace {

// Times pixel filters on one shared, deterministic test picture. Source builds that picture once.
// In-place filters work on a copy that Restore resets with the clock stopped, while filters with a
// separate target read Source directly and overwrite the target. Most runs end in SetBytes, so
// their throughput can be set against BM_CopyReference. The last benchmark times only the drawing
// of random words, without touching a picture.
constexpr int Side = 2184;

// Smooth gradients with noise: like a scanned drawing, not a flat page.
Surface TestPicture() {
  // The fixed seed makes the noise repeat from run to run, so timings are taken on the same
  // pixels.
  Surface s(Side, Side);
  std::mt19937 noise(7);
  for (int y = 0; y < Side; ++y) {
    // Each channel wraps at 256. At x = 2183 red is 242 plus noise of 0 to 31, so 273 becomes 17.
    // Blue's x * y peaks at 4,765,489, well within an int.
    StoredPixel* row = s.row(y);
    for (int x = 0; x < Side; ++x)
      row[x] = ToStored(Rgb((x / 9 + static_cast<int>(noise() % 32)) % 256, (y / 9 + x / 17) % 256,
                            (x * y / 4096 + static_cast<int>(noise() % 16)) % 256));
  }
  return s;
}

// Built on the first call and then shared by reference. It is const because it is both the input
// of the two-surface filters and the master copy for Restore.
const Surface& Source() {
  static const Surface picture = TestPicture();
  return picture;
}

// The in-place filters start from the test picture every time: a picture
// already filtered (all grey, all black and white) would read its tables from
// the nearest cache and flatter them.
void Restore(benchmark::State& state, Surface& picture) {
  state.PauseTiming();
  // A raw copy of Source's full byte count, so the picture must have the same size and row layout
  // as Source.
  std::memcpy(picture.data(), Source().data(), Source().byteCount());
  state.ResumeTiming();
}

// Call it after the loop, when the iteration count is final. It counts one canvas per pass,
// however often a filter reads or writes a pixel.
void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Source().byteCount()));
}

void BM_CopyReference(benchmark::State& state) {
  Surface target(Side, Side);
  for (auto _ : state) {
    std::memcpy(target.data(), Source().data(), Source().byteCount());
    // Makes the compiler treat the copied bytes as observed, so it cannot drop the copy as unused.
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_CopyReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// The filter is a template argument, so filters with this signature share one loop. Those needing
// other arguments have their own functions below.
template <void (*Filter)(Surface&, Progress&)>
void BM_Colour(benchmark::State& state) {
  Surface picture = Source();
  picture.data();  // its own pixels
  NoProgress progress;
  for (auto _ : state) {
    Restore(state, picture);
    Filter(picture, progress);
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK_TEMPLATE(BM_Colour, GreyScale)->Name("GreyScale")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Colour, Desaturate)->Name("Desaturate")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Colour, Aqua)->Name("Aqua")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Colour, BlackAndWhite)->Name("BlackAndWhite")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Invert(benchmark::State& state) {
  Surface picture = Source();
  picture.data();
  for (auto _ : state) {
    Restore(state, picture);
    InvertColours(picture);
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_Invert)->Name("Invert")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Brightness(benchmark::State& state) {
  Surface picture = Source();
  picture.data();
  NoProgress progress;
  for (auto _ : state) {
    Restore(state, picture);
    Brightness(picture, 0.73f, progress);
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_Brightness)->Name("Brightness")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplaceIndividualColour(benchmark::State& state) {
  Surface picture = Source();
  picture.data();
  NoProgress progress;
  // Read once, before the loop. Green here is 100 / 9 + 100 / 17 = 16, so the colour is not black;
  // without Restore a second pass would find none of it left to replace.
  ColourValue from = picture.pixel(100, 100);
  for (auto _ : state) {
    Restore(state, picture);
    ReplaceIndividualColour(picture, from, Black, progress);
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_ReplaceIndividualColour)->Name("ReplaceIndividualColour")->Unit(benchmark::kMillisecond)->UseRealTime();

template <void (*Filter)(const Surface&, Surface&, Progress&)>
void BM_Neighbourhood(benchmark::State& state) {
  Surface target = Source();
  target.data();
  NoProgress progress;
  // No Restore is needed: the input is the const Source, and the target only receives results.
  for (auto _ : state) {
    Filter(Source(), target, progress);
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK_TEMPLATE(BM_Neighbourhood, Blur)->Name("Blur")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Neighbourhood, BlurMore)->Name("BlurMore")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Neighbourhood, Sharpen)->Name("Sharpen")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Neighbourhood, SharpenMore)->Name("SharpenMore")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Neighbourhood, Emboss)->Name("Emboss")->Unit(benchmark::kMillisecond)->UseRealTime();

template <void (*Filter)(const Surface&, Surface&, RandomSource&, Progress&)>
void BM_Diffuse(benchmark::State& state) {
  HeadlessPlatform platform;
  Editor editor(platform);
  // Built after the editor it draws from, and so destroyed before it.
  EditorRandom random(editor);
  Surface target = Source();
  target.data();
  NoProgress progress;
  for (auto _ : state) {
    Filter(Source(), target, random, progress);
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK_TEMPLATE(BM_Diffuse, Diffuse)->Name("Diffuse")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Diffuse, DiffuseMore)->Name("DiffuseMore")->Unit(benchmark::kMillisecond)->UseRealTime();

template <void (*Filter)(PictureBox&, int, Progress&)>
void BM_Blocks(benchmark::State& state) {
  PictureBox canvas;
  // Must come before the loop, since Restore copies all of Source into this box's image.
  canvas.setPicture(Source());
  canvas.image().data();
  NoProgress progress;
  for (auto _ : state) {
    Restore(state, canvas.image());
    Filter(canvas, static_cast<int>(state.range(0)), progress);
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
// Each Arg registers a separate run, whose value arrives as state.range(0), the int handed to the
// filter.
BENCHMARK_TEMPLATE(BM_Blocks, PixelateBlocks)
    ->Name("Pixelate")
    ->Arg(5)
    ->Arg(2)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BM_Blocks, CircularBlocks)->Name("Circular")->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ink

namespace ink {
namespace {

// The words of the two draws a pixel of "Diffuse" takes, for the whole
// canvas: the part of diffuse that cannot be shared among the cores.
void BM_RandomDraws(benchmark::State& state) {
  HeadlessPlatform platform;
  Editor editor(platform);
  // Four words for each of 2181 pixels, 8724 in all. This one row's buffer is refilled 2181 times
  // per pass, making 19,027,044 words.
  std::vector<std::uint32_t> words(4 * (Side - 3));
  for (auto _ : state) {
    for (int row = 0; row < Side - 3; ++row) editor.FillRandomWords(words.data(), words.size());
    benchmark::DoNotOptimize(words.data());
  }
}
BENCHMARK(BM_RandomDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ink
