#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "document/JpegCheck.h"
#include "document/PictureDecoder.h"
#include "surface/QtImage.h"

namespace ink {

namespace {

// In MiB: room for the largest picture in 32 bits a pixel, and no more.
constexpr int DecoderAllocationLimitMiB = static_cast<int>(MaxPicturePixels * 4 / (1024 * 1024));

// Qt's opaque 32-bit pixels (0xFFRRGGBB) as stored pixels (red lowest); src and dst may be the same.
void StoredFromRgb32(const std::uint32_t* src, StoredPixel* dst, int count) {
  for (int x = 0; x < count; ++x) {
    const std::uint32_t p = src[x];
    dst[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  }
}

// Opaque 32-bit pixels go straight into the surface, row by row, without the
// full-size intermediate copy a format conversion would make.
Surface FromRgb32(const QImage& image) {
  Surface out = Surface::Unfilled(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    StoredFromRgb32(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)), out.row(y), image.width());
  return out;
}

// Reads a picture the decoder delivers as opaque 32-bit pixels straight into
// the surface's memory, then puts the channels in order where they lie: no
// picture-sized buffer of the decoder's own, whose fresh pages cost more
// than the decoding. Null when the decoder fails.
QImage ReadIntoSurface(QImageReader& reader, QSize size, Surface& out) {
  out = Surface::Unfilled(size.width(), size.height());
  auto* pixels = reinterpret_cast<uchar*>(out.data());
  QImage image(pixels, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
  if (!reader.read(&image)) return {};
  if (image.constBits() != pixels) {  // the decoder made a picture of its own after all
    out = Surface();
    return image;
  }
  StoredFromRgb32(reinterpret_cast<const std::uint32_t*>(pixels), out.data(),
                  size.width() * size.height());
  return image;
}

}  // namespace

LoadedPicture DecodeOtherFormat(const std::uint8_t* data, std::size_t size) {
  // The bytes are read where they lie, not copied.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer device;
  device.setData(bytes);
  device.open(QIODevice::ReadOnly);
  QImageReader::setAllocationLimit(DecoderAllocationLimitMiB);
  QImageReader reader(&device);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return {{}, "not a picture this program reads"};
  QSize pictureSize = reader.size();
  if (pictureSize.isValid()) {
    if (pictureSize.width() <= 0 || pictureSize.height() <= 0) return {{}, "the picture has no pixels"};
    if (static_cast<long long>(pictureSize.width()) * pictureSize.height() > MaxPicturePixels)
      return {{}, "the picture is too large (" + std::to_string(pictureSize.width()) + " x " +
                      std::to_string(pictureSize.height()) + " pixels)"};
  }
  const QByteArray format = reader.format();
  if ((format == "jpeg" || format == "jpg") && !JpegLooksComplete(data, size))
    return {{}, "the picture data is incomplete"};
  Surface direct;
  QImage image = pictureSize.isValid() && reader.imageFormat() == QImage::Format_RGB32
                     ? ReadIntoSurface(reader, pictureSize, direct)
                     : reader.read();
  if (!direct.empty() && !image.isNull()) return {std::move(direct), {}};
  if (image.isNull()) {
    std::string why = reader.errorString().toStdString();
    return {{}, why.empty() ? "the file is damaged" : "the file is damaged (" + why + ")"};
  }
  if (static_cast<long long>(image.width()) * image.height() > MaxPicturePixels)
    return {{}, "the picture is too large"};
  if (image.format() == QImage::Format_RGB32) return {FromRgb32(image), {}};
  return {FromQImage(image), {}};
}

}  // namespace ink
