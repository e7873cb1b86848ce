// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle of pixels. Copies share the pixel buffer until one of them is
// written (copy-on-write).
//
// A snapshot (snapshot()) holds its pixels in shared tiles of 64 x 64 instead:
// the surface it was taken of keeps its own buffer and notes which rows of
// tiles are written, so the next snapshot copies only the tiles that changed
// and shares the rest with the one before. Assigning a snapshot back to a
// surface that takes snapshots copies only the tiles that differ. An undo
// step thus costs the tiles it wrote, and no write ever copies the canvas.
#include <cstdint>
#include <memory>
#include <vector>

#include "surface/Colour.h"
#include "surface/Rect.h"

namespace ink {

class PixelBuffer;
class TileSet;

inline constexpr int TileShift = 6;
inline constexpr int TileSide = 1 << TileShift;  // 64 pixels

class Surface {
 public:
  Surface();
  Surface(int width, int height, ColourValue fill = White);
  ~Surface();
  Surface(const Surface& other);
  Surface(Surface&& other) noexcept;
  // A surface that takes snapshots keeps doing so; assigning a snapshot to it
  // copies only the tiles that differ from its own last snapshot.
  Surface& operator=(const Surface& other);
  Surface& operator=(Surface&& other) noexcept;
  // A surface whose pixels are left as the memory holds them, for code that
  // writes every one of them before anything reads it (a decoder).
  static Surface Unfilled(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  // Read access never copies, except that a snapshot read whole is laid out
  // once in a buffer of its own. Write access detaches a shared buffer first.
  const StoredPixel* data() const;
  StoredPixel* data();  // for writing anywhere
  // For writing rows first..last only (a snapshot taken later compares just those).
  StoredPixel* rowsData(int first, int last);
  const StoredPixel* row(int y) const { return data() + static_cast<std::ptrdiff_t>(y) * width_; }
  StoredPixel* row(int y) {
    if (!staleRows_.empty()) staleRows_[static_cast<std::size_t>(y) >> TileShift] = 1;
    return writable() + static_cast<std::ptrdiff_t>(y) * width_;
  }
  std::size_t byteCount() const { return static_cast<std::size_t>(width_) * height_ * sizeof(StoredPixel); }

  // NoColour outside.
  ColourValue pixel(int x, int y) const {
    if (!contains(x, y)) return NoColour;
    return tiles_ ? tilePixel(x, y) : FromStored(row(y)[x]);
  }
  // Ignored outside.
  void setPixel(int x, int y, ColourValue c) {
    if (contains(x, y)) row(y)[x] = ToStored(c);
  }

  void fill(ColourValue c);
  void fillRect(Rect r, ColourValue c);  // clipped
  // New size; the kept part stays at the top-left, new area is filled.
  void resize(int width, int height, ColourValue fill);

  // The pixels as they are now, in tiles shared with the last snapshot
  // wherever they did not change since. From then on this surface notes what
  // is written to it.
  Surface snapshot();
  bool isSnapshot() const { return tiles_ != nullptr; }
  // True once snapshot() was asked for (the canvas of a program that keeps a history).
  bool takesSnapshots() const { return takesSnapshots_; }
  // The bytes of the tiles this snapshot made and did not share with the one before it.
  std::size_t snapshotOwnBytes() const;
  // A copy in one buffer of its own, made on the calling thread (nothing kept).
  Surface flattened() const;

  // True when both hold one set of pixels (no copy has been made yet): one
  // buffer, one snapshot, or a surface and its last snapshot with nothing written since.
  bool sharesPixelsWith(const Surface& other) const;
  // True when some other surface shares this one's buffer: a write would copy it first.
  bool sharesPixels() const { return buffer_ && buffer_.use_count() > 1; }
  bool samePixels(const Surface& other) const;

 private:
  void detach();
  StoredPixel* writable() {
    if (tiles_ || (buffer_ && buffer_.use_count() > 1)) detach();
    return buffer_ ? bufferPixels() : nullptr;
  }
  StoredPixel* bufferPixels() const;
  ColourValue tilePixel(int x, int y) const;
  bool nothingWrittenSinceSnapshot() const;
  void forgetSnapshot();
  void takeTilesFrom(const Surface& snapshot);

  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<PixelBuffer> buffer_;   // the pixels in rows, unless this is a snapshot
  std::shared_ptr<const TileSet> tiles_;  // a snapshot's pixels
  // Of a surface that takes snapshots (never copied): its last snapshot, and
  // which rows of tiles were written since (empty while it takes none).
  bool takesSnapshots_ = false;
  std::shared_ptr<const TileSet> lastSnapshot_;
  std::vector<unsigned char> staleRows_;
};

}  // namespace ink
