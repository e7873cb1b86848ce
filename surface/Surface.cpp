#include "surface/Surface.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ink {

// Owns one block of pixels. Large blocks are asked for in huge pages, which
// makes the first touch of a fresh canvas-sized buffer several times cheaper.
class PixelBuffer {
 public:
  explicit PixelBuffer(std::size_t count) : count_(count) {
    constexpr std::size_t alignment = 2 * 1024 * 1024;
    std::size_t bytes = std::max<std::size_t>(count * sizeof(StoredPixel), 1);
    if (bytes >= alignment) {
      std::size_t rounded = (bytes + alignment - 1) / alignment * alignment;
      pixels_ = static_cast<StoredPixel*>(std::aligned_alloc(alignment, rounded));
      if (pixels_) madvise(pixels_, rounded, MADV_HUGEPAGE);
    } else {
      pixels_ = static_cast<StoredPixel*>(std::malloc(bytes));
    }
    if (!pixels_) throw std::bad_alloc();
  }
  ~PixelBuffer() { std::free(pixels_); }
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  StoredPixel* pixels() { return pixels_; }
  std::size_t count() const { return count_; }

 private:
  std::size_t count_;
  StoredPixel* pixels_ = nullptr;
};

Surface::Surface(int width, int height, ColourValue fillColour) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  buffer_ = std::make_shared<PixelBuffer>(static_cast<std::size_t>(width) * height);
  fill(fillColour);
}

const StoredPixel* Surface::data() const { return buffer_ ? buffer_->pixels() : nullptr; }

StoredPixel* Surface::data() {
  if (buffer_ && buffer_.use_count() > 1) detach();
  return buffer_ ? buffer_->pixels() : nullptr;
}

void Surface::detach() {
  auto copy = std::make_shared<PixelBuffer>(buffer_->count());
  std::memcpy(copy->pixels(), buffer_->pixels(), buffer_->count() * sizeof(StoredPixel));
  buffer_ = std::move(copy);
}

void Surface::fill(ColourValue c) {
  if (empty()) return;
  if (buffer_.use_count() > 1) buffer_ = std::make_shared<PixelBuffer>(buffer_->count());
  std::fill_n(buffer_->pixels(), buffer_->count(), ToStored(c));
}

void Surface::fillRect(Rect r, ColourValue c) {
  r = r.intersected(bounds());
  if (r.empty()) return;
  StoredPixel v = ToStored(c);
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(row(y) + r.x, r.w, v);
}

void Surface::resize(int width, int height, ColourValue fillColour) {
  if (width == width_ && height == height_) return;
  Surface grown(width, height, fillColour);
  int w = std::min(width, width_), h = std::min(height, height_);
  for (int y = 0; y < h; ++y) std::memcpy(grown.row(y), row(y), static_cast<std::size_t>(w) * sizeof(StoredPixel));
  *this = std::move(grown);
}

bool Surface::samePixels(const Surface& other) const {
  if (width_ != other.width_ || height_ != other.height_) return false;
  if (empty() || sharesPixelsWith(other)) return true;
  return std::memcmp(data(), other.data(), byteCount()) == 0;
}

}  // namespace ink
