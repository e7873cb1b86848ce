// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "document/BmpCheck.h"
#include "document/BmpDecode.h"
#include "document/BmpRows.h"
#include "document/FileReplacement.h"
#include "document/JpegRows.h"
#include "document/MngRows.h"
#include "document/PictureDecoder.h"
#include "document/PngRows.h"
#include "document/ReadOnlyFile.h"
#include "document/TiffRows.h"
#include "document/WebpRows.h"

namespace ink {

bool PictureRows::readPart(int, int, int, int, StoredPixel*) {
  error_ = "this picture is read whole rows at a time";
  return false;
}

namespace {

constexpr std::size_t BmpHeaderBytes = 14 + 40;

void PutLittleEndian(unsigned char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The first bytes of a file, enough for any BMP header with its masks and palette.
constexpr std::size_t HeadBytes = 4096;

// The rows of a plain 24-bit BMP file, a band at a time from the top, or
// parts of rows in any order. The bytes are read through the system, a
// piece at a time into a small buffer that stays in the cache: on some
// virtual machines the first touch of new memory costs more than the copy.
class PlainBmpFile final : public PictureRows {
 public:
  PlainBmpFile(std::shared_ptr<ReadOnlyFile> file, const BmpInfo& info) : file_(std::move(file)), info_(info) {}

  int width() const override { return static_cast<int>(info_.width); }
  int height() const override { return static_cast<int>(info_.height); }
  bool readNext(int count, StoredPixel* out) override;
  bool readsParts() const override { return true; }
  bool readPart(int top, int count, int left, int columns, StoredPixel* out) override;
  bool finishParts() override {
    error_ = file_->changedSinceOpened();
    return error_.empty();
  }

 private:
  // Rows top..bottom - 1 of the picture (0 at the top) into out; false, with
  // the file's error, when the file cannot be read.
  bool readRows(int top, int bottom, StoredPixel* out) const;
  // Columns left..right - 1 of those rows, right - left pixels a row, in
  // pieces of whole pixels: for rows too wide for a piece, and parts of rows.
  bool readColumns(int top, int bottom, int left, int right, StoredPixel* out) const;

  std::shared_ptr<ReadOnlyFile> file_;
  BmpInfo info_;
  int next_ = 0;          // the row readNext reads first
  std::mutex errorLock_;  // parts are read on several threads
};

bool PlainBmpFile::readNext(int count, StoredPixel* out) {
  count = std::min(count, height() - next_);
  if (!readRows(next_, next_ + count, out)) {
    error_ = file_->error();
    return false;
  }
  next_ += count;
  // All read: what was read is the file only if nobody changed it meanwhile.
  if (next_ == height()) error_ = file_->changedSinceOpened();
  return error_.empty();
}

bool PlainBmpFile::readPart(int top, int count, int left, int columns, StoredPixel* out) {
  if (readColumns(top, top + count, left, left + columns, out)) return true;
  std::lock_guard<std::mutex> lock(errorLock_);
  if (error_.empty()) error_ = file_->error();
  return false;
}

// The file's pieces: small enough to stay in the cache.
constexpr std::size_t PieceBytes = 64 * 1024;

bool PlainBmpFile::readColumns(int top, int bottom, int left, int right, StoredPixel* out) const {
  constexpr int PixelsAPiece = PieceBytes / 3;
  std::vector<std::uint8_t> piece(3 * PixelsAPiece);
  const std::size_t columns = static_cast<std::size_t>(right - left);
  for (int y = top; y < bottom; ++y) {
    const std::uint64_t row =
        info_.offset + static_cast<std::uint64_t>(info_.topDown ? y : height() - 1 - y) * info_.stride;
    for (int x = left; x < right; x += PixelsAPiece) {
      const int count = std::min(PixelsAPiece, right - x);
      if (!file_->readAt(piece.data(), 3 * static_cast<std::size_t>(count), row + 3 * static_cast<std::uint64_t>(x)))
        return false;
      UnpackBmpRow(piece.data(), out + (y - top) * columns + (x - left), count);
    }
  }
  return true;
}

bool PlainBmpFile::readRows(int top, int bottom, StoredPixel* out) const {
  const int width = this->width();
  const std::size_t rowBytes = info_.stride;
  const bool topDown = info_.topDown;
  auto rowOut = [&](int y) { return out + static_cast<std::size_t>(y - top) * width; };
  auto fileOffset = [&](int y) {
    return info_.offset + static_cast<std::uint64_t>(topDown ? y : height() - 1 - y) * rowBytes;
  };
  if (rowBytes > PieceBytes) return readColumns(top, bottom, 0, width, out);  // a very wide picture
  // Several whole rows a piece, taken in the file's order: bottom first unless stored top down.
  const int rowsAPiece = static_cast<int>(PieceBytes / rowBytes);
  std::vector<std::uint8_t> piece(rowsAPiece * rowBytes);
  for (int done = 0; done < bottom - top; done += rowsAPiece) {
    const int count = std::min(rowsAPiece, bottom - top - done);
    // The piece holds picture rows [first, first + count); the file starts it with `leading`.
    const int first = topDown ? top + done : bottom - done - count;
    const int leading = topDown ? first : first + count - 1;
    if (!file_->readAt(piece.data(), count * rowBytes, fileOffset(leading))) return false;
    for (int i = 0; i < count; ++i)
      UnpackBmpRow(piece.data() + i * rowBytes, rowOut(topDown ? first + i : leading - i), width);
  }
  return true;
}

}  // namespace

// A picture file opened for reading, and how it is read: refused, read a
// band of rows at a time, or decoded whole (a BMP of another kind here, the
// rest by the general decoder).
struct PictureReader::Opened {
  LoadedPicture refused;
  std::unique_ptr<PictureRows> rows;
  std::shared_ptr<ReadOnlyFile> file;
  std::optional<BmpInfo> bmp;
};

namespace {

PictureReader::Opened OpenForReading(const std::string& path, const PictureLimit& limit) {
  PictureReader::Opened opened;
  auto file = std::make_shared<ReadOnlyFile>();
  if (std::string why = file->open(path); !why.empty()) {
    opened.refused.error = why;
    return opened;
  }
  std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(file->size(), HeadBytes)));
  if (!file->readAt(head.data(), head.size(), 0)) {
    opened.refused.error = file->error();
    return opened;
  }
  if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M') {
    // The declared size first: a picture too large to read says so, not
    // that it is damaged. Then the checks: decoders make up what a damaged
    // BMP lacks and report success.
    std::int64_t width = 0, height = 0;
    if (BmpDeclaredSize(head.data(), head.size(), width, height))
      if (auto refusal = RefuseDeclaredSize(width, height, limit)) {
        opened.refused = std::move(*refusal);
        return opened;
      }
    BmpInfo info;
    if (std::string why = CheckBmpHeaders(head.data(), head.size(), file->size(), info); !why.empty()) {
      opened.refused.error = why;
      return opened;
    }
    if (info.plain24())
      opened.rows = std::make_unique<PlainBmpFile>(file, info);
    else
      opened.bmp = info;
    opened.file = std::move(file);
    return opened;
  }
  if (head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    opened.rows = OpenJpegRows(file, limit, opened.refused);
    if (opened.rows || !opened.refused.ok()) return opened;
  }
  static constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (head.size() >= 8 && std::equal(head.begin(), head.begin() + 8, PngSignature)) {
    opened.rows = OpenPngRows(file, limit, opened.refused);
    return opened;
  }
  // TIFF, little- or big-endian, classic or big.
  auto startsWith = [&](const char* bytes, std::size_t count, std::size_t at = 0) {
    return head.size() >= at + count && std::equal(bytes, bytes + count, head.begin() + at);
  };
  if (startsWith("II*\0", 4) || startsWith("MM\0*", 4) || startsWith("II+\0", 4) || startsWith("MM\0+", 4)) {
    opened.rows = OpenTiffRows(file, limit, opened.refused);
    if (opened.rows || !opened.refused.ok()) return opened;
  }
  if (startsWith("RIFF", 4) && startsWith("WEBP", 4, 8)) {
    opened.rows = OpenWebpRows(file, limit, opened.refused);
    return opened;
  }
  // MNG and JNG files, known by their signature.
  static constexpr std::uint8_t MngSignature[8] = {0x8A, 'M', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t JngSignature[8] = {0x8B, 'J', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (head.size() >= 8 && (std::equal(head.begin(), head.begin() + 8, MngSignature) ||
                           std::equal(head.begin(), head.begin() + 8, JngSignature))) {
    opened.rows = OpenMngRows(file, limit, opened.refused);
    return opened;
  }
  opened.file = std::move(file);
  return opened;
}

// A BMP file of a kind other than plain 24-bit, checked and decoded whole.
LoadedPicture DecodeWholeBmp(ReadOnlyFile& file, const BmpInfo& info) {
  // Only as far as the pixels go: a file may carry more after them.
  std::uint64_t end = file.size();
  if (!info.rle())
    end = std::min(end, info.offset + info.stride * static_cast<std::uint64_t>(info.height));
  else if (info.imageSize)
    end = std::min<std::uint64_t>(end, std::uint64_t{info.offset} + info.imageSize);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end));
  if (!file.readAt(bytes.data(), bytes.size(), 0)) return {{}, file.error()};
  if (std::string why = CheckBmpPixels(info, bytes.data(), bytes.size()); !why.empty()) return {{}, why};
  return {DecodeBmp(info, bytes.data(), bytes.size()), {}};
}

}  // namespace

