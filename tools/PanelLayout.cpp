// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/PanelLayout.h"

#include "core/Commands.h"
#include "core/Editor.h"
#include "document/Undo.h"

namespace ink {

namespace {

// Divides a picture into a grid of equal panels and paints a frame inside each one.
// PanelLayoutCommand asks for a layout, tests it with PanelRects and only then draws;
// DrawPanelBorders calls PanelRects again for the same rectangles. PanelRects builds them by
// crossing the column spans with the row spans, and an empty result at any stage means the layout
// does not fit.
constexpr const char* DoesNotFitMessage =
    "The panels do not fit on the picture: use fewer panels or a smaller gutter, margin or border.";

// The first pixel of each of `count` equal parts of `length` pixels, gutters
// between them, and one past the last part's end.
std::vector<std::pair<int, int>> Spans(int length, int count, int gutter, int margin) {
  const long long room = static_cast<long long>(length) - 2LL * margin - static_cast<long long>(count - 1) * gutter;
  std::vector<std::pair<int, int>> spans;
  // Less than one pixel per part, or negative room, gives an empty list, which PanelRects takes as
  // not fitting.
  if (room < count) return spans;
  for (int i = 0; i < count; ++i) {
    // Multiplying before dividing spreads the remainder: length 100, count 3, gutter 5 and margin
    // 4 leave room 82, giving 4..31, 36..63 and 68..96.
    const long long begin = margin + static_cast<long long>(i) * gutter + room * i / count;
    const long long end = margin + static_cast<long long>(i) * gutter + room * (i + 1) / count;
    spans.emplace_back(static_cast<int>(begin), static_cast<int>(end));
  }
  return spans;
}

}  // namespace

std::optional<std::vector<Rect>> PanelRects(const PanelLayout& l, int width, int height) {
  if (l.rows < 1 || l.columns < 1 || l.rows > MaxPanelRowsOrColumns || l.columns > MaxPanelRowsOrColumns ||
      l.gutter < 0 || l.margin < 0 || l.border < 1)
    return std::nullopt;
  const auto across = Spans(width, l.columns, l.gutter, l.margin);
  const auto down = Spans(height, l.rows, l.gutter, l.margin);
  if (across.empty() || down.empty()) return std::nullopt;
  std::vector<Rect> panels;
  for (auto [top, bottom] : down)
    for (auto [left, right] : across) {
      // With border 3, a panel 6 wide is refused and one 7 wide keeps a single inner pixel.
      if (right - left <= 2 * l.border || bottom - top <= 2 * l.border) return std::nullopt;
      panels.push_back({left, top, right - left, bottom - top});
    }
  return panels;
}

void DrawPanelBorders(Editor& editor, const PanelLayout& layout) {
  Surface& picture = editor.canvas.image();
  const auto panels = PanelRects(layout, picture.width(), picture.height());
  if (!panels) return;
  const ColourValue colour = editor.colours.left;
  const int b = layout.border;
  for (const Rect& p : *panels) {
    picture.fillRect({p.x, p.y, p.w, b}, colour);
    picture.fillRect({p.x, p.y + p.h - b, p.w, b}, colour);
    picture.fillRect({p.x, p.y, b, p.h}, colour);
    picture.fillRect({p.x + p.w - b, p.y, b, p.h}, colour);
    editor.canvas.markDirty(p);
  }
}

void PanelLayoutCommand(Editor& editor) {
  std::optional<PanelLayout> chosen = editor.platform.askPanelLayout(editor.tools.panelLayout);
  if (!chosen) return;
  editor.tools.panelLayout = *chosen;
  const Surface& picture = editor.canvas.image();
  // Checked before the snapshot, so a refused layout adds no undo step.
  if (!PanelRects(*chosen, picture.width(), picture.height())) {
    editor.platform.messageBox(DoesNotFitMessage, "User Reminder", MessageButtons::Ok, MessageIcon::Information);
    return;
  }
  TakeUndoSnapshot(editor);
  DrawPanelBorders(editor, *chosen);
}

void RegisterPanelLayoutCommands(Commands& commands) { commands.add(Command::PanelLayout, PanelLayoutCommand); }

}  // namespace ink
