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
#include "document/BmpRows.h"
#include "document/JpegRows.h"
#include "document/MappedFile.h"
#include "document/PictureDecoder.h"

namespace ink {

namespace {

std::uint32_t LittleEndian(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

constexpr std::size_t BmpHeaderBytes = 14 + 40;

// Where the rows of an uncompressed 24-bit BMP file, the kind the program
// writes, lie in its bytes.
struct PlainBmpLayout {
  std::size_t offset = 0, rowBytes = 0;
  int width = 0, height = 0;
  bool topDown = false;
};

// The layout of a plain 24-bit BMP file whose bytes have passed CheckBmp;
// nothing (the general decoder's turn) for any other kind.
std::optional<PlainBmpLayout> PlainLayout(const std::uint8_t* data, std::size_t size) {
  if (size < 54) return std::nullopt;
  const std::uint32_t offset = LittleEndian(data + 10, 4), infoSize = LittleEndian(data + 14, 4);
  const auto width = static_cast<std::int32_t>(LittleEndian(data + 18, 4));
  const auto height = static_cast<std::int32_t>(LittleEndian(data + 22, 4));
  const bool plain = data[0] == 'B' && data[1] == 'M' && infoSize == 40 && LittleEndian(data + 26, 2) == 1 &&
                     LittleEndian(data + 28, 2) == 24 && LittleEndian(data + 30, 4) == 0 && width > 0 &&
                     height != 0 && height != INT32_MIN;
  if (!plain) return std::nullopt;
  const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
  if (static_cast<std::int64_t>(width) * rows > MaxPicturePixels || offset < 54 || offset > size ||
      rowBytes * static_cast<std::uint64_t>(rows) > size - offset)
    return std::nullopt;
  return PlainBmpLayout{offset, rowBytes, width, static_cast<int>(rows), height < 0};
}

bool LooksLikeBmp(const MappedFile& file) {
  return file.size() >= 2 && file.data()[0] == 'B' && file.data()[1] == 'M';
}

void PutLittleEndian(unsigned char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The file at path opened as a picture file: why it cannot be read, or
// whether it is a plain 24-bit BMP.
std::string OpenPicture(const std::string& path, std::unique_ptr<MappedFile>& file,
                        std::optional<PlainBmpLayout>& plain) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (errno == EACCES) return "permission denied";
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (access(path.c_str(), R_OK) != 0) return "permission denied";
  // Pipes and devices report no size: nothing a picture could be read from.
  if (!S_ISREG(info.st_mode) || info.st_size == 0) return "the file is empty";
  file = std::make_unique<MappedFile>(path);
  if (!file->error().empty()) return file->error();
  // The decoders make up what a damaged BMP lacks and report success; the
  // check refuses such a file instead.
  if (LooksLikeBmp(*file)) {
    if (std::string why = CheckBmp(file->data(), file->size()); !why.empty()) return why;
    plain = PlainLayout(file->data(), file->size());
  }
  return {};
}

// The rows of a plain 24-bit BMP file, a band at a time from the top. The
// bytes are read through the system, a piece at a time into a small buffer
// that stays in the cache, rather than from the mapping: on some virtual
// machines the first touch of each newly mapped page, or of new memory,
// costs more than the copy.
class PlainBmpFile final : public PictureRows {
 public:
  PlainBmpFile(std::unique_ptr<MappedFile> file, const PlainBmpLayout& layout)
      : file_(std::move(file)), layout_(layout) {}
  int width() const override { return layout_.width; }
  int height() const override { return layout_.height; }
  bool readNext(int count, StoredPixel* out) override;

 private:
  // Rows top..bottom - 1 of the picture (0 at the top) into out; false, with
  // errno set, when the file cannot be read.
  bool readRows(int top, int bottom, StoredPixel* out) const;

  std::unique_ptr<MappedFile> file_;
  PlainBmpLayout layout_;
  int next_ = 0;  // the row readNext reads first
};

// count bytes of the file from `at`; false, with errno set, when they cannot be read.
bool ReadFully(int fd, std::uint8_t* to, std::size_t count, std::size_t at) {
  for (std::size_t got = 0; got < count;) {
    const ssize_t n = pread(fd, to + got, count - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // the file was cut short since it was checked
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  return true;
}

bool PlainBmpFile::readNext(int count, StoredPixel* out) {
  count = std::min(count, layout_.height - next_);
  if (!readRows(next_, next_ + count, out)) {
    error_ = std::strerror(errno);
    return false;
  }
  next_ += count;
  return true;
}

bool PlainBmpFile::readRows(int top, int bottom, StoredPixel* out) const {
  constexpr std::size_t PieceBytes = 64 * 1024;
  const int fd = file_->fd(), width = layout_.width;
  const std::size_t rowBytes = layout_.rowBytes;
  const bool topDown = layout_.topDown;
  auto rowOut = [&](int y) { return out + static_cast<std::size_t>(y - top) * width; };
  auto fileOffset = [&](int y) {
    return layout_.offset + static_cast<std::size_t>(topDown ? y : layout_.height - 1 - y) * rowBytes;
  };
  if (rowBytes > PieceBytes) {  // a very wide picture: each row in pieces of whole pixels
    constexpr int PixelsAPiece = PieceBytes / 3;
    std::vector<std::uint8_t> piece(3 * PixelsAPiece);
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width; x += PixelsAPiece) {
        const int count = std::min(PixelsAPiece, width - x);
        const std::size_t at = fileOffset(y) + 3 * static_cast<std::size_t>(x);
        if (!ReadFully(fd, piece.data(), 3 * static_cast<std::size_t>(count), at)) return false;
        UnpackBmpRow(piece.data(), rowOut(y) + x, count);
      }
    return true;
  }
  // Several whole rows a piece, taken in the file's order: bottom first unless stored top down.
  const int rowsAPiece = static_cast<int>(PieceBytes / rowBytes);
  std::vector<std::uint8_t> piece(rowsAPiece * rowBytes);
  for (int done = 0; done < bottom - top; done += rowsAPiece) {
    const int count = std::min(rowsAPiece, bottom - top - done);
    // The piece holds picture rows [first, first + count); the file starts it with `leading`.
    const int first = topDown ? top + done : bottom - done - count;
    const int leading = topDown ? first : first + count - 1;
    if (!ReadFully(fd, piece.data(), count * rowBytes, fileOffset(leading))) return false;
    for (int i = 0; i < count; ++i)
      UnpackBmpRow(piece.data() + i * rowBytes, rowOut(topDown ? first + i : leading - i), width);
  }
  return true;
}

}  // namespace

LoadedPicture LoadPicture(const std::string& path) {
  std::unique_ptr<MappedFile> file;
  std::optional<PlainBmpLayout> plain;
  if (std::string why = OpenPicture(path, file, plain); !why.empty()) return {{}, why};
  if (!plain) return DecodeOtherFormat(file->data(), file->size());
  // Plain BMP rows go straight into the surface: the general decoder takes
  // several times as long, through an intermediate picture.
  PlainBmpFile bmp(std::move(file), *plain);
  Surface picture = Surface::Unfilled(bmp.width(), bmp.height());
  if (!bmp.readNext(bmp.height(), picture.data())) return {{}, bmp.error()};
  return {std::move(picture), {}};
}

std::unique_ptr<PictureRows> OpenPictureRows(const std::string& path) {
  std::unique_ptr<MappedFile> file;
  std::optional<PlainBmpLayout> plain;
  if (!OpenPicture(path, file, plain).empty()) return nullptr;
  if (plain) return std::make_unique<PlainBmpFile>(std::move(file), *plain);
  return OpenJpegRows(std::move(file));
}

namespace {

// Where a saved picture's bytes go. A file is written to a temporary file
// beside it that replaces it in one step when everything is written, so a
// failed save leaves the old file as it was; the new file gets the replaced
// file's mode, or the mode a new file gets. A device is written in place.
class SaveTarget {
 public:
  static SaveTarget Replacing(const std::string& path) {
    SaveTarget target(path);
    target.temporary_ = path + ".XXXXXX";
    target.fd_ = mkostemp(target.temporary_.data(), O_CLOEXEC);
    if (target.fd_ < 0) {
      target.error_ = std::strerror(errno);
      target.temporary_.clear();
      return target;
    }
    struct stat existing {};
    mode_t mode;
    if (stat(path.c_str(), &existing) == 0) {
      mode = existing.st_mode & 07777;
    } else {
      mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    fchmod(target.fd_, mode);
    return target;
  }
  static SaveTarget InPlace(const std::string& path) {
    SaveTarget target(path);
    target.fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (target.fd_ < 0) target.error_ = std::strerror(errno);
    return target;
  }
  SaveTarget(SaveTarget&& other) noexcept
      : path_(std::move(other.path_)), temporary_(std::move(other.temporary_)), error_(std::move(other.error_)),
        fd_(std::exchange(other.fd_, -1)) {
    other.temporary_.clear();
  }
  SaveTarget& operator=(SaveTarget&&) = delete;
  ~SaveTarget() {
    if (fd_ >= 0) close(fd_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
  }

  const std::string& error() const { return error_; }
  // Takes the new file's whole size on the disk at once. Its blocks are then
  // not left for the system to place later, which on ext4 it would do, and
  // start writing them out, within the rename that replaces the old file.
  // Where the file system cannot, the file simply grows as it is written.
  void reserve(std::size_t bytes) {
    if (fd_ >= 0 && !temporary_.empty()) fallocate(fd_, 0, 0, static_cast<off_t>(bytes));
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
    if (sync == SaveSync::ToDisk && !temporary_.empty() && fdatasync(fd_) != 0) return std::strerror(errno);
    if (close(std::exchange(fd_, -1)) != 0) return std::strerror(errno);
    if (temporary_.empty()) return {};
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return std::strerror(errno);
    temporary_.clear();
    return {};
  }

 private:
  explicit SaveTarget(const std::string& path) : path_(path) {}
  std::string path_, temporary_, error_;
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
  PutLittleEndian(header + 26, 1, 2);                                    // planes
  PutLittleEndian(header + 28, 24, 2);                                   // bits a pixel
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

bool Bitmap24Writer::writePictureRowsAt(int firstRow, int count, const StoredPixel* rows, std::ptrdiff_t stride,
                                        unsigned char* packed) {
  if (count <= 0) return true;
  // The file holds the bottom row first: the last of these rows comes first.
  for (int i = 0; i < count; ++i) packRow(rows + i * stride, packed + static_cast<std::size_t>(count - 1 - i) * rowBytes_);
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
  const int rowsPerBatch = static_cast<int>(std::max<std::size_t>(1, (1u << 20) / std::max<std::size_t>(writer.rowBytes(), 1)));
  std::vector<unsigned char> batch(static_cast<std::size_t>(rowsPerBatch) * writer.rowBytes());
  for (int y = picture.height() - 1; writer.error().empty() && y >= 0;) {
    int rows = 0;
    for (; rows < rowsPerBatch && y >= 0; ++rows, --y) writer.packRow(picture.row(y), batch.data() + rows * writer.rowBytes());
    writer.writeRows(batch.data(), rows);
  }
  return writer.finish(sync);
}

}  // namespace ink
