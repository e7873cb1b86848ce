#include "document/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QString>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

void PutLittleEndian(unsigned char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The header, then the rows bottom first in batches of about a mebibyte.
// "" when every byte was written, otherwise why not.
std::string WriteBitmap(QFileDevice& file, const unsigned char* header, const Surface& picture,
                        std::uint64_t rowBytes) {
  constexpr qint64 HeaderBytes = 14 + 40;
  bool written = file.write(reinterpret_cast<const char*>(header), HeaderBytes) == HeaderBytes;
  const std::uint64_t width = picture.width(), height = picture.height();
  const std::uint64_t rowsPerBatch = std::max<std::uint64_t>(1, (1u << 20) / rowBytes);
  std::vector<unsigned char> batch(rowsPerBatch * rowBytes, 0);
  for (std::int64_t y = static_cast<std::int64_t>(height) - 1; written && y >= 0;) {
    std::uint64_t rows = 0;
    for (; rows < rowsPerBatch && y >= 0; ++rows, --y) {
      const StoredPixel* src = picture.row(static_cast<int>(y));
      unsigned char* out = batch.data() + rows * rowBytes;
      for (std::uint64_t x = 0; x < width; ++x) {
        StoredPixel p = src[x];
        out[3 * x] = static_cast<unsigned char>(p >> 16);     // blue
        out[3 * x + 1] = static_cast<unsigned char>(p >> 8);  // green
        out[3 * x + 2] = static_cast<unsigned char>(p);       // red
      }
    }
    auto bytes = static_cast<qint64>(rows * rowBytes);
    written = file.write(reinterpret_cast<const char*>(batch.data()), bytes) == bytes;
  }
  if (written) return {};
  std::string why = Text(file.errorString());
  return why.empty() ? "the file could not be written" : why;
}

}  // namespace

LoadedPicture LoadPicture(const std::string& path) {
  QString name = QString::fromStdString(path);
  QFileInfo info(name);
  if (!info.exists()) return {{}, "no such file"};
  if (info.isDir()) return {{}, "it is a folder"};
  if (!info.isReadable()) return {{}, "permission denied"};
  if (info.size() == 0) return {{}, "the file is empty"};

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

std::string SaveBitmap24(const Surface& picture, const std::string& path) {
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
  if (exists && S_ISCHR(target.st_mode)) {
    // A device cannot be replaced by a new file (as root the rename would
    // succeed and remove the device): it is written in place, as a copy would.
    QFile device(name);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Text(device.errorString());
    std::string why = WriteBitmap(device, header, picture, rowBytes);
    device.close();
    return why;
  }
  if (exists && !S_ISREG(target.st_mode)) return "it is not a regular file";
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return Text(file.errorString());
  if (std::string why = WriteBitmap(file, header, picture, rowBytes); !why.empty()) {
    file.cancelWriting();
    return why;
  }
  if (!file.commit()) return Text(file.errorString());
  return {};
}

}  // namespace ink