PictureReader::PictureReader(const std::string& path, const PictureLimit& limit)
    : opened_(std::make_unique<Opened>(OpenForReading(path, limit))), limit_(limit) {}

PictureReader::~PictureReader() = default;

std::unique_ptr<PictureRows> PictureReader::bandRows() {
  if (!opened_->rows || !opened_->rows->readsInBands()) return nullptr;
  return std::move(opened_->rows);
}

LoadedPicture PictureReader::load() {
  Opened& opened = *opened_;
  if (!opened.refused.ok()) return std::move(opened.refused);
  if (opened.rows) {
    // Straight into the surface: the general decoder takes several times as
    // long, through an intermediate picture. The last row checks the file.
    PictureRows& rows = *opened.rows;
    Surface picture = Surface::Unfilled(rows.width(), rows.height());
    if (!rows.readNext(rows.height(), picture.data())) return {{}, rows.error()};
    return {std::move(picture), {}};
  }
  if (!opened.file) return {{}, "the picture was read in bands already"};
  ReadOnlyFile& file = *opened.file;
  LoadedPicture loaded =
      opened.bmp ? DecodeWholeBmp(file, *opened.bmp) : DecodeOtherFormat(file.fd(), file.size(), limit_);
  if (loaded.ok())
    if (std::string why = file.changedSinceOpened(); !why.empty()) return {{}, why};
  return loaded;
}

