// SPDX-License-Identifier: GPL-3.0-or-later
// Undo history on a large canvas: a snapshot must cost no more than one copy
// of the canvas, and Undo/Redo move handles, not pixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "core/Editor.h"
#include "document/Undo.h"
#include "bench/BenchPlatform.h"

namespace {

constexpr int Side = 2184;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A snapshot followed by the first write to the canvas (which is when the
// shared pixels are actually copied), against a plain copy of the same buffer
// into memory that is already in use.
void BM_UndoSnapshotThenFirstWrite(benchmark::State& state) {
  ink::BenchPlatform platform;
  ink::Editor editor(platform);
  editor.canvas = ink::PictureBox(Side, Side, ink::White);
  ink::ResetHistory(editor);
  std::vector<ink::StoredPixel> plain(static_cast<std::size_t>(Side) * Side);
  double snapshotSeconds = 0, copySeconds = 0;
  int x = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    ink::TakeUndoSnapshot(editor);
    editor.canvas.image().setPixel(x++ % Side, 7, ink::Black);
    auto t1 = std::chrono::steady_clock::now();
    std::memcpy(plain.data(), editor.canvas.image().data(), editor.canvas.image().byteCount());
    benchmark::DoNotOptimize(plain.data());
    auto t2 = std::chrono::steady_clock::now();
    snapshotSeconds += Seconds(t1 - t0);
    copySeconds += Seconds(t2 - t1);
  }
  state.counters["snapshot_ms"] = benchmark::Counter(snapshotSeconds * 1e3 / state.iterations());
  state.counters["plain_copy_ms"] = benchmark::Counter(copySeconds * 1e3 / state.iterations());
  state.counters["ratio_to_copy"] = benchmark::Counter(snapshotSeconds / copySeconds);
}
BENCHMARK(BM_UndoSnapshotThenFirstWrite)->Unit(benchmark::kMillisecond);

void BM_UndoThenRedo(benchmark::State& state) {
  ink::BenchPlatform platform;
  ink::Editor editor(platform);
  editor.canvas = ink::PictureBox(Side, Side, ink::White);
  ink::ResetHistory(editor);
  ink::TakeUndoSnapshot(editor);
  editor.canvas.image().setPixel(1, 1, ink::Black);
  for (auto _ : state) {
    editor.run(ink::Command::Undo);
    editor.run(ink::Command::Redo);
    benchmark::DoNotOptimize(std::as_const(editor.canvas).image().data());
  }
}
BENCHMARK(BM_UndoThenRedo)->Unit(benchmark::kMicrosecond);

}  // namespace
