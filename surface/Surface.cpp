#include "surface/Surface.h"

#include "surface/HugePages.h"
#include "surface/PixelMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace ink {

namespace {

// Canvas-sized blocks are kept for reuse: the first touch of freshly mapped
// memory costs far more than copying a picture into it, and undo, redo and
// the filters keep asking for blocks of the canvas's size.
class BlockPool {
 public:
  void* take(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
      if (it->second == bytes) {
        void* p = it->first;
        blocks_.erase(it);
        return p;
      }
    return nullptr;
  }
  std::size_t keptBytes() {
    std::lock_guard lock(mutex_);
    std::size_t sum = 0;
    for (auto& block : blocks_) sum += block.second;
    return sum;
  }
  void give(void* p, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    if (blocks_.size() < kKept) {
      blocks_.emplace_back(p, bytes);
      return;
    }
    std::free(p);
  }

 private:
  static constexpr std::size_t kKept = 2;
  std::mutex mutex_;
  std::vector<std::pair<void*, std::size_t>> blocks_;
};

// Never destroyed, so buffers freed during program exit still find it.
BlockPool& Pool() {
  static BlockPool* pool = new BlockPool;
  return *pool;
}

std::atomic<std::size_t> liveBuffers{0};
std::atomic<std::size_t> liveBytes{0};

}  // namespace

// Owns one block of pixels. Large blocks are asked for in huge pages, which
// makes the first touch of a fresh canvas-sized buffer several times cheaper,
// and are recycled through the pool above.
class PixelBuffer {
 public:
  explicit PixelBuffer(std::size_t count) : count_(count) {
    std::size_t bytes = std::max<std::size_t>(count * sizeof(StoredPixel), 1);
    if (bytes >= HugePageBytes) {
      bytes_ = WholeHugePages(bytes);
      pixels_ = static_cast<StoredPixel*>(Pool().take(bytes_));
      if (!pixels_) pixels_ = static_cast<StoredPixel*>(AllocateHugePages(bytes_));
    } else {
      pixels_ = static_cast<StoredPixel*>(std::malloc(bytes));
    }
    if (!pixels_) throw std::bad_alloc();
    liveBuffers += 1;
    liveBytes += count_ * sizeof(StoredPixel);
  }
  // Pixels held elsewhere, given back through release.
  PixelBuffer(StoredPixel* pixels, std::size_t count, std::function<void()> release)
      : count_(count), pixels_(pixels), release_(std::move(release)) {
    liveBuffers += 1;
    liveBytes += count_ * sizeof(StoredPixel);
  }
  ~PixelBuffer() {
    liveBuffers -= 1;
    liveBytes -= count_ * sizeof(StoredPixel);
    if (release_)
      release_();
    else if (bytes_)
      Pool().give(pixels_, bytes_);
    else
      std::free(pixels_);
  }
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  StoredPixel* pixels() { return pixels_; }
  std::size_t count() const { return count_; }

 private:
  std::size_t count_;
  std::size_t bytes_ = 0;  // rounded size of a large (pooled) block, 0 otherwise
  StoredPixel* pixels_ = nullptr;
  std::function<void()> release_;  // for pixels held elsewhere
};

PixelMemory LivePixelMemory() { return {liveBuffers.load(), liveBytes.load(), Pool().keptBytes()}; }

Surface::Surface(int width, int height, ColourValue fillColour) : Surface(Unfilled(width, height)) { fill(fillColour); }

Surface Surface::Unfilled(int width, int height) {
  Surface out;
  if (width <= 0 || height <= 0) return out;
  out.width_ = width;
  out.height_ = height;
  out.buffer_ = std::make_shared<PixelBuffer>(static_cast<std::size_t>(width) * height);
  return out;
}

Surface Surface::Adopt(int width, int height, StoredPixel* pixels, std::function<void()> release) {
  Surface out;
  if (width <= 0 || height <= 0 || !pixels) return out;
  out.width_ = width;
  out.height_ = height;
  out.buffer_ = std::make_shared<PixelBuffer>(pixels, static_cast<std::size_t>(width) * height, std::move(release));
  return out;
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
