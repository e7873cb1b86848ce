#include "document/PictureFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "document/BmpCheck.h"
#include "document/BmpRows.h"
#include "document/PictureDecoder.h"

namespace ink {

namespace {

// A file's bytes mapped read-only: checked and decoded where they lie, with
// no copy, however large the file is.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error_ = std::strerror(errno);
      return;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
      error_ = std::strerror(errno);
    } else if (info.st_size <= 0) {
      error_ = "the file is empty";
    } else {
      size_ = static_cast<std::size_t>(info.st_size);
      void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (at == MAP_FAILED) {
        error_ = std::strerror(errno);
        size_ = 0;
      } else {
        data_ = static_cast<const std::uint8_t*>(at);
        madvise(at, size_, MADV_SEQUENTIAL);
#ifdef MADV_POPULATE_READ
        // Every page a BMP file decoded here will read, mapped in one call
        // rather than a fault at a time; other files are read where needed.
        if (size_ >= 2 && data_[0] == 'B' && data_[1] == 'M') madvise(at, size_, MADV_POPULATE_READ);
#endif
      }
    }
    close(fd);
  }
  ~MappedFile() {
    if (data_) munmap(const_cast<std::uint8_t*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const std::string& error() const { return error_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::string error_;
};

std::uint32_t LittleEndian(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

// Uncompressed 24-bit BMP files, the kind the program writes, decoded
// straight into the surface: the general decoder takes several times as
// long, through an intermediate picture. The bytes have passed CheckBmp.
// Nothing (the general decoder's turn) for any other kind.
std::optional<Surface> DecodePlainBmp(const std::uint8_t* data, std::size_t size) {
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

  Surface out = Surface::Unfilled(width, static_cast<int>(rows));
  for (std::int64_t fileRow = 0; fileRow < rows; ++fileRow) {
    const std::uint8_t* in = data + offset + fileRow * rowBytes;
    UnpackBmpRow(in, out.row(static_cast<int>(height < 0 ? fileRow : rows - 1 - fileRow)), width);
  }
  return out;
}

void PutLittleEndian(unsigned char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

LoadedPicture LoadPicture(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (errno == EACCES) return {{}, "permission denied"};
    return {{}, errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno)};
  }
  if (S_ISDIR(info.st_mode)) return {{}, "it is a folder"};
  if (access(path.c_str(), R_OK) != 0) return {{}, "permission denied"};
  // Pipes and devices report no size: nothing a picture could be read from.
  if (!S_ISREG(info.st_mode) || info.st_size == 0) return {{}, "the file is empty"};

  MappedFile file(path);
  if (!file.error().empty()) return {{}, file.error()};
  // The decoders make up what a damaged BMP lacks and report success; the
  // check refuses such a file instead.
  if (file.size() >= 2 && file.data()[0] == 'B' && file.data()[1] == 'M') {
    if (std::string why = CheckBmp(file.data(), file.size()); !why.empty()) return {{}, why};
    if (std::optional<Surface> plain = DecodePlainBmp(file.data(), file.size())) return {std::move(*plain), {}};
  }
  return DecodeOtherFormat(file.data(), file.size());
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
  int fd_ = -1;
};

}  // namespace

std::string SaveBitmap24(const Surface& picture, const std::string& path, SaveSync sync) {
  if (picture.empty()) return "the picture is empty";
  const std::uint64_t width = picture.width(), height = picture.height();
  const std::uint64_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint64_t pixelBytes = rowBytes * height;
  constexpr std::uint32_t HeaderBytes = 14 + 40;
  if (pixelBytes + HeaderBytes > 0xFFFFFFFFull) return "the picture is too large for a BMP file";

  unsigned char header[HeaderBytes] = {};
  header[0] = 'B';
  header[1] = 'M';
  PutLittleEndian(header + 2, static_cast<std::uint32_t>(HeaderBytes + pixelBytes), 4);
  PutLittleEndian(header + 10, HeaderBytes, 4);
  PutLittleEndian(header + 14, 40, 4);
  PutLittleEndian(header + 18, static_cast<std::uint32_t>(width), 4);
  PutLittleEndian(header + 22, static_cast<std::uint32_t>(height), 4);  // positive: bottom row first
  PutLittleEndian(header + 26, 1, 2);                                    // planes
  PutLittleEndian(header + 28, 24, 2);                                   // bits a pixel
  PutLittleEndian(header + 34, static_cast<std::uint32_t>(pixelBytes), 4);
  PutLittleEndian(header + 38, 3780, 4);  // 96 dpi in pixels a metre
  PutLittleEndian(header + 42, 3780, 4);

  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return "it is a folder";
  // A device cannot be replaced by a new file (as root the rename would
  // succeed and remove the device): it is written in place, as a copy would.
  // Other special files (pipes, sockets) are refused: nothing may read them.
  const bool device = exists && S_ISCHR(existing.st_mode);
  if (exists && !device && !S_ISREG(existing.st_mode)) return "it is not a regular file";
  SaveTarget target = device ? SaveTarget::InPlace(path) : SaveTarget::Replacing(path);
  if (!target.error().empty()) return target.error();
  bool written = target.write(header, HeaderBytes);

  // Rows go out in batches of about a mebibyte.
  const std::uint64_t rowsPerBatch = std::max<std::uint64_t>(1, (1u << 20) / rowBytes);
  std::vector<unsigned char> batch(rowsPerBatch * rowBytes + 16);
  for (std::int64_t y = static_cast<std::int64_t>(height) - 1; written && y >= 0;) {
    std::uint64_t rows = 0;
    for (; rows < rowsPerBatch && y >= 0; ++rows, --y) {
      unsigned char* out = batch.data() + rows * rowBytes;
      PackBmpRow(picture.row(static_cast<int>(y)), out, static_cast<int>(width));  // its overrun lands in the slack
      std::fill(out + 3 * width, out + rowBytes, 0);                                 // padding
    }
    written = target.write(batch.data(), rows * rowBytes);
  }
  if (!written) return target.error().empty() ? "the file could not be written" : target.error();
  return target.finish(sync);
}

}  // namespace ink
