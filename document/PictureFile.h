// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading pictures from files and writing them as 24-bit BMP files (the
// JPEG and PNG encoders, document/PictureEncoders.h, write through the same
// file replacement).
//
// Reading refuses what would cost more memory than a picture may take: the
// size in the file's header is checked before any pixel is decoded, and the
// decoder works under an allocation limit, so a hostile file cannot exhaust
// the memory. Files are read through the system, never mapped, so a file
// that changes while it is read is refused rather than ending the program.
// Writing goes to a temporary file beside the target, which then replaces
// the target in one step: a failed save leaves an existing file untouched.
// A device is written in place (it cannot be replaced); other special files are refused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "document/PictureRows.h"
#include "surface/Surface.h"

namespace ink {

// The largest picture read: 16384 x 16384 pixels in all (1 GiB of pixels).
inline constexpr long long MaxPicturePixels = 16384LL * 16384LL;

struct LoadedPicture {
  Surface picture;
  std::string error;  // empty on success: why the file could not be read
  // The size the file declares when a side is over PictureLimit::side;
  // nothing was decoded then, and error says the picture is too large.
  int oversizeWidth = 0, oversizeHeight = 0;
  bool ok() const { return error.empty(); }
  bool oversize() const { return oversizeWidth > 0; }
};

// The refusal of a picture of the size a file declares, before decoding it;
// nothing when it may be read.
inline std::optional<LoadedPicture> RefuseDeclaredSize(std::int64_t width, std::int64_t height,
                                                       const PictureLimit& limit) {
  const std::string why =
      "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)";
  if (width <= 0 || height <= 0) return std::nullopt;  // the format's own checks refuse it
  if (width > MaxPicturePixels || height > MaxPicturePixels || width * height > MaxPicturePixels)
    return LoadedPicture{{}, why};
  if (limit.side > 0 && (width > limit.side || height > limit.side))
    return LoadedPicture{{}, why, static_cast<int>(width), static_cast<int>(height)};
  return std::nullopt;
}

// Any picture format the platform reads (BMP, JPEG, PNG, ...), recognised by its
// content; transparent parts are laid over white.
LoadedPicture LoadPicture(const std::string& path, const PictureLimit& limit = {});

// A picture file opened once, to be read a band of rows at a time where
// its kind allows (see document/PictureRows.h), else whole: the file read
// is the file opened, whatever happens to the path meanwhile.
class PictureReader {
 public:
  explicit PictureReader(const std::string& path, const PictureLimit& limit = {});
  ~PictureReader();
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;

  // The rows a band at a time, as OpenPictureRows gives them; nothing for a
  // picture read whole, or refused, which load() then reads or explains.
  std::unique_ptr<PictureRows> bandRows();
  // The whole picture, as LoadPicture reads it; once, and not after bandRows gave rows.
  LoadedPicture load();

  struct Opened;

 private:
  std::unique_ptr<Opened> opened_;
  PictureLimit limit_;
};

// ToDisk waits until the file is on the disk before it replaces the target;
// Cached leaves that to the system, as batch image tools do.
enum class SaveSync { ToDisk, Cached };

// Writes the picture as an uncompressed 24-bit BMP. Returns "" on success,
// otherwise why it failed (the target is then unchanged).
std::string SaveBitmap24(const Surface& picture, const std::string& path, SaveSync sync = SaveSync::ToDisk);

// The bytes of a picture file in another format, written as SaveBitmap24
// writes its own: into a temporary file beside the target that replaces it
// when finished (a device in place), so a failed save leaves it untouched.
class PictureFileBytes {
 public:
  explicit PictureFileBytes(const std::string& path);
  ~PictureFileBytes();
  PictureFileBytes(const PictureFileBytes&) = delete;
  PictureFileBytes& operator=(const PictureFileBytes&) = delete;

  // "" while the file can be written, otherwise why not.
  const std::string& error() const { return error_; }
  bool write(const void* data, std::size_t count);
  // Puts the file in the target's place; "" on success.
  std::string finish(SaveSync sync);

 private:
  class Target;
  std::unique_ptr<Target> target_;
  std::string error_;
};

// Writes a 24-bit BMP file as SaveBitmap24 does, a batch of rows at a time:
// in the file's order (the bottom row first), or each batch at its place.
class Bitmap24Writer {
 public:
  Bitmap24Writer(const std::string& path, int width, int height);
  ~Bitmap24Writer();
  Bitmap24Writer(const Bitmap24Writer&) = delete;
  Bitmap24Writer& operator=(const Bitmap24Writer&) = delete;

  // "" while the file can be written, otherwise why not.
  const std::string& error() const;
  // The bytes of one row in the file, padding included.
  std::size_t rowBytes() const { return rowBytes_; }
  // Picture row y into its rowBytes() bytes at out.
  void packRow(const StoredPixel* row, unsigned char* out) const;
  // `count` packed rows, next in the file's order.
  bool writeRows(const unsigned char* rows, int count);
  // `count` packed rows at their place: the file's rows firstFileRow onwards.
  // Only for a file (not a device); safe from several threads at once.
  bool writeRowsAt(int firstFileRow, const unsigned char* rows, int count);
  // Picture rows firstRow .. firstRow + count - 1 (0 at the top), row i at
  // rows + i * stride, packed into `packed` (count * rowBytes() bytes) and
  // written at their place, as writeRowsAt.
  bool writePictureRowsAt(int firstRow, int count, const StoredPixel* rows, std::ptrdiff_t stride,
                          unsigned char* packed);
  // Columns left..left + columns - 1 of those rows, row i at rows + i *
  // stride, packed into `packed` (a row's bytes at most) and written at
  // their place, row by row; safe from several threads at once.
  bool writePicturePartAt(int firstRow, int count, int left, int columns, const StoredPixel* rows,
                          std::ptrdiff_t stride, unsigned char* packed);
  // Puts the file in the target's place once every row is written; "" on success.
  std::string finish(SaveSync sync);

 private:
  class Target;
  std::unique_ptr<Target> target_;
  std::string error_;
  std::size_t rowBytes_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace ink
