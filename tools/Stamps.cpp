// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Stamps.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "core/Editor.h"
#include "document/Undo.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"
#include "tools/StampPictures.h"

namespace ink {

void RecordStampSources(Editor& editor) {
  // Every stamp with a picture gets its source: the largest thought balloon
  // and the three borders work like the rest.
  for (int k = 0; k < StampCount; ++k) editor.tools.stamp.sources[static_cast<std::size_t>(k)] = StampPicture(k);
}

void ArmStamp(Editor& editor, int k) {
  editor.tools.stamp.index = k;
  editor.tools.stamp.armed = true;
}

void DrawStamp(Editor& editor, int x, int y, int index) {
  if (index < 0 || index >= StampCount) return;
  const Surface& source = editor.tools.stamp.sources[static_cast<std::size_t>(index)];
  const int size = editor.tools.stamp.size;
  if (source.empty() || size <= 0) return;
  Surface& canvas = editor.canvas.image();
  const Rect square = Rect{x, y, size, size}.intersected(canvas.bounds());
  if (square.empty()) return;
  const int w = std::min(size, source.width()), h = std::min(size, source.height());
  if (editor.preferences.balloonsKeepDrawing) {
    // Only the balloon's own pixels: the drawing around it stays.
    const std::vector<std::uint8_t>& shape = StampShape(index);
    const Rect painted = Rect{x, y, w, h}.intersected(canvas.bounds());
    for (int cy = painted.y; cy < painted.bottom(); ++cy) {
      const StoredPixel* from = source.row(cy - y);
      const std::uint8_t* inside = shape.data() + static_cast<std::size_t>(cy - y) * source.width();
      StoredPixel* to = canvas.row(cy);
      for (int cx = painted.x; cx < painted.right(); ++cx)
        if (inside[cx - x]) to[cx] = from[cx - x];
    }
    editor.canvas.markDirty(painted);
    return;
  }
  BitBlt(canvas, x, y, w, h, source, 0, 0, SRCCOPY);
  // The square is larger than a balloon: the rest of it is the picture's white.
  canvas.fillRect({x + w, y, size - w, size}, White);
  canvas.fillRect({x, y + h, w, size - h}, White);
  editor.canvas.markDirty(square);
}

namespace {
// A pointer far outside the canvas must not overflow the cell's corner.
int WholePixel(float v) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), INT_MIN / 4, INT_MAX / 4)); }
}  // namespace

void RecordStampCell(Editor& editor, float x, float y) {
  const int size = editor.tools.stamp.size;
  if (size <= 0) return;
  // Whole pixels first, then a quotient truncated towards zero.
  editor.tools.stamp.cellX = WholePixel(x) / size;
  editor.tools.stamp.cellY = WholePixel(y) / size;
}

void StampAtRecordedCell(Editor& editor) {
  const ToolState& t = editor.tools;
  if (editor.preferences.undoEachStamp) TakeUndoSnapshot(editor);
  DrawStamp(editor, t.stamp.size * t.stamp.cellX, t.stamp.size * t.stamp.cellY, t.stamp.index);
}

// --- stamps placed freely -----------------------------------------------------

namespace {

Rect SquareOf(const FloatingStamp& f) { return {f.left, f.top, f.width, f.height}; }

// Puts back what lay under the stamp's square.
void LiftFloatingStamp(Editor& editor) {
  FloatingStamp& f = editor.tools.stamp.floating;
  BitBlt(editor.canvas.image(), f.left, f.top, f.width, f.height, f.under, 0, 0, SRCCOPY);
  editor.canvas.markDirty(SquareOf(f));
}

// Keeps what lies under the square at its place, then stamps there.
void LayFloatingStamp(Editor& editor) {
  FloatingStamp& f = editor.tools.stamp.floating;
  f.under = Surface(f.width, f.height, White);
  BitBlt(f.under, 0, 0, f.width, f.height, editor.canvas.image(), f.left, f.top, SRCCOPY);
  DrawStamp(editor, f.left, f.top, f.index);
  f.laid = Surface(f.width, f.height, White);
  BitBlt(f.laid, 0, 0, f.width, f.height, editor.canvas.image(), f.left, f.top, SRCCOPY);
}

// Whether the square still shows the stamp as it was laid: a window's Done or
// a command may have drawn there since, and lifting would erase that.
bool StillAsLaid(Editor& editor) {
  const FloatingStamp& f = editor.tools.stamp.floating;
  Surface now(f.width, f.height, White);
  BitBlt(now, 0, 0, f.width, f.height, editor.canvas.image(), f.left, f.top, SRCCOPY);
  for (int y = 0; y < f.height; ++y)
    if (!std::equal(now.row(y), now.row(y) + f.width, f.laid.row(y))) return false;
  return true;
}

}  // namespace

void FreeStampPress(Editor& editor, int button, float x, float y) {
  ToolState& t = editor.tools;
  FloatingStamp& f = t.stamp.floating;
  const int px = WholePixel(x), py = WholePixel(y);
  if (f.active && !StillAsLaid(editor)) DropFloatingStamp(editor);
  if (f.active) {
    // On the balloon's picture, not the empty rest of its square.
    const Surface& shown = t.stamp.sources[static_cast<std::size_t>(f.index)];
    const int w = std::min(f.width, shown.width()), h = std::min(f.height, shown.height());
    const bool inside = px >= f.left && px < f.left + w && py >= f.top && py < f.top + h;
    if (button == 1 && inside) {
      f.dragging = true;
      f.grabX = px - f.left;
      f.grabY = py - f.top;
    } else {
      DropFloatingStamp(editor);  // a click elsewhere leaves it where it is
    }
    return;
  }
  if (button != 1 || t.stamp.size <= 0 || t.stamp.index < 0 || t.stamp.index >= StampCount) return;
  const Surface& source = t.stamp.sources[static_cast<std::size_t>(t.stamp.index)];
  if (source.empty()) return;
  if (editor.preferences.undoEachStamp) TakeUndoSnapshot(editor);
  // The balloon's middle lands under the pointer, and can be dragged from there.
  const int w = std::min(t.stamp.size, source.width()), h = std::min(t.stamp.size, source.height());
  f = FloatingStamp{true,  true,          px - w / 2, py - h / 2, t.stamp.size, t.stamp.size, w / 2,
                    h / 2, t.stamp.index, {},         {}};
  LayFloatingStamp(editor);
}

void FreeStampMove(Editor& editor, float x, float y) {
  FloatingStamp& f = editor.tools.stamp.floating;
  if (!f.active || !f.dragging) return;
  if (!StillAsLaid(editor)) {
    DropFloatingStamp(editor);
    return;
  }
  const int left = WholePixel(x) - f.grabX, top = WholePixel(y) - f.grabY;
  if (left == f.left && top == f.top) return;
  LiftFloatingStamp(editor);
  f.left = left;
  f.top = top;
  LayFloatingStamp(editor);
}

void FreeStampRelease(Editor& editor) { editor.tools.stamp.floating.dragging = false; }

void DropFloatingStamp(Editor& editor) { editor.tools.stamp.floating = FloatingStamp{}; }

}  // namespace ink
