#include "tools/Stamps.h"

#include <algorithm>
#include <climits>

#include "core/Editor.h"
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
  DrawStamp(editor, t.stamp.size * t.stamp.cellX, t.stamp.size * t.stamp.cellY, t.stamp.index);
}

}  // namespace ink
