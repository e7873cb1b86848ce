// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageReader>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "document/DeclaredSize.h"
#include "document/GifCheck.h"
#include "document/PictureDecoder.h"
#include "document/ReadOnlyFile.h"
#include "surface/QtImage.h"

namespace ink {

namespace {

// Bytes a pixel of the widest format a decoder may build (16 bits a channel).
constexpr long long WidestPixelBytes = 8;

// In MiB: room for the largest picture the reader takes, and no more.
int AllocationLimitMiB(const PictureLimit& limit) {
  if (limit.side <= 0) return static_cast<int>(MaxPicturePixels * 4 / (1024 * 1024));
  const long long bytes = static_cast<long long>(limit.side) * limit.side * WidestPixelBytes;
  return static_cast<int>(bytes / (1024 * 1024) + 1);
}

// The picture file for Qt's decoders, read through the system from where
// they ask: a file cut short since it was opened reads short, and says so.
class FileDevice final : public QIODevice {
 public:
  FileDevice(int fd, std::uint64_t size) : fd_(fd), size_(size) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
  bool isSequential() const override { return false; }
  qint64 size() const override { return static_cast<qint64>(size_); }
  bool cutShort() const { return cutShort_; }

 protected:
  qint64 readData(char* data, qint64 most) override {
    const std::uint64_t at = static_cast<std::uint64_t>(pos());
    const std::ptrdiff_t n = ReadFileAt(fd_, data, static_cast<std::size_t>(most), at);
    if (n < 0 || (n < most && at + static_cast<std::uint64_t>(n) < size_)) cutShort_ = true;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  int fd_;
  std::uint64_t size_;
  bool cutShort_ = false;
};

// What Qt's decoders log while a picture is decoded on this thread (libpng
// and libjpeg warnings, say) is kept as a reason to refuse the file and
// never printed: the person sees one message, ours.
thread_local std::vector<std::string>* DecoderMessages = nullptr;
QtMessageHandler OtherMessages = nullptr;

void KeepDecoderMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (DecoderMessages) {
    DecoderMessages->push_back(text.toStdString());
    return;
  }
  if (OtherMessages) OtherMessages(type, context, text);
}

// The TIFF library, which Qt's TIFF decoder loads, prints its complaints
// itself unless given handlers: they go where Qt's messages go.
void KeepTiffMessage(const char* module, const char* format, va_list arguments) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, arguments);
  if (DecoderMessages) {
    DecoderMessages->push_back(std::string(module ? module : "TIFF") + ": " + text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", module ? module : "TIFF", text);
}

// Sets the handlers once the TIFF library is loaded; it is not loaded for it.
void KeepTiffMessages() {
  static std::once_flag set;
  using Handler = void (*)(const char*, const char*, va_list);
  using SetHandler = Handler (*)(Handler);
  for (const char* name : {"libtiff.so.6", "libtiff.so.5"}) {
    void* library = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    if (!library) continue;
    std::call_once(set, [library] {
      for (const char* setter : {"TIFFSetErrorHandler", "TIFFSetWarningHandler"})
        if (auto install = reinterpret_cast<SetHandler>(dlsym(library, setter))) install(KeepTiffMessage);
    });
    dlclose(library);
    return;
  }
}

class MessagesKept {
 public:
  MessagesKept() {
    static std::once_flag installed;
    std::call_once(installed, [] { OtherMessages = qInstallMessageHandler(KeepDecoderMessages); });
    KeepTiffMessages();
    DecoderMessages = &messages;
  }
  ~MessagesKept() { DecoderMessages = nullptr; }
  MessagesKept(const MessagesKept&) = delete;
  MessagesKept& operator=(const MessagesKept&) = delete;
  // The first message that says the picture's data is damaged, or "".
  std::string damage() const {
    for (const std::string& m : messages)
      if ((m.find("Corrupt") != std::string::npos && m.find("extraneous bytes") == std::string::npos) ||
          m.find("remature end") != std::string::npos)
        return m;
    return {};
  }
  std::vector<std::string> messages;
};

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
  StoredFromRgb32(reinterpret_cast<const std::uint32_t*>(pixels), out.data(), size.width() * size.height());
  return image;
}

// The decoder's own 32-bit picture becomes the surface where it lies, its
// pixels put in order in place: no second picture-sized copy. Only for rows
// without padding and pixels opaque or wholly transparent (white, as over
// the white page), leaving the image empty; otherwise the image is left as it
// was and the surface empty.
Surface AdoptPixels(QImage& image) {
  const QImage::Format format = image.format();
  const bool alpha = format == QImage::Format_ARGB32;
  if ((format != QImage::Format_RGB32 && !alpha) || image.bytesPerLine() != image.width() * 4) return {};
  const std::size_t count = static_cast<std::size_t>(image.width()) * image.height();
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constBits());
  if (alpha)
    for (std::size_t i = 0; i < count; ++i)
      if (const std::uint32_t a = pixels[i] >> 24; a != 0 && a != 0xFF) return {};
  auto* shared = new QImage(std::move(image));
  auto* stored = reinterpret_cast<StoredPixel*>(shared->bits());
  const auto* source = reinterpret_cast<const std::uint32_t*>(stored);
  for (std::size_t i = 0; i < count; ++i)
    stored[i] = alpha && (source[i] >> 24) == 0
                    ? 0xFFFFFFFFu
                    : 0xFF000000u | ((source[i] & 0xFFu) << 16) | (source[i] & 0xFF00u) | ((source[i] >> 16) & 0xFFu);
  return Surface::Adopt(shared->width(), shared->height(), stored, [shared] { delete shared; });
}

