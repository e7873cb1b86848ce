// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the picture surface's hot paths on a full-size canvas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "surface/Gdi.h"
#include "surface/PictureBox.h"
#include "surface/Reduce.h"

namespace ink {
namespace {

constexpr int kCanvas = 2184;

void BM_FloodFillWholeCanvas(benchmark::State& state) {
  PictureBox box(kCanvas, kCanvas);
  box.FillStyle = FillSolid;
  ColourValue current = White;
  for (auto _ : state) {
    // Each pass fills the whole canvas with the other colour, so no reset is needed.
    ColourValue next = current == White ? 0x3366CC : White;
    box.FillColor = next;
    benchmark::DoNotOptimize(ExtFloodFill(box, kCanvas / 2, kCanvas / 3, current, FLOODFILLSURFACE));
    current = next;
  }
  state.SetItemsProcessed(state.iterations() * kCanvas * kCanvas);
}
BENCHMARK(BM_FloodFillWholeCanvas)->Unit(benchmark::kMillisecond);

void BM_FloodFillHatchWholeCanvas(benchmark::State& state) {
  PictureBox box(kCanvas, kCanvas);
  box.FillStyle = FillDiagonalCross;
  box.FillColor = Black;
  for (auto _ : state) {
    // The hatch lines are painted black; the rest of the canvas stays white and fills again.
    benchmark::DoNotOptimize(ExtFloodFill(box, 1, 2, White, FLOODFILLSURFACE));
    state.PauseTiming();
    box.image().fill(White);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FloodFillHatchWholeCanvas)->Unit(benchmark::kMillisecond);

// 10,000 segments of a wandering stroke, as a fast freehand drag would draw them.
void DrawStroke(benchmark::State& state, int width) {
  PictureBox box(kCanvas, kCanvas);
  box.DrawWidth = width;
  for (auto _ : state) {
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    double x = kCanvas / 2, y = kCanvas / 2;
    box.CurrentX = x;
    box.CurrentY = y;
    for (int i = 0; i < 10000; ++i) {
      x = std::clamp(x + next(81) - 40, 0.0, kCanvas - 1.0);
      y = std::clamp(y + next(81) - 40, 0.0, kCanvas - 1.0);
      box.LineTo(x, y, static_cast<ColourValue>(i * 2654435761u & 0xFFFFFF));
    }
    benchmark::DoNotOptimize(box.takeDirty());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
void BM_Width7Segments(benchmark::State& state) { DrawStroke(state, 7); }
BENCHMARK(BM_Width7Segments)->Unit(benchmark::kMillisecond);
void BM_Width1Segments(benchmark::State& state) { DrawStroke(state, 1); }
BENCHMARK(BM_Width1Segments)->Unit(benchmark::kMillisecond);

void BM_GetPixelSetPixelVWholeCanvas(benchmark::State& state) {
  Surface canvas(kCanvas, kCanvas);
  for (auto _ : state) {
    for (int y = 0; y < kCanvas; ++y)
      for (int x = 0; x < kCanvas; ++x) SetPixelV(canvas, x, y, GetPixel(canvas, x, y) ^ 0xFFFFFF);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCanvas * kCanvas);
}
BENCHMARK(BM_GetPixelSetPixelVWholeCanvas)->Unit(benchmark::kMillisecond);

void BM_BitBltWholeCanvas(benchmark::State& state) {
  Surface canvas(kCanvas, kCanvas), copy(kCanvas, kCanvas);
  for (auto _ : state) benchmark::DoNotOptimize(BitBlt(copy, 0, 0, kCanvas, kCanvas, canvas, 0, 0, SRCINVERT));
}
BENCHMARK(BM_BitBltWholeCanvas)->Unit(benchmark::kMillisecond);

void BM_FilledCirclesWidth20(benchmark::State& state) {
  PictureBox box(kCanvas, kCanvas);
  box.DrawWidth = 20;
  box.FillStyle = FillCross;
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) box.Circle(CircleEllipse, 100 + i * 20, 1000, 300 + i, Black, 0, 0, 0.6);
}
BENCHMARK(BM_FilledCirclesWidth20)->Unit(benchmark::kMillisecond);

// The zoom's reduced view of the whole canvas at each fixed factor (the
// reduced buffer kept, as the view keeps it).
void BM_ReduceWholeCanvas(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  Surface canvas(kCanvas, kCanvas);
  std::uint32_t seed = 31;
  for (int y = 0; y < kCanvas; ++y)
    for (int x = 0; x < kCanvas; ++x) canvas.row(y)[x] = (seed = seed * 1664525u + 1013904223u) >> 8;
  Surface reduced(ReducedLength(kCanvas, factor), ReducedLength(kCanvas, factor));
  for (auto _ : state) {
    AverageBlocks(canvas, factor, canvas.bounds(), reduced);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCanvas * kCanvas);
}
BENCHMARK(BM_ReduceWholeCanvas)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Arg(8)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ink
