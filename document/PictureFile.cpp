#include "document/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QString>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "document/BmpCheck.h"
#include "surface/QtImage.h"

namespace ink {

namespace {

// In MiB: room for the largest picture in 32 bits a pixel, and no more.
constexpr int DecoderAllocationLimitMiB = static_cast<int>(MaxPicturePixels * 4 / (1024 * 1024));

std::string Text(const QString& s) { return s.toStdString(); }

// Opaque 32-bit pixels (0xFFRRGGBB) go straight into the surface, row by row,
// without the full-size intermediate copy a format conversion would make.
Surface FromRgb32(const QImage& image) {
  Surface out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    auto* src = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    StoredPixel* dst = out.row(y);
    for (int x = 0; x < image.width(); ++x) {
      std::uint32_t p = src[x];
      dst[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
  }
  return out;
}

// A JPEG whose end marker is missing was cut short; the decoder would fill the
// rest with grey and call it a success. Walks the segments to the first scan
// (skipping any thumbnail inside APP segments) and looks for the end marker after it.
bool JpegLooksComplete(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 2;  // after SOI
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    const std::uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD9) return false;  // ends before any scan
    const std::size_t length = (std::size_t{data[at + 2]} << 8) | data[at + 3];
    if (length < 2) return false;
    if (marker == 0xDA) {  // start of scan: in the entropy data that follows 0xFF is always escaped
      for (std::size_t i = size - 2; i >= at + 2 + length; --i)
        if (data[i] == 0xFF && data[i + 1] == 0xD9) return true;
      return false;
    }
    at += 2 + length;
  }
  return false;
}

// The decoders make up what a damaged BMP or a cut-short JPEG lacks and report
// success; these checks refuse such files instead. "" when the file is sound.
std::string CheckContent(const QString& name, const QByteArray& format) {
  const bool bmp = format == "bmp", jpeg = format == "jpeg" || format == "jpg";
  if (!bmp && !jpeg) return {};
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return Text(file.errorString());
  // Mapped, not read: the file stays on disk however large it is.
  const uchar* bytes = file.map(0, file.size());
  if (!bytes) return Text(file.errorString());
  const auto size = static_cast<std::size_t>(file.size());
  std::string why = bmp ? CheckBmp(bytes, size) : (JpegLooksComplete(bytes, size) ? "" : "the picture data is incomplete");
  file.unmap(const_cast<uchar*>(bytes));
  return why;
}

std::uint32_t LittleEndian(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

// Twelve bytes B G R B G R ... of a BMP row as four pixels 0xFFBBGGRR.
inline void UnpackFour(const std::uint8_t* in, StoredPixel* out) {
  std::uint32_t w[3];
  std::memcpy(w, in, 12);  // little-endian
  auto rgb = [](std::uint32_t bgr) { return 0xFF000000u | (bgr & 0xFFu) << 16 | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu); };
  out[0] = rgb(w[0]);
  out[1] = rgb(w[0] >> 24 | w[1] << 8);
  out[2] = rgb(w[1] >> 16 | w[2] << 16);
  out[3] = rgb(w[2] >> 8);
}

// Uncompressed 24-bit BMP files, the kind the program writes, read in
// batches of rows straight into the surface: the general decoder takes
// several times as long, through an intermediate picture. The file has
// passed CheckBmp. Nothing (the general decoder's turn) for any other kind.
std::optional<Surface> ReadPlainBmp(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
  const std::uint64_t size = static_cast<std::uint64_t>(file.size());
  std::uint8_t head[54];
  if (size < 54 || file.read(reinterpret_cast<char*>(head), 54) != 54) return std::nullopt;
  const std::uint32_t offset = LittleEndian(head + 10, 4), infoSize = LittleEndian(head + 14, 4);
  const auto width = static_cast<std::int32_t>(LittleEndian(head + 18, 4));
  const auto height = static_cast<std::int32_t>(LittleEndian(head + 22, 4));
  const bool plain = head[0] == 'B' && head[1] == 'M' && infoSize == 40 && LittleEndian(head + 26, 2) == 1 &&
                     LittleEndian(head + 28, 2) == 24 && LittleEndian(head + 30, 4) == 0 && width > 0 &&
                     height != 0 && height != INT32_MIN;
  if (!plain) return std::nullopt;
  const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
  if (static_cast<std::int64_t>(width) * rows > MaxPicturePixels || offset < 54 || offset > size ||
      rowBytes * static_cast<std::uint64_t>(rows) > size - offset)
    return std::nullopt;

  Surface out(width, static_cast<int>(rows));
  // The file's rows in order, about a mebibyte at a time.
  const std::int64_t rowsPerBatch = std::max<std::int64_t>(1, (1 << 20) / static_cast<std::int64_t>(rowBytes));
  std::vector<std::uint8_t> batch(rowsPerBatch * rowBytes);
  if (!file.seek(offset)) return std::nullopt;
  for (std::int64_t first = 0; first < rows; first += rowsPerBatch) {
    const std::int64_t count = std::min(rowsPerBatch, rows - first);
    const auto bytes = static_cast<qint64>(count * rowBytes);
    if (file.read(reinterpret_cast<char*>(batch.data()), bytes) != bytes) return std::nullopt;
    for (std::int64_t k = 0; k < count; ++k) {
      const std::int64_t fileRow = first + k;
      const std::uint8_t* in = batch.data() + k * rowBytes;
      StoredPixel* row = out.row(static_cast<int>(height < 0 ? fileRow : rows - 1 - fileRow));
      std::int32_t x = 0;
      for (; x + 4 <= width; x += 4) UnpackFour(in + 3 * x, row + x);
      for (; x < width; ++x)
        row[x] = 0xFF000000u | std::uint32_t{in[3 * x]} << 16 | std::uint32_t{in[3 * x + 1]} << 8 | in[3 * x + 2];
    }
  }
  return out;
}

void PutLittleEndian(unsigned char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

LoadedPicture LoadPicture(const std::string& path) {
  QString name = QString::fromStdString(path);
  QFileInfo info(name);
  if (!info.exists()) return {{}, "no such file"};
  if (info.isDir()) return {{}, "it is a folder"};
  if (!info.isReadable()) return {{}, "permission denied"};
  if (info.size() == 0) return {{}, "the file is empty"};

  // A BMP file is known by its first two bytes: looking it up among the
  // decoders would load every one of them first.
  {
    QFile file(name);
    char magic[2] = {};
    if (file.open(QIODevice::ReadOnly) && file.read(magic, 2) == 2 && magic[0] == 'B' && magic[1] == 'M') {
      file.close();
      if (std::string why = CheckContent(name, "bmp"); !why.empty()) return {{}, why};
      if (std::optional<Surface> plain = ReadPlainBmp(name)) return {std::move(*plain), {}};
    }
  }
  QImageReader::setAllocationLimit(DecoderAllocationLimitMiB);
  QImageReader reader(name);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return {{}, "not a picture this program reads"};
  QSize size = reader.size();
  if (size.isValid()) {
    if (size.width() <= 0 || size.height() <= 0) return {{}, "the picture has no pixels"};
    if (static_cast<long long>(size.width()) * size.height() > MaxPicturePixels)
      return {{}, "the picture is too large (" + std::to_string(size.width()) + " x " +
                      std::to_string(size.height()) + " pixels)"};
  }
  if (std::string why = CheckContent(name, reader.format()); !why.empty()) return {{}, why};
  QImage image = reader.read();
  if (image.isNull()) {
    std::string why = Text(reader.errorString());
    return {{}, why.empty() ? "the file is damaged" : "the file is damaged (" + why + ")"};
  }
  if (static_cast<long long>(image.width()) * image.height() > MaxPicturePixels)
    return {{}, "the picture is too large"};
  if (image.format() == QImage::Format_RGB32) return {FromRgb32(image), {}};
  return {FromQImage(image), {}};
}

namespace {

// The temporary file beside the target and the rename, without waiting for
// the disk: what every batch image tool does. The new file gets the mode a
// new file gets, or the replaced file's.
class CachedSave {
 public:
  explicit CachedSave(const std::string& path) : path_(path), temporary_(path + ".XXXXXX") {
    fd_ = mkstemp(temporary_.data());
    created_ = fd_ >= 0;
    if (fd_ < 0) {
      error_ = std::strerror(errno);
      return;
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
    fchmod(fd_, mode);
  }
  ~CachedSave() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !committed_) unlink(temporary_.c_str());
  }
  bool ok() const { return fd_ >= 0 && error_.empty(); }
  const std::string& error() const { return error_; }
  bool write(const unsigned char* data, std::size_t count) {
    while (count > 0) {
      ssize_t n = ::write(fd_, data, count);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = std::strerror(n < 0 ? errno : ENOSPC);
        return false;
      }
      data += n;
      count -= static_cast<std::size_t>(n);
    }
    return true;
  }
  std::string commit() {
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return std::strerror(errno);
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return std::strerror(errno);
    committed_ = true;
    return {};
  }

 private:
  std::string path_, temporary_, error_;
  int fd_ = -1;
  bool created_ = false, committed_ = false;
};

// Four pixels (0xFFBBGGRR) as the twelve bytes B G R B G R ... of a BMP row.
inline void PackFour(const StoredPixel* p, unsigned char* out) {
  auto bgr = [](StoredPixel v) { return (v & 0xFFu) << 16 | (v & 0xFF00u) | ((v >> 16) & 0xFFu); };
  const std::uint32_t a = bgr(p[0]), b = bgr(p[1]), c = bgr(p[2]), d = bgr(p[3]);
  const std::uint32_t words[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
  std::memcpy(out, words, 12);  // little-endian
}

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

  QString name = QString::fromStdString(path);
  struct stat target {};
  const bool exists = stat(path.c_str(), &target) == 0;
  if (exists && S_ISDIR(target.st_mode)) return "it is a folder";
  // A device cannot be replaced by a new file (as root the rename would
  // succeed and remove the device): it is written in place, as a copy would.
  // Other special files (pipes, sockets) are refused: nothing may read them.
  const bool device = exists && S_ISCHR(target.st_mode);
  if (exists && !device && !S_ISREG(target.st_mode)) return "it is not a regular file";
  std::optional<QFile> inPlace;
  std::optional<QSaveFile> durable;
  std::optional<CachedSave> cached;
  if (device) {
    inPlace.emplace(name);
    if (!inPlace->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Text(inPlace->errorString());
  } else if (sync == SaveSync::ToDisk) {
    durable.emplace(name);
    if (!durable->open(QIODevice::WriteOnly)) return Text(durable->errorString());
  } else {
    cached.emplace(path);
    if (!cached->ok()) return cached->error();
  }
  auto write = [&](const unsigned char* data, std::size_t count) {
    if (cached) return cached->write(data, count);
    QFileDevice& file = inPlace ? static_cast<QFileDevice&>(*inPlace) : *durable;
    return file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(count)) ==
           static_cast<qint64>(count);
  };
  bool written = write(header, HeaderBytes);

  // Rows go out in batches of about a mebibyte.
  const std::uint64_t rowsPerBatch = std::max<std::uint64_t>(1, (1u << 20) / rowBytes);
  std::vector<unsigned char> batch(rowsPerBatch * rowBytes + 16);
  for (std::int64_t y = static_cast<std::int64_t>(height) - 1; written && y >= 0;) {
    std::uint64_t rows = 0;
    for (; rows < rowsPerBatch && y >= 0; ++rows, --y) {
      const StoredPixel* src = picture.row(static_cast<int>(y));
      unsigned char* out = batch.data() + rows * rowBytes;
      std::uint64_t x = 0;
      for (; x + 4 <= width; x += 4) PackFour(src + x, out + 3 * x);
      for (; x < width; ++x) {
        StoredPixel p = src[x];
        out[3 * x] = static_cast<unsigned char>(p >> 16);     // blue
        out[3 * x + 1] = static_cast<unsigned char>(p >> 8);  // green
        out[3 * x + 2] = static_cast<unsigned char>(p);       // red
      }
      std::fill(out + 3 * width, out + rowBytes, 0);  // padding
    }
    written = write(batch.data(), rows * rowBytes);
  }
  if (!written) {
    if (cached) return cached->error().empty() ? "the file could not be written" : cached->error();
    std::string why = Text(inPlace ? inPlace->errorString() : durable->errorString());
    if (durable) durable->cancelWriting();
    return why.empty() ? "the file could not be written" : why;
  }
  if (cached) return cached->commit();
  if (inPlace) {
    inPlace->close();
    return {};
  }
  if (!durable->commit()) return Text(durable->errorString());
  return {};
}

}  // namespace ink