bool Vector(const QByteArray& format) { return format == "svg" || format == "svgz"; }

// Decodes the picture the reader is set on; refusals say why.
LoadedPicture Decode(QImageReader& reader, const FileDevice& file, const PictureLimit& limit) {
  MessagesKept kept;
  const QSize declared = reader.size();
  if (declared.isValid()) {
    if (declared.width() <= 0 || declared.height() <= 0) return {{}, "the picture has no pixels"};
    if (auto refusal = RefuseDeclaredSize(declared.width(), declared.height(), limit)) return std::move(*refusal);
  }
  Surface direct;
  QImage image = declared.isValid() && reader.imageFormat() == QImage::Format_RGB32
                     ? ReadIntoSurface(reader, declared, direct)
                     : reader.read();
  if (file.cutShort()) return {{}, CutShortWhileRead};
  if (std::string damage = kept.damage(); !damage.empty()) return {{}, "the picture data is damaged (" + damage + ")"};
  if (image.isNull()) {
    std::string why = kept.messages.empty() ? reader.errorString().toStdString() : kept.messages.front();
    return {{}, why.empty() ? "the file is damaged" : "the file is damaged (" + why + ")"};
  }
  if (auto refusal = RefuseDeclaredSize(image.width(), image.height(), limit)) return std::move(*refusal);
  if (!direct.empty()) return {std::move(direct), {}};
  reader.setDevice(nullptr);  // ends the decoder, which may keep a copy of the picture (a GIF's)
  if (Surface adopted = AdoptPixels(image); !adopted.empty()) return {std::move(adopted), {}};
  if (image.format() == QImage::Format_RGB32) return {FromRgb32(image), {}};
  return {FromQImage(image), {}};
}

}  // namespace

LoadedPicture DecodeOtherFormat(int fd, std::uint64_t size, const PictureLimit& limit) {
  QImageReader::setAllocationLimit(AllocationLimitMiB(limit));
  FileDevice file(fd, size);
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  QByteArray format;
  {
    MessagesKept kept;  // a plugin that cannot tell may complain while it looks
    if (reader.canRead()) format = reader.format();
  }
  if (file.cutShort()) return {{}, CutShortWhileRead};
  if (format.isEmpty()) return {{}, "not a picture this program reads"};
  if (Vector(format)) return {{}, "it is an SVG drawing, which is not supported"};
  if (auto refusal = RefuseDeclaredSizeOf(format.toStdString(), fd, size, limit)) return std::move(*refusal);
  if (format != "gif") return Decode(reader, file, limit);

  // A GIF decoder shows whatever part of a cut file it got: the file is
  // read whole and checked to run to its end first.
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  const std::ptrdiff_t got = ReadFileAt(fd, bytes.data(), size, 0);
  if (got < 0 || static_cast<std::uint64_t>(got) < size) return {{}, CutShortWhileRead};
  if (std::string why = CheckGif(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size); !why.empty())
    return {{}, why};
  QBuffer whole(&bytes);
  whole.open(QIODevice::ReadOnly);
  QImageReader gif(&whole, "gif");
  return Decode(gif, file, limit);
}

std::vector<std::string> OtherReadableFormats() {
  std::vector<std::string> formats;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    if (!Vector(format) && format != "bmp" && format != "jpeg" && format != "jpg")
      formats.push_back(format.toLower().toStdString());
  return formats;
}

}  // namespace ink
