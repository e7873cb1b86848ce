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
  for (int k = 0; k < StampCount; ++k) editor.tools.stampSources[static_cast<std::size_t>(k)] = StampPicture(k);
}

void ArmStamp(Editor& editor, int k) {
  editor.tools.StampIndex = k;
  editor.tools.stampArmed = true;
}

void DrawStamp(Editor& editor, int x, int y, int index) {
  if (index < 0 || index >= StampCount) return;
  const Surface& source = editor.tools.stampSources[static_cast<std::size_t>(index)];
  const int size = editor.tools.StampSize;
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
  const int size = editor.tools.StampSize;
  if (size <= 0) return;
  // Whole pixels first, then a quotient truncated towards zero.
  editor.tools.StampCellX = WholePixel(x) / size;
  editor.tools.StampCellY = WholePixel(y) / size;
}

void StampAtRecordedCell(Editor& editor) {
  const ToolState& t = editor.tools;
  if (editor.preferences.undoEachStamp) TakeUndoSnapshot(editor);
  DrawStamp(editor, t.StampSize * t.StampCellX, t.StampSize * t.StampCellY, t.StampIndex);
}

// --- stamps placed freely -----------------------------------------------------

namespace {

Rect SquareOf(const FloatingStamp& f) { return {f.left, f.top, f.width, f.height}; }

// Puts back what lay under the stamp's square.
void LiftFloatingStamp(Editor& editor) {
  FloatingStamp& f = editor.tools.floatingStamp;
  BitBlt(editor.canvas.image(), f.left, f.top, f.width, f.height, f.under, 0, 0, SRCCOPY);
  editor.canvas.markDirty(SquareOf(f));
}

// Keeps what lies under the square at its place, then stamps there.
void LayFloatingStamp(Editor& editor) {
  FloatingStamp& f = editor.tools.floatingStamp;
  f.under = Surface(f.width, f.height, White);
  BitBlt(f.under, 0, 0, f.width, f.height, editor.canvas.image(), f.left, f.top, SRCCOPY);
  DrawStamp(editor, f.left, f.top, f.index);
}

}  // namespace

void FreeStampPress(Editor& editor, int button, float x, float y) {
  ToolState& t = editor.tools;
  FloatingStamp& f = t.floatingStamp;
  const int px = WholePixel(x), py = WholePixel(y);
  if (f.active) {
    const bool inside = px >= f.left && px < f.left + f.width && py >= f.top && py < f.top + f.height;
    if (button == 1 && inside) {
      f.dragging = true;
      f.grabX = px - f.left;
      f.grabY = py - f.top;
    } else {
      DropFloatingStamp(editor);  // a click elsewhere leaves it where it is
    }
    return;
  }
  if (button != 1 || t.StampSize <= 0 || t.StampIndex < 0 || t.StampIndex >= StampCount) return;
  const Surface& source = t.stampSources[static_cast<std::size_t>(t.StampIndex)];
  if (source.empty()) return;
  if (editor.preferences.undoEachStamp) TakeUndoSnapshot(editor);
  // The balloon's middle lands under the pointer, and can be dragged from there.
  const int w = std::min(t.StampSize, source.width()), h = std::min(t.StampSize, source.height());
  f = FloatingStamp{true, true, px - w / 2, py - h / 2, t.StampSize, t.StampSize, w / 2, h / 2, t.StampIndex, {}};
  LayFloatingStamp(editor);
}

void FreeStampMove(Editor& editor, float x, float y) {
  FloatingStamp& f = editor.tools.floatingStamp;
  if (!f.active || !f.dragging) return;
  const int left = WholePixel(x) - f.grabX, top = WholePixel(y) - f.grabY;
  if (left == f.left && top == f.top) return;
  LiftFloatingStamp(editor);
  f.left = left;
  f.top = top;
  LayFloatingStamp(editor);
}

void FreeStampRelease(Editor& editor) { editor.tools.floatingStamp.dragging = false; }

void DropFloatingStamp(Editor& editor) { editor.tools.floatingStamp = FloatingStamp{}; }

}  // namespace ink
