// SPDX-License-Identifier: GPL-3.0-or-later
// The effects on the largest canvas, 2184 x 2184, with their buffers kept
// alive between runs as the program keeps its canvas and scratch buffers.
#include <benchmark/benchmark.h>

#include <cstring>

#include "effects/Flip.h"
#include "effects/Hammer.h"
#include "effects/Lighting.h"
#include "effects/ReplaceColours.h"
#include "effects/Rotate.h"
#include "effects/Wave.h"

namespace ink {
namespace {

constexpr int Side = 2184;

const Surface& Picture() {
  static const Surface picture = [] {
    Surface s(Side, Side);
    for (int y = 0; y < Side; ++y)
      for (int x = 0; x < Side; ++x) s.setPixel(x, y, Rgb((x * 3) & 255, (y * 5) & 255, ((x ^ y) * 7) & 255));
    return s;
  }();
  return picture;
}

// A canvas of its own with the picture's pixels, restored outside the timing.
struct Canvas {
  Surface surface{Side, Side};
  void restore() { std::memcpy(surface.data(), Picture().data(), Picture().byteCount()); }
};

void BM_FlipHorizontal(benchmark::State& state) {
  Surface target(Side, Side);
  for (auto _ : state) {
    FlipHorizontal(Picture(), target);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_FlipHorizontal)->Unit(benchmark::kMillisecond);

void BM_FlipVertical(benchmark::State& state) {
  Surface target(Side, Side);
  for (auto _ : state) {
    FlipVertical(Picture(), target);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_FlipVertical)->Unit(benchmark::kMillisecond);

void BM_Rotate(benchmark::State& state) {
  Surface turned(Side, Side);
  NoProgress none;
  for (auto _ : state) {
    RotatePicture(Picture(), turned, RotateAngle, none);
    benchmark::DoNotOptimize(turned.data());
  }
}
// Wall time: the rotation shares its work with a second thread.
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first Rotate of a process: the offsets are worked out afresh, where
// BM_Rotate finds them kept from the rotation before.
void BM_RotateFirst(benchmark::State& state) {
  Surface turned(Side, Side);
  NoProgress none;
  for (auto _ : state) {
    state.PauseTiming();
    ForgetKeptRotationOffsets();
    state.ResumeTiming();
    RotatePicture(Picture(), turned, RotateAngle, none);
    benchmark::DoNotOptimize(turned.data());
  }
}
BENCHMARK(BM_RotateFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Wave(benchmark::State& state) {
  Canvas canvas;
  NoProgress none;
  for (auto _ : state) {
    state.PauseTiming();
    canvas.restore();  // the rows no shifted pixel reaches keep the old content
    state.ResumeTiming();
    WaveThin(Picture(), canvas.surface, none);
    benchmark::DoNotOptimize(canvas.surface.data());
  }
}
BENCHMARK(BM_Wave)->Unit(benchmark::kMillisecond);

void BM_Hammered(benchmark::State& state) {
  Canvas canvas;
  NoProgress none;
  for (auto _ : state) {
    state.PauseTiming();
    canvas.restore();
    state.ResumeTiming();
    HammerEffect(canvas.surface, none);
    benchmark::DoNotOptimize(canvas.surface.data());
  }
}
BENCHMARK(BM_Hammered)->Unit(benchmark::kMillisecond);

void BM_LightingRadius100(benchmark::State& state) {
  Canvas canvas;
  NoProgress none;
  for (auto _ : state) {
    state.PauseTiming();
    canvas.restore();
    state.ResumeTiming();
    LightDisc(canvas.surface, Side / 2.0f, Side / 2.0f, 50, 100, none);
    benchmark::DoNotOptimize(canvas.surface.data());
  }
}
BENCHMARK(BM_LightingRadius100)->Unit(benchmark::kMillisecond);

void BM_ReplaceColour(benchmark::State& state) {
  Canvas canvas;
  canvas.restore();
  NoProgress none;
  // Scaling a channel by 1 keeps the picture the same from run to run.
  for (auto _ : state) {
    ReplaceColours(canvas.surface, {150, 100, 0.5f}, none);
    benchmark::DoNotOptimize(canvas.surface.data());
  }
}
BENCHMARK(BM_ReplaceColour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ink
