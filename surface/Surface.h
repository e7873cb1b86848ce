#pragma once
// A rectangle of pixels. Copies share the pixel buffer until one of them is
// written (copy-on-write), so an undo snapshot costs nothing until the canvas
// changes and then exactly one copy.
#include <cstdint>
#include <functional>
#include <memory>

#include "surface/Colour.h"
#include "surface/Rect.h"

namespace ink {

class PixelBuffer;

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, ColourValue fill = White);
  // A surface whose pixels are left as the memory holds them, for code that
  // writes every one of them before anything reads it (a decoder).
  static Surface Unfilled(int width, int height);
  // A surface on width x height stored pixels that a decoder already holds
  // (rows one after another), so the picture is not copied; release runs
  // once no surface uses them any more.
  static Surface Adopt(int width, int height, StoredPixel* pixels, std::function<void()> release);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  // Read access never copies. Write access detaches a shared buffer first.
  const StoredPixel* data() const;
  StoredPixel* data();
  const StoredPixel* row(int y) const { return data() + static_cast<std::ptrdiff_t>(y) * width_; }
  StoredPixel* row(int y) { return data() + static_cast<std::ptrdiff_t>(y) * width_; }
  std::size_t byteCount() const { return static_cast<std::size_t>(width_) * height_ * sizeof(StoredPixel); }

  // NoColour outside.
  ColourValue pixel(int x, int y) const { return contains(x, y) ? FromStored(row(y)[x]) : NoColour; }
  // Ignored outside.
  void setPixel(int x, int y, ColourValue c) {
    if (contains(x, y)) row(y)[x] = ToStored(c);
  }

  void fill(ColourValue c);
  void fillRect(Rect r, ColourValue c);  // clipped
  // New size; the kept part stays at the top-left, new area is filled.
  void resize(int width, int height, ColourValue fill);

  // True when both share one buffer (no copy has been made yet).
  bool sharesPixelsWith(const Surface& other) const { return buffer_ && buffer_ == other.buffer_; }
  // True when some other surface shares this one's buffer: a write would copy it first.
  bool sharesPixels() const { return buffer_ && buffer_.use_count() > 1; }
  bool samePixels(const Surface& other) const;

 private:
  void detach();
  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<PixelBuffer> buffer_;
};

}  // namespace ink