LoadedPicture LoadPicture(const std::string& path, const PictureLimit& limit) {
  return PictureReader(path, limit).load();
}

std::unique_ptr<PictureRows> OpenPictureRows(const std::string& path, const PictureLimit& limit) {
  return PictureReader(path, limit).bandRows();
}

namespace {

// Where a saved picture's bytes go. A file is written to a temporary file
// that takes its place when everything is written (document/FileReplacement.h:
// links, owner and mode kept), so a failed save leaves the old file as it
// was. A device is written in place.
class SaveTarget {
 public:
  static SaveTarget Replacing(const std::string& path) {
    SaveTarget target;
    target.replacement_ = std::make_unique<FileReplacement>(path);
    target.error_ = target.replacement_->error();
    target.fd_ = target.replacement_->fd();
    return target;
  }
  static SaveTarget InPlace(const std::string& path) {
    SaveTarget target;
    target.fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (target.fd_ < 0) target.error_ = std::strerror(errno);
    return target;
  }
  SaveTarget(SaveTarget&& other) noexcept
      : replacement_(std::move(other.replacement_)),
        error_(std::move(other.error_)),
        fd_(std::exchange(other.fd_, -1)) {}
  SaveTarget& operator=(SaveTarget&&) = delete;
  ~SaveTarget() {
    if (fd_ >= 0 && !replacement_) close(fd_);  // the replacement closes its own
  }

