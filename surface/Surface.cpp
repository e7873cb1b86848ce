// SPDX-License-Identifier: GPL-3.0-or-later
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
  // Only an exact size matches, so callers must round sizes the same way each time. The block
  // leaves the pool and belongs to the caller, still holding whatever was last written to it;
  // nullptr means the caller must allocate.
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
  // Takes over the block. When two are already kept, the newcomer is freed and the older ones
  // stay, so every block given here must be one that std::free accepts.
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

// Raised in constructors and lowered in destructors, which may run on different threads, hence
// atomics.
std::atomic<std::size_t> liveBuffers{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> liveTiles{0};

// One tile of a snapshot; its pixels are left as the memory holds them until copied in.
struct Tile {
  Tile() { liveTiles += 1; }
  ~Tile() { liveTiles -= 1; }
  // A copy would run no counting constructor, yet its destructor would still lower liveTiles.
  Tile(const Tile&) = delete;
  Tile& operator=(const Tile&) = delete;
  StoredPixel px[TileSide * TileSide];
};

}  // namespace

// Owns one block of pixels. Large blocks are asked for in huge pages, which
// makes the first touch of a fresh canvas-sized buffer several times cheaper,
// and are recycled through the pool above.
class PixelBuffer {
 public:
  explicit PixelBuffer(std::size_t count) : count_(count) {
    // At least one byte is requested, so that a count of 0 cannot yield a null pointer that the
    // check below would take for a failed allocation.
    std::size_t bytes = std::max<std::size_t>(count * sizeof(StoredPixel), 1);
    if (bytes >= HugePageBytes) {
      bytes_ = WholeHugePages(bytes);
      pixels_ = static_cast<StoredPixel*>(Pool().take(bytes_));
      if (!pixels_) pixels_ = static_cast<StoredPixel*>(AllocateHugePages(bytes_));
    } else {
      pixels_ = static_cast<StoredPixel*>(std::malloc(bytes));
    }
    if (!pixels_) throw std::bad_alloc();
    // Counted only after the null check: when a constructor throws, its destructor does not run,
    // so nothing would take the count back.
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
    // The order decides who gets the memory back: release_ for adopted pixels, the pool for large
    // blocks (bytes_ is not 0), free for the rest. An adopted buffer with an empty release also
    // ends in free, so its pixels must then come from malloc.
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

// Blocks waiting in the pool are reported apart from the live bytes, as no PixelBuffer owns them.
// The counters are read one after another, so while other threads allocate, the figures may not
// belong to one instant.
PixelMemory LivePixelMemory() {
  return {liveBuffers.load(), liveTiles.load(), liveBytes.load() + liveTiles.load() * sizeof(Tile), Pool().keptBytes()};
}

// --- tiles ------------------------------------------------------------------------

namespace {

// Serves heights as well. The last tile may be cut short: a width of 2 * TileSide + 5 gives 5 for
// column 2.
int TileWidth(int width, int column) { return std::min(TileSide, width - column * TileSide); }

// Copies one tile of a row buffer (width pixels a row) into tile, or back.
void CopyIntoTile(Tile& tile, const StoredPixel* rows, int width, int height, int column, int tileRow) {
  const int w = TileWidth(width, column), h = TileWidth(height, tileRow);
  // The cast comes first so that the product is computed in pointer width rather than int. Rows
  // inside a tile stay TileSide apart even in a narrow edge tile, whose remaining pixels are never
  // set.
  const StoredPixel* from = rows + static_cast<std::ptrdiff_t>(tileRow) * TileSide * width + column * TileSide;
  for (int r = 0; r < h; ++r)
    std::memcpy(tile.px + r * TileSide, from + static_cast<std::ptrdiff_t>(r) * width, w * sizeof(StoredPixel));
}
void CopyOutOfTile(const Tile& tile, StoredPixel* rows, int width, int height, int column, int tileRow) {
  const int w = TileWidth(width, column), h = TileWidth(height, tileRow);
  StoredPixel* to = rows + static_cast<std::ptrdiff_t>(tileRow) * TileSide * width + column * TileSide;
  for (int r = 0; r < h; ++r)
    std::memcpy(to + static_cast<std::ptrdiff_t>(r) * width, tile.px + r * TileSide, w * sizeof(StoredPixel));
}
// Compares only the w x h pixels inside the picture; the rest of an edge tile is uninitialised,
// and including it would report differences that are not there.
bool TileMatchesRows(const Tile& tile, const StoredPixel* rows, int width, int height, int column, int tileRow) {
  const int w = TileWidth(width, column), h = TileWidth(height, tileRow);
  const StoredPixel* at = rows + static_cast<std::ptrdiff_t>(tileRow) * TileSide * width + column * TileSide;
  for (int r = 0; r < h; ++r)
    if (std::memcmp(at + static_cast<std::ptrdiff_t>(r) * width, tile.px + r * TileSide, w * sizeof(StoredPixel)) != 0)
      return false;
  return true;
}
bool SameTilePixels(const Tile& a, const Tile& b, int width, int height, int column, int tileRow) {
  const int w = TileWidth(width, column), h = TileWidth(height, tileRow);
  for (int r = 0; r < h; ++r)
    if (std::memcmp(a.px + r * TileSide, b.px + r * TileSide, w * sizeof(StoredPixel)) != 0) return false;
  return true;
}

}  // namespace

// The immutable tiles of one snapshot, row of tiles by row of tiles.
class TileSet {
 public:
  // Sizes are rounded up so that a partial last column or row gets its tiles. The pointers start
  // out null, and whoever builds the set must fill every one before at() or copyOut() dereferences
  // them.
  TileSet(int w, int h)
      : width(w), height(h), columns((w + TileSide - 1) / TileSide), rows((h + TileSide - 1) / TileSide) {
    tiles.resize(static_cast<std::size_t>(columns) * rows);
  }
  // Equal sizes mean equal grids, so index i names the same tile position in both sets.
  bool sameShape(const TileSet& other) const { return width == other.width && height == other.height; }
  const Tile& at(int column, int tileRow) const { return *tiles[static_cast<std::size_t>(tileRow) * columns + column]; }
  // Every tile's pixels into rows of width pixels.
  void copyOut(StoredPixel* to) const {
    for (int tr = 0; tr < rows; ++tr)
      for (int c = 0; c < columns; ++c) CopyOutOfTile(at(c, tr), to, width, height, c, tr);
  }

  // The pixels in rows, laid out once when first asked for (reads of a snapshot as a whole).
  const StoredPixel* flat() const {
    // Several surfaces may share this set, so call_once keeps two threads from both laying it out.
    // If the allocation throws, the flag stays unset and the next call tries again. The rows then
    // live as long as the set does.
    std::call_once(flatOnce_, [this] {
      flat_ = std::make_shared<PixelBuffer>(static_cast<std::size_t>(width) * height);
      copyOut(flat_->pixels());
    });
    return flat_->pixels();
  }

  const int width, height, columns, rows;
  std::vector<std::shared_ptr<const Tile>> tiles;
  std::size_t ownBytes = 0;  // tiles made for this snapshot

 private:
  mutable std::once_flag flatOnce_;
  mutable std::shared_ptr<PixelBuffer> flat_;
};

// --- surface ------------------------------------------------------------------------

Surface::Surface() = default;
Surface::~Surface() = default;
// The snapshot history stays behind: the copy has no last snapshot, so its own first snapshot
// copies every tile.
Surface::Surface(const Surface& other)
    : width_(other.width_), height_(other.height_), buffer_(other.buffer_), tiles_(other.tiles_) {}
// The history moves along with the buffer, because the stale flags describe exactly those pixels.
Surface::Surface(Surface&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      buffer_(std::move(other.buffer_)),
      tiles_(std::move(other.tiles_)),
      takesSnapshots_(other.takesSnapshots_),
      lastSnapshot_(std::move(other.lastSnapshot_)),
      staleRows_(std::move(other.staleRows_)) {
  other.width_ = other.height_ = 0;
}

// The copy shares the pixels, so assigning through it costs no pixel copy.
Surface& Surface::operator=(const Surface& other) {
  if (this != &other) *this = Surface(other);
  return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  // A surface that has been snapshotted keeps a buffer of its own when given a snapshot, and
  // copies in the tiles it lacks instead of becoming tile-backed. The source is left unchanged in
  // this case, even though it was passed as an rvalue.
  if (takesSnapshots_ && other.tiles_) {
    takeTilesFrom(other);
    return *this;
  }
  width_ = other.width_;
  height_ = other.height_;
  buffer_ = std::move(other.buffer_);
  tiles_ = std::move(other.tiles_);
  other.width_ = other.height_ = 0;
  // The last snapshot described the pixels just replaced; keeping it would let later snapshots
  // reuse tiles of the old picture.
  forgetSnapshot();
  return *this;
}

// Both go together: code that finds a lastSnapshot_ of the right size indexes staleRows_ by its
// tile rows.
void Surface::forgetSnapshot() {
  lastSnapshot_.reset();
  staleRows_.clear();
}

// Copies in only the tiles that differ from this surface's last snapshot.
void Surface::takeTilesFrom(const Surface& snapshot) {
  const TileSet& set = *snapshot.tiles_;
  // The buffer is written in place only when no other surface shares it and the size fits;
  // otherwise a fresh one is made. That one starts unfilled, so known is then false and every tile
  // is copied.
  const bool keep = buffer_ && !tiles_ && buffer_.use_count() == 1 && width_ == set.width && height_ == set.height;
  const bool known = keep && lastSnapshot_ && lastSnapshot_->sameShape(set);
  if (!keep) {
    buffer_ = std::make_shared<PixelBuffer>(static_cast<std::size_t>(set.width) * set.height);
    tiles_.reset();
    width_ = set.width;
    height_ = set.height;
  }
  for (int tr = 0; tr < set.rows; ++tr)
    for (int c = 0; c < set.columns; ++c) {
      const std::size_t i = static_cast<std::size_t>(tr) * set.columns + c;
      // The same tile object proves equality only if its row was not written since. One stale row
      // therefore brings back all of its tiles, while clean rows copy only tiles that differ.
      if (known && !staleRows_[tr] && lastSnapshot_->tiles[i] == set.tiles[i]) continue;
      CopyOutOfTile(*set.tiles[i], buffer_->pixels(), width_, height_, c, tr);
    }
  // The buffer now equals this snapshot, so it becomes the base for the next comparison, with no
  // row stale.
  lastSnapshot_ = snapshot.tiles_;
  staleRows_.assign(set.rows, 0);
}

Surface Surface::snapshot() {
  // A tile-backed surface already is a snapshot, so its tiles are simply shared.
  if (tiles_ || empty()) return *this;
  takesSnapshots_ = true;
  const bool whole = !lastSnapshot_ || lastSnapshot_->width != width_ || lastSnapshot_->height != height_;
  bool changed = whole;
  // With no stale row the previous TileSet is handed out again, so two snapshots with no write
  // between them share one set and compare equal by pointer.
  for (unsigned char stale : staleRows_) changed = changed || stale;
  if (changed) {
    auto set = std::make_shared<TileSet>(width_, height_);
    const StoredPixel* rows = bufferPixels();
    for (int tr = 0; tr < set->rows; ++tr)
      for (int c = 0; c < set->columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(tr) * set->columns + c;
        if (!whole) {
          const std::shared_ptr<const Tile>& before = lastSnapshot_->tiles[i];
          // A flag covers a whole row of tiles and is set on request for write access, not on a
          // real change. Comparing the pixels finds the tiles that stayed the same, and sharing
          // those keeps a snapshot's own memory down to what changed.
          if (!staleRows_[tr] || TileMatchesRows(*before, rows, width_, height_, c, tr)) {
            set->tiles[i] = before;
            continue;
          }
        }
        auto tile = std::shared_ptr<Tile>(new Tile);
        CopyIntoTile(*tile, rows, width_, height_, c, tr);
        set->tiles[i] = std::move(tile);
        set->ownBytes += sizeof(Tile);
      }
    lastSnapshot_ = std::move(set);
  }
  // This also sizes the flags the first time; rowsData marks nothing while they are empty. A write
  // pointer obtained before this point must not be used afterwards, as its writes would go
  // unmarked and the next snapshot would miss them.
  staleRows_.assign(lastSnapshot_->rows, 0);
  Surface out;
  out.width_ = width_;
  out.height_ = height_;
  out.tiles_ = lastSnapshot_;
  return out;
}

std::size_t Surface::snapshotOwnBytes() const { return tiles_ ? tiles_->ownBytes : 0; }

// Copies straight from the tiles rather than through flat(), so no second full-size picture stays
// cached in the set.
Surface Surface::flattened() const {
  if (!tiles_) return *this;
  Surface out = Unfilled(width_, height_);
  tiles_->copyOut(out.bufferPixels());
  return out;
}

// Errs towards false: a row handed out for writing counts as written even if its pixels did not
// change.
bool Surface::nothingWrittenSinceSnapshot() const {
  if (!lastSnapshot_ || lastSnapshot_->width != width_ || lastSnapshot_->height != height_) return false;
  for (unsigned char stale : staleRows_)
    if (stale) return false;
  return true;
}

// True is certain, but false only means that sharing could not be shown; the pixels may still be
// equal. The mixed cases hold when the flat surface has stayed untouched since that very snapshot.
bool Surface::sharesPixelsWith(const Surface& other) const {
  if (buffer_ && buffer_ == other.buffer_) return true;
  if (tiles_ && tiles_ == other.tiles_) return true;
  if (tiles_ && !other.tiles_) return other.lastSnapshot_ == tiles_ && other.nothingWrittenSinceSnapshot();
  if (other.tiles_ && !tiles_) return lastSnapshot_ == other.tiles_ && nothingWrittenSinceSnapshot();
  return false;
}

ColourValue Surface::tilePixel(int x, int y) const {
  // The high bits choose the tile and the low bits the pixel in it: x = TileSide + 3 gives column
  // 1, offset 3. The point must lie inside the picture, as nothing here checks it.
  const Tile& tile = tiles_->at(x >> TileShift, y >> TileShift);
  return FromStored(tile.px[(y & (TileSide - 1)) * TileSide + (x & (TileSide - 1))]);
}

StoredPixel* Surface::bufferPixels() const { return buffer_->pixels(); }

Surface::Surface(int width, int height, ColourValue fillColour) : Surface(Unfilled(width, height)) { fill(fillColour); }

// The pixels are whatever the memory held, possibly an earlier picture from the pool, so the
// caller must write all of them. A size of zero or less gives an empty surface without a buffer.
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
  // On this early return release is not called, so the pixels remain the caller's. Otherwise it
  // runs once, when the last surface sharing the buffer lets go.
  if (width <= 0 || height <= 0 || !pixels) return out;
  out.width_ = width;
  out.height_ = height;
  out.buffer_ = std::make_shared<PixelBuffer>(pixels, static_cast<std::size_t>(width) * height, std::move(release));
  return out;
}

const StoredPixel* Surface::data() const {
  // The first such read of a snapshot lays out the whole picture, and that memory stays with the
  // tile set.
  if (tiles_) return tiles_->flat();
  return buffer_ ? buffer_->pixels() : nullptr;
}

StoredPixel* Surface::data() {
  // The caller may write anywhere, so every row must count as stale; the next snapshot then
  // compares every tile. Use rowsData when the rows are known.
  std::fill(staleRows_.begin(), staleRows_.end(), 1);
  return writable();
}

// Takes the rows in either order and returns the same pointer as data(), not one to row first.
// Writing outside the announced rows would leave their flags clear, and the next snapshot would
// reuse outdated tiles.
StoredPixel* Surface::rowsData(int first, int last) {
  if (!staleRows_.empty() && height_ > 0) {
    first = std::clamp(first, 0, height_ - 1);
    last = std::clamp(last, 0, height_ - 1);
    for (int tr = std::min(first, last) >> TileShift; tr <= std::max(first, last) >> TileShift; ++tr)
      staleRows_[static_cast<std::size_t>(tr)] = 1;
  }
  return writable();
}

// Gives this surface pixels that no other shares, with the same contents, so its stale flags
// remain true. The surface must not be empty: the flat branch reads buffer_ unchecked.
void Surface::detach() {
  if (tiles_) {
    Surface flat = flattened();
    buffer_ = std::move(flat.buffer_);
    tiles_.reset();
    return;
  }
  auto copy = std::make_shared<PixelBuffer>(buffer_->count());
  std::memcpy(copy->pixels(), buffer_->pixels(), buffer_->count() * sizeof(StoredPixel));
  buffer_ = std::move(copy);
}

void Surface::fill(ColourValue c) {
  if (empty()) return;
  // Every pixel is about to be overwritten, so shared pixels are dropped for a fresh buffer
  // instead of being copied first; the other sharers keep theirs.
  if (tiles_ || buffer_.use_count() > 1) {
    tiles_.reset();
    buffer_ = std::make_shared<PixelBuffer>(static_cast<std::size_t>(width_) * height_);
  }
  std::fill(staleRows_.begin(), staleRows_.end(), 1);
  std::fill_n(buffer_->pixels(), buffer_->count(), ToStored(c));
}

void Surface::fillRect(Rect r, ColourValue c) {
  // Clipping first keeps the row writes inside the surface: x -2, w 5 becomes x 0, w 3.
  r = r.intersected(bounds());
  if (r.empty()) return;
  StoredPixel v = ToStored(c);
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(row(y) + r.x, r.w, v);
}

void Surface::resize(int width, int height, ColourValue fillColour) {
  if (width == width_ && height == height_) return;
  Surface grown(width, height, fillColour);
  // The top-left overlap survives: from 4 x 4 to 6 x 3, four pixels of three rows are copied and
  // columns 4 and 5 keep the fill colour.
  int w = std::min(width, width_), h = std::min(height, height_);
  for (int y = 0; y < h; ++y) std::memcpy(grown.row(y), row(y), static_cast<std::size_t>(w) * sizeof(StoredPixel));
  *this = std::move(grown);
}

// Cheap answers come first: size, shared storage, then tile pointers, with pixels compared only
// where these settle nothing.
bool Surface::samePixels(const Surface& other) const {
  if (width_ != other.width_ || height_ != other.height_) return false;
  if (empty() || sharesPixelsWith(other)) return true;
  if (tiles_ && other.tiles_) {
    const TileSet &a = *tiles_, &b = *other.tiles_;
    for (int tr = 0; tr < a.rows; ++tr)
      for (int c = 0; c < a.columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(tr) * a.columns + c;
        // Snapshots of one surface share their unchanged tiles, so most pairs are settled by the
        // pointer alone.
        if (a.tiles[i] != b.tiles[i] && !SameTilePixels(*a.tiles[i], *b.tiles[i], width_, height_, c, tr)) return false;
      }
    return true;
  }
  // Comparing tile by tile against the flat rows avoids laying out the snapshot through data().
  if (tiles_ || other.tiles_) {
    const Surface& snap = tiles_ ? *this : other;
    const Surface& flat = tiles_ ? other : *this;
    const TileSet& set = *snap.tiles_;
    const bool known = flat.lastSnapshot_ && flat.lastSnapshot_->sameShape(set);
    for (int tr = 0; tr < set.rows; ++tr)
      for (int c = 0; c < set.columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(tr) * set.columns + c;
        // An unmarked row still holds the last snapshot's pixels, so the same tile object there
        // needs no comparison.
        if (known && !flat.staleRows_[tr] && flat.lastSnapshot_->tiles[i] == set.tiles[i]) continue;
        if (!TileMatchesRows(*set.tiles[i], flat.bufferPixels(), width_, height_, c, tr)) return false;
      }
    return true;
  }
  return std::memcmp(data(), other.data(), byteCount()) == 0;
}

}  // namespace ink
