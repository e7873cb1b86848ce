// SPDX-License-Identifier: GPL-3.0-or-later
// Undo history on a large canvas: a snapshot costs the tiles the step before
// it wrote, Undo/Redo copy back only the tiles that differ, the press that
// starts a stroke copies no canvas, and a deep history of strokes holds little.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "core/Editor.h"
#include "document/OpenSaveCommands.h"
#include "document/Undo.h"
#include "surface/PixelMemory.h"
#include "tools/CanvasMouse.h"
#include "tools/Toolbox.h"
#include "bench/BenchPlatform.h"

namespace {

constexpr int Side = 2184;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A snapshot followed by the first write to the canvas (one tile's worth
// once the snapshot is in tiles), against a plain copy of the same buffer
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
    std::memcpy(plain.data(), std::as_const(editor.canvas).image().data(), editor.canvas.image().byteCount());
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

// A picture of the canvas's largest size whose every row differs.
ink::Surface LargePicture() {
  ink::Surface picture = ink::Surface::Unfilled(Side, Side);
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) picture.row(y)[x] = ink::ToStored(ink::Rgb(x % 256, y % 256, (x ^ y) % 256));
  return picture;
}

// The first press of a pencil stroke after a picture is opened: the snapshot
// and the first dot, with no copy of the canvas (under 5 ms).
void BM_FirstPressAfterOpening(benchmark::State& state) {
  ink::BenchPlatform platform;
  ink::Editor editor(platform);
  ink::ResetHistory(editor);
  editor.selectTool(ink::Tool::Pencil);
  const ink::Surface picture = LargePicture();
  double pressSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      // Opened as Open does: the decoded picture is the canvas's alone once taken.
      ink::Surface decoded = ink::Surface::Unfilled(Side, Side);
      std::memcpy(decoded.data(), picture.data(), picture.byteCount());
      ink::TakeWholePicture(editor, decoded, "large.bmp", ink::RulerFollows::No);
    }
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    ink::CanvasPress(editor, 1, 0, 700, 900);
    benchmark::DoNotOptimize(editor.canvas.takeDirty());
    pressSeconds += Seconds(std::chrono::steady_clock::now() - t0);
    ink::CanvasRelease(editor, 1, 0, 700, 900);
  }
  state.counters["press_ms"] = benchmark::Counter(pressSeconds * 1e3 / state.iterations());
}
BENCHMARK(BM_FirstPressAfterOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

// Fifty pencil strokes across a 2184 x 2184 canvas with a history 50 steps
// deep: the pixel memory the history holds, and the cost of each press.
void BM_FiftyPencilStrokesHistoryMemory(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ink::BenchPlatform platform;
    ink::Editor editor(platform);
    ink::SetUndoDepth(editor, 50);
    {
      ink::Surface decoded = LargePicture();
      ink::TakeWholePicture(editor, decoded, "large.bmp", ink::RulerFollows::No);
    }
    editor.selectTool(ink::Tool::Pencil);
    const ink::PixelMemory before = ink::LivePixelMemory();
    state.ResumeTiming();
    double pressSeconds = 0;
    for (int k = 0; k < 50; ++k) {
      const float x = 100 + static_cast<float>((k * 397) % 1900), y = 100 + static_cast<float>((k * 211) % 1900);
      auto t0 = std::chrono::steady_clock::now();
      ink::CanvasPress(editor, 1, 0, x, y);
      pressSeconds += Seconds(std::chrono::steady_clock::now() - t0);
      for (int i = 1; i <= 20; ++i) ink::CanvasMove(editor, 1, 0, x + 8.0f * i, y + 5.0f * i);
      ink::CanvasRelease(editor, 1, 0, x + 160, y + 100);
    }
    state.PauseTiming();
    const ink::PixelMemory after = ink::LivePixelMemory();
    state.counters["history_MiB"] = benchmark::Counter((after.bytes - before.bytes) / 1048576.0);
    state.counters["canvas_MiB"] = benchmark::Counter(editor.canvas.image().byteCount() / 1048576.0);
    state.counters["press_ms"] = benchmark::Counter(pressSeconds * 1e3 / 50);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FiftyPencilStrokesHistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
