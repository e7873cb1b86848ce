// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/Progress.h"

#include <algorithm>
#include <cmath>

#include "core/Commands.h"
#include "core/Editor.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

constexpr int BoxWidth = 249, BoxHeight = 12;  // 3735 x 180 twips
constexpr int BarWidth = 244;
constexpr int Segments = 27, SegmentWidth = 8, SegmentHeight = 10;
constexpr ColourValue Lime = 0x00FF00;
constexpr ColourValue WindowColour = White;
constexpr double RepaintIntervalMs = 50;

// The bar: a silver frame around 27 lime segments with 1-pixel silver gaps.
Surface BarPicture() {
  Surface bar(BarWidth, BoxHeight, Silver);
  for (int k = 0; k < Segments; ++k) bar.fillRect({1 + k * (SegmentWidth + 1), 1, SegmentWidth, SegmentHeight}, Lime);
  return bar;
}

int PixelX(const PictureBox& box, double x) { return static_cast<int>(RoundHalfEven(box.toPixelX(x))); }
int PixelY(const PictureBox& box, double y) { return static_cast<int>(RoundHalfEven(box.toPixelY(y))); }

void DrawBar(Editor& editor, int p) {
  PictureBox& box = editor.progressBar;
  box.setTextRenderer(editor.canvas.textRenderer());
  box.Cls();
  box.ForeColor = Silver;
  // A box filled with the fore colour from (p, 0) to (100, 200), both corners painted.
  int left = PixelX(box, p), right = PixelX(box, 100);
  int top = PixelY(box, 0), bottom = PixelY(box, 200);
  Rect filled = Rect::fromCorners(left, top, right, bottom);
  box.image().fillRect(filled, box.ForeColor);
  box.markDirty(filled);
  // A line of length zero puts the drawing position at (45, 0); equal ends paint one dot.
  box.image().setPixel(PixelX(box, 45), PixelY(box, 0), box.ForeColor);
  box.CurrentX = 45;
  box.CurrentY = 0;
  box.ForeColor = Black;
  box.Print(static_cast<double>(p));
}

}  // namespace

void InitProgressPictures(Editor& editor) {
  PictureBox& bar = editor.progressBar;
  bar = PictureBox(BoxWidth, BoxHeight, WindowColour);
  bar.AutoSize = false;
  bar.setPicture(BarPicture());
  bar.setUserScale(0, 0, 100, 200);
  bar.Font = FontSpec{"DejaVu Sans", 6};
  bar.setTextRenderer(editor.canvas.textRenderer());

  editor.progressBlank = PictureBox(BoxWidth, BoxHeight, Silver);
  editor.filters.drawnPercent = -1;
  editor.filters.repaintPending = false;
}

void ShowProgress(Editor& editor) {
  FilterState& state = editor.filters;
  if (state.observer) state.observer->report(editor.filters.progressPercent);
  int p = static_cast<int>(std::clamp<long long>(RoundHalfEven(editor.filters.progressPercent), 0, 255));
  // The same percentage settled already: the common case of a loop over
  // millions of columns, passed without looking the menu item up.
  if (p == state.settledPercent && !state.repaintPending) return;
  state.settledPercent = p;
  if (!editor.menu.get(Command::ProgressBar).checked) return;
  if (editor.progressBar.image().empty()) InitProgressPictures(editor);

  // The picture depends on p alone, so an unchanged p needs no new drawing.
  if (p != state.drawnPercent) {
    DrawBar(editor, p);
    editor.progressPanelPicture = editor.progressBar.image();
    state.drawnPercent = p;
    state.repaintPending = true;
  }
  if (!state.repaintPending) return;
  // No events run during a filter, so the panel is repainted here; at most
  // every 50 ms keeps the bar moving without slowing the work down.
  double now = editor.platform.monotonicMs();
  if (p == 100 || !state.everRepainted || now - state.lastRepaintMs >= RepaintIntervalMs) {
    editor.platform.repaintProgress();
    state.lastRepaintMs = now;
    state.everRepainted = true;
    state.repaintPending = false;
  }
}

void CopyCanvasToFilterSource(Editor& editor) {
  editor.filters.settledPercent = -1;
  // The grid shares the canvas's pixels; the canvas's first write makes its own copy.
  editor.filters.filterSource = editor.canvas.image();
  int height = editor.filters.filterSource.height();
  for (int i = 0; i < height; ++i) {
    editor.filters.progressPercent = height == 1 ? 100.0 : std::abs(100.0 * i / (height - 1)) / 2;
    ShowProgress(editor);
  }
}

EditorProgress::EditorProgress(Editor& editor) : editor_(editor) { editor.filters.settledPercent = -1; }

void EditorProgress::report(double percent) {
  editor_.filters.progressPercent = percent;
  ShowProgress(editor_);
}

// "Progress Bar": shows the bar in status panel 1, or its grey blank.
void ProgressBarSwitch(Editor& editor) {
  MenuItemState& item = editor.menu[Command::ProgressBar];
  item.checked = !item.checked;
  if (editor.progressBlank.image().empty()) InitProgressPictures(editor);
  editor.progressPanelPicture = (item.checked ? editor.progressBar : editor.progressBlank).image();
}

void RegisterProgressCommands(Commands& commands) { commands.add(Command::ProgressBar, ProgressBarSwitch); }

}  // namespace ink