  const std::string& error() const { return error_; }
  // Takes the new file's whole size on the disk at once. Its blocks are then
  // not left for the system to place later, which on ext4 it would do, and
  // start writing them out, within the rename that replaces the old file.
  // Where the file system cannot, the file simply grows as it is written.
  void reserve(std::size_t bytes) {
    if (fd_ >= 0 && replacement_) fallocate(fd_, 0, 0, static_cast<off_t>(bytes));
  }
  bool write(const unsigned char* data, std::size_t count) {
    while (error_.empty() && count > 0) {
      ssize_t n = ::write(fd_, data, count);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = std::strerror(n < 0 ? errno : ENOSPC);
        break;
      }
      data += n;
      count -= static_cast<std::size_t>(n);
    }
    return error_.empty();
  }
  bool writeAt(const unsigned char* data, std::size_t count, std::size_t at) {
    for (std::size_t done = 0; done < count;) {
      ssize_t n = ::pwrite(fd_, data + done, count - done, static_cast<off_t>(at + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        std::lock_guard<std::mutex> lock(errorMutex_);
        if (error_.empty()) error_ = std::strerror(n < 0 ? errno : ENOSPC);
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  // Closes the file and puts it in the target's place; ToDisk waits until
  // its bytes are on the disk first. "" on success.
  std::string finish(SaveSync sync) {
    if (!error_.empty()) return error_;
    if (replacement_) {
      fd_ = -1;
      return replacement_->finish(sync == SaveSync::ToDisk);
    }
    if (close(std::exchange(fd_, -1)) != 0) return std::strerror(errno);
    return {};
  }

 private:
  SaveTarget() = default;
  std::unique_ptr<FileReplacement> replacement_;  // for a file; none for a device
  std::string error_;
  std::mutex errorMutex_;  // writeAt runs on several threads
  int fd_ = -1;
};

}  // namespace

// The target of a save after the checks every writer makes; nothing, with
// the reason in error, when the path cannot be written.
std::optional<SaveTarget> OpenSaveTarget(const std::string& path, std::string& error) {
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    error = "it is a folder";
    return std::nullopt;
  }
  // A device cannot be replaced by a new file (as root the rename would
  // succeed and remove the device): it is written in place, as a copy would.
  // Other special files (pipes, sockets) are refused: nothing may read them.
  const bool device = exists && S_ISCHR(existing.st_mode);
  if (exists && !device && !S_ISREG(existing.st_mode)) {
    error = "it is not a regular file";
    return std::nullopt;
  }
  return device ? SaveTarget::InPlace(path) : SaveTarget::Replacing(path);
}

class Bitmap24Writer::Target {
 public:
  explicit Target(SaveTarget opened) : file(std::move(opened)) {}
  SaveTarget file;
};

class PictureFileBytes::Target {
 public:
  explicit Target(SaveTarget opened) : file(std::move(opened)) {}
  SaveTarget file;
};

PictureFileBytes::PictureFileBytes(const std::string& path) {
  std::optional<SaveTarget> file = OpenSaveTarget(path, error_);
  if (!file) return;
  target_ = std::make_unique<Target>(std::move(*file));
  if (!target_->file.error().empty()) error_ = target_->file.error();
}

PictureFileBytes::~PictureFileBytes() = default;

bool PictureFileBytes::write(const void* data, std::size_t count) {
  if (!error_.empty()) return false;
  if (target_->file.write(static_cast<const unsigned char*>(data), count)) return true;
  error_ = target_->file.error();
  return false;
}

std::string PictureFileBytes::finish(SaveSync sync) {
  if (!error_.empty()) return error_;
  return target_->file.finish(sync);
}

Bitmap24Writer::Bitmap24Writer(const std::string& path, int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    error_ = "the picture is empty";
    return;
  }
  rowBytes_ = (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
  const std::uint64_t pixelBytes = rowBytes_ * static_cast<std::uint64_t>(height);
  if (pixelBytes + BmpHeaderBytes > 0xFFFFFFFFull) {
    error_ = "the picture is too large for a BMP file";
    return;
  }

  unsigned char header[BmpHeaderBytes] = {};
  header[0] = 'B';
  header[1] = 'M';
  PutLittleEndian(header + 2, static_cast<std::uint32_t>(BmpHeaderBytes + pixelBytes), 4);
  PutLittleEndian(header + 10, static_cast<std::uint32_t>(BmpHeaderBytes), 4);
  PutLittleEndian(header + 14, 40, 4);
  PutLittleEndian(header + 18, static_cast<std::uint32_t>(width), 4);
  PutLittleEndian(header + 22, static_cast<std::uint32_t>(height), 4);  // positive: bottom row first
  PutLittleEndian(header + 26, 1, 2);                                   // planes
  PutLittleEndian(header + 28, 24, 2);                                  // bits a pixel
  PutLittleEndian(header + 34, static_cast<std::uint32_t>(pixelBytes), 4);
  PutLittleEndian(header + 38, 3780, 4);  // 96 dpi in pixels a metre
  PutLittleEndian(header + 42, 3780, 4);

  std::optional<SaveTarget> file = OpenSaveTarget(path, error_);
  if (!file) return;
  target_ = std::make_unique<Target>(std::move(*file));
  target_->file.reserve(BmpHeaderBytes + pixelBytes);
  if (target_->file.write(header, BmpHeaderBytes)) return;
  error_ = target_->file.error();
  target_.reset();  // the temporary file goes with it
}

Bitmap24Writer::~Bitmap24Writer() = default;

const std::string& Bitmap24Writer::error() const { return error_; }

void Bitmap24Writer::packRow(const StoredPixel* row, unsigned char* out) const {
  PackBmpRow(row, out, width_);
  std::fill(out + 3 * static_cast<std::size_t>(width_), out + rowBytes_, 0);  // padding
}

bool Bitmap24Writer::writeRows(const unsigned char* rows, int count) {
  if (!error_.empty()) return false;
  if (target_->file.write(rows, static_cast<std::size_t>(count) * rowBytes_)) return true;
  error_ = target_->file.error();
  return false;
}

bool Bitmap24Writer::writeRowsAt(int firstFileRow, const unsigned char* rows, int count) {
  if (!error_.empty()) return false;
  return target_->file.writeAt(rows, static_cast<std::size_t>(count) * rowBytes_,
                               BmpHeaderBytes + static_cast<std::size_t>(firstFileRow) * rowBytes_);
}

bool Bitmap24Writer::writePicturePartAt(int firstRow, int count, int left, int columns, const StoredPixel* rows,
                                        std::ptrdiff_t stride, unsigned char* packed) {
  if (!error_.empty()) return false;
  // The part that ends a row brings the row's padding.
  const bool ends = left + columns == width_;
  const std::size_t bytes =
      3 * static_cast<std::size_t>(columns) + (ends ? rowBytes_ - 3 * static_cast<std::size_t>(width_) : 0);
  for (int i = 0; i < count; ++i) {
    PackBmpRow(rows + i * stride, packed, columns);
    std::fill(packed + 3 * static_cast<std::size_t>(columns), packed + bytes, 0);
    const std::size_t fileRow = static_cast<std::size_t>(height_ - 1 - (firstRow + i));
    if (!target_->file.writeAt(packed, bytes,
                               BmpHeaderBytes + fileRow * rowBytes_ + 3 * static_cast<std::size_t>(left)))
      return false;
  }
  return true;
}

bool Bitmap24Writer::writePictureRowsAt(int firstRow, int count, const StoredPixel* rows, std::ptrdiff_t stride,
                                        unsigned char* packed) {
  if (count <= 0) return true;
  // The file holds the bottom row first: the last of these rows comes first.
  for (int i = 0; i < count; ++i)
    packRow(rows + i * stride, packed + static_cast<std::size_t>(count - 1 - i) * rowBytes_);
  return writeRowsAt(height_ - firstRow - count, packed, count);
}

std::string Bitmap24Writer::finish(SaveSync sync) {
  if (!error_.empty()) return error_;
  return target_->file.finish(sync);
}

std::string SaveBitmap24(const Surface& picture, const std::string& path, SaveSync sync) {
  if (picture.empty()) return "the picture is empty";
  Bitmap24Writer writer(path, picture.width(), picture.height());
  // Rows go out bottom first in batches of about a mebibyte.
  const int rowsPerBatch =
      static_cast<int>(std::max<std::size_t>(1, (1u << 20) / std::max<std::size_t>(writer.rowBytes(), 1)));
  std::vector<unsigned char> batch(static_cast<std::size_t>(rowsPerBatch) * writer.rowBytes());
  for (int y = picture.height() - 1; writer.error().empty() && y >= 0;) {
    int rows = 0;
    for (; rows < rowsPerBatch && y >= 0; ++rows, --y)
      writer.packRow(picture.row(y), batch.data() + rows * writer.rowBytes());
    writer.writeRows(batch.data(), rows);
  }
  return writer.finish(sync);
}

}  // namespace ink
