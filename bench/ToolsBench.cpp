// SPDX-License-Identifier: GPL-3.0-or-later
// Painting on a large canvas must feel immediate: the mouse handlers draw
// only where the pointer went and report only that rectangle for repaint.
#include <benchmark/benchmark.h>

#include "core/Editor.h"
#include "document/Undo.h"
#include "tools/CanvasMouse.h"
#include "tools/Toolbox.h"
#include "bench/BenchPlatform.h"

namespace {

constexpr int Side = 2184;

struct LargeCanvas {
  LargeCanvas(ink::Tool tool, int width) {
    editor.canvas = ink::PictureBox(Side, Side, ink::White);
    ink::ResetHistory(editor);
    ink::LineWidthChanged(editor, width);
    editor.selectTool(tool);
  }
  ink::BenchPlatform platform;
  ink::Editor editor{platform};
};

// 1,000 move events of a width-20 pencil stroke, dispatch and drawing
// together, each followed by taking the rectangle to repaint.
void BM_PencilMoves1000Width20(benchmark::State& state) {
  LargeCanvas c(ink::Tool::Pencil, 20);
  ink::CanvasPress(c.editor, 1, 0, 100, 100);
  long long repainted = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      float x = 100 + static_cast<float>((i * 7) % 1900);
      float y = 100 + static_cast<float>((i * 13) % 1900);
      ink::CanvasMove(c.editor, 1, 0, x, y);
      ink::Rect r = c.editor.canvas.takeDirty();
      repainted += static_cast<long long>(r.w) * r.h;
    }
  }
  state.counters["us_per_event"] =
      benchmark::Counter(1000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["repainted_px_per_event"] = benchmark::Counter(repainted / (1000.0 * state.iterations()));
}
BENCHMARK(BM_PencilMoves1000Width20)->Unit(benchmark::kMillisecond);

// A press: the undo snapshot and the first dot (which copies the shared pixels once).
void BM_PencilPressWithSnapshot(benchmark::State& state) {
  LargeCanvas c(ink::Tool::Pencil, 20);
  for (auto _ : state) {
    ink::CanvasPress(c.editor, 1, 0, 500, 500);
    benchmark::DoNotOptimize(c.editor.canvas.takeDirty());
  }
}
BENCHMARK(BM_PencilPressWithSnapshot)->Unit(benchmark::kMillisecond);

// One brush dab (a move event) per tip, at width 1 and 20.
void BM_BrushDab(benchmark::State& state) {
  LargeCanvas c(ink::Tool::Brush, static_cast<int>(state.range(1)));
  ink::BrushTipClick(c.editor, static_cast<int>(state.range(0)));
  ink::CanvasPress(c.editor, 1, 0, 500, 500);
  int i = 0;
  for (auto _ : state) {
    ink::CanvasMove(c.editor, 1, 0, 100 + static_cast<float>(i++ % 1900), 600);
    benchmark::DoNotOptimize(c.editor.canvas.takeDirty());
  }
}
BENCHMARK(BM_BrushDab)->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {1, 20}})->Unit(benchmark::kMicrosecond);

}  // namespace
