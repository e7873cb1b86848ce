// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TiffRows.h"

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "document/ReadOnlyFile.h"

namespace ink {

namespace {

// A strip is decoded whole up to this size, or up to a quarter of the
// picture's own (a one-bit picture stored in one strip is a thirty-second
// of it); a larger one is decoded a row at a time instead. That costs the
// library a call a row: half a minute for a picture one pixel wide.
constexpr std::uint64_t LargestStripBytes = 16 << 20;

// How the stored samples become pixels, chosen as Qt's decoder chooses.
enum class Layout {
  Indexed,  // one sample of 1 or 8 bits, through a table of 2 or 256 pixels
  Grey16,   // one 16-bit grey sample
  Rgb16,    // three 16-bit samples, side by side
  Rgb8,     // three 8-bit samples side by side, in strips too large to decode whole
  Library,  // the library's own 8-bit red, green, blue and alpha
};

// What the library's alpha means, as Qt's decoder takes it.
enum class Alpha {
  None,           // ignored: the picture is opaque
  Straight,       // the colour as it is, laid over white
  Premultiplied,  // the colour already multiplied by the alpha
};

// A 16-bit channel to 8 bits, rounded as Qt converts it.
constexpr unsigned Eight(unsigned channel) { return (channel + 128) / 257; }

class TiffRows final : public PictureRows {
 public:
  explicit TiffRows(std::shared_ptr<ReadOnlyFile> file) : file_(std::move(file)) {}
  ~TiffRows() override {
    if (tiff_) TIFFClose(tiff_);
  }

  bool readsInBands() const override { return false; }
  int width() const override { return width_; }
  int height() const override { return height_; }

  enum class Start { Rows, OtherDecoder, Refused };
  Start start(const PictureLimit& limit, LoadedPicture& refused);
  bool readNext(int count, StoredPixel* out) override;

 private:
  // The library's input: the file, read through the system where it asks.
  static tmsize_t Read(thandle_t self, void* to, tmsize_t count);
  static tmsize_t Write(thandle_t, void*, tmsize_t) { return -1; }
  static toff_t Seek(thandle_t self, toff_t offset, int whence);
  static int Close(thandle_t) { return 0; }
  static toff_t Size(thandle_t self) { return static_cast<TiffRows*>(self)->file_->size(); }
  static int Map(thandle_t, void**, toff_t*) { return 0; }  // never mapped: a file cut short would end the program
  static void Unmap(thandle_t, void*, toff_t) {}
  // The first error is kept as the reason to refuse the file; warnings leave the pixels sound.
  static int OnError(TIFF*, void* self, const char*, const char* format, va_list arguments);
  static int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

  // Why the pixels could not be read, for the person.
  std::string failure() const;
  Start chooseLayout();
  // Whether a strip is decoded a row at a time (see LargestStripBytes).
  bool rowByRow() const;
  bool readLibraryPixels(StoredPixel* out);
  bool readStoredRows(StoredPixel* out);
  void unpackRow(const std::uint8_t* row, StoredPixel* out) const;

  std::shared_ptr<ReadOnlyFile> file_;
  TIFF* tiff_ = nullptr;
  std::uint64_t at_ = 0;  // where the next read starts
  bool cutShort_ = false;
  std::string libraryError_;
  int width_ = 0, height_ = 0;
  std::uint16_t photometric_ = 0, bitsPerSample_ = 1, samplesPerPixel_ = 1, orientation_ = ORIENTATION_TOPLEFT;
  Layout layout_ = Layout::Library;
  Alpha alpha_ = Alpha::None;
  std::array<StoredPixel, 256> table_{};  // Layout::Indexed's pixels
  bool read_ = false;
};

tmsize_t TiffRows::Read(thandle_t handle, void* to, tmsize_t count) {
  auto* self = static_cast<TiffRows*>(handle);
  const std::ptrdiff_t n = self->file_->readUpTo(to, static_cast<std::size_t>(count), self->at_);
  if (n < 0) return -1;
  if (n < count && self->at_ + static_cast<std::uint64_t>(n) < self->file_->size()) self->cutShort_ = true;
  self->at_ += static_cast<std::uint64_t>(n);
  return n;
}

toff_t TiffRows::Seek(thandle_t handle, toff_t offset, int whence) {
  auto* self = static_cast<TiffRows*>(handle);
  if (whence == SEEK_SET)
    self->at_ = offset;
  else if (whence == SEEK_CUR)
    self->at_ += offset;
  else if (whence == SEEK_END)
    self->at_ = self->file_->size() + offset;
  return self->at_;
}

int TiffRows::OnError(TIFF*, void* handle, const char*, const char* format, va_list arguments) {
  auto* self = static_cast<TiffRows*>(handle);
  if (self->libraryError_.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    self->libraryError_ = text;
  }
  return 1;
}

std::string TiffRows::failure() const {
  if (cutShort_) return CutShortWhileRead;
  if (!file_->error().empty()) return file_->error();
  return libraryError_.empty() ? "the file is damaged" : "the file is damaged (" + libraryError_ + ")";
}

TiffRows::Start TiffRows::start(const PictureLimit& limit, LoadedPicture& refused) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
  TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
  // "m": read through the procedures above, never mapped.
  tiff_ = TIFFClientOpenExt("picture", "rm", this, Read, Write, Seek, Close, Size, Map, Unmap, options);
  TIFFOpenOptionsFree(options);
  std::uint32_t width = 0, height = 0;
  if (!tiff_ || !TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height) || !TIFFGetField(tiff_, TIFFTAG_PHOTOMETRIC, &photometric_)) {
    refused = {{}, failure()};
    return Start::Refused;
  }
  if (auto refusal = RefuseDeclaredSize(width, height, limit)) {
    refused = std::move(*refusal);
    return Start::Refused;
  }
  if (width == 0 || height == 0) {
    refused = {{}, "the picture has no pixels"};
    return Start::Refused;
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  TIFFGetFieldDefaulted(tiff_, TIFFTAG_ORIENTATION, &orientation_);
  TIFFGetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &bitsPerSample_);
  TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel_);
  const Start layout = chooseLayout();
  if (layout == Start::Refused) refused = {{}, "the file is damaged (it has no colour map)"};
  return layout;
}

// Qt's decoder reads one sample of 1 or 8 bits, and 16-bit grey or colour,
// as they are stored; every other kind of 8 bits or fewer through the
// library's red, green, blue and alpha. The rest (floating point, 16-bit
// colour with alpha or in planes) is left to it.
TiffRows::Start TiffRows::chooseLayout() {
  std::uint16_t sampleFormat = SAMPLEFORMAT_UINT, planes = PLANARCONFIG_CONTIG;
  TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
  TIFFGetFieldDefaulted(tiff_, TIFFTAG_PLANARCONFIG, &planes);
  const bool floating = sampleFormat == SAMPLEFORMAT_IEEEFP;
  const bool minIsBlack = photometric_ == PHOTOMETRIC_MINISBLACK;
  const bool grey = minIsBlack || photometric_ == PHOTOMETRIC_MINISWHITE;
  const int bits = bitsPerSample_, samples = samplesPerPixel_;
  if (grey && bits == 1 && samples == 1) {
    table_[0] = minIsBlack ? 0xFF000000u : 0xFFFFFFFFu;
    table_[1] = minIsBlack ? 0xFFFFFFFFu : 0xFF000000u;
    layout_ = Layout::Indexed;
    return Start::Rows;
  }
  if (minIsBlack && bits == 16 && samples == 1 && !floating) {
    layout_ = Layout::Grey16;
    return Start::Rows;
  }
  if ((grey || photometric_ == PHOTOMETRIC_PALETTE) && bits == 8 && samples == 1) {
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (!grey && (!TIFFGetField(tiff_, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue))
      return Start::Refused;
    for (unsigned i = 0; i < 256; ++i) {
      const unsigned level = minIsBlack ? i : 255 - i;
      // The map's 16-bit colours lose their low byte, as the library's own conversion does.
      table_[i] = grey ? ToStored(Rgb(level, level, level)) : ToStored(Rgb(red[i] >> 8, green[i] >> 8, blue[i] >> 8));
    }
    layout_ = Layout::Indexed;
    return Start::Rows;
  }
  const bool rgb = photometric_ == PHOTOMETRIC_RGB;
  if (samples < 4) {
    const bool regular = samples != 2 && (rgb || minIsBlack);
    if (bits == 16 && regular) {
      if (floating || !rgb || samples != 3 || planes != PLANARCONFIG_CONTIG) return Start::OtherDecoder;
      layout_ = Layout::Rgb16;
      return Start::Rows;
    }
    if (bits == 32 && floating && regular) return Start::OtherDecoder;
    // The library would decode such a strip whole beside the picture: its
    // pixels are packed here as it packs them.
    if (rgb && bits == 8 && samples == 3 && planes == PLANARCONFIG_CONTIG && !TIFFIsTiled(tiff_) && rowByRow()) {
      layout_ = Layout::Rgb8;
      return Start::Rows;
    }
    layout_ = Layout::Library;
    alpha_ = Alpha::None;
    return Start::Rows;
  }
  if ((bits == 16 || (bits == 32 && floating)) && rgb) return Start::OtherDecoder;
  // Alpha the file describes comes from the library multiplied by it; alpha it does not is taken as it is.
  std::uint16_t count = 0;
  std::uint16_t* extra = nullptr;
  const bool described = TIFFGetField(tiff_, TIFFTAG_EXTRASAMPLES, &count, &extra) && count > 0 && extra &&
                         extra[0] != EXTRASAMPLE_UNSPECIFIED;
  layout_ = Layout::Library;
  alpha_ = described ? Alpha::Premultiplied : Alpha::Straight;
  return Start::Rows;
}

bool TiffRows::rowByRow() const {
  const std::uint64_t pictureBytes = static_cast<std::uint64_t>(width_) * height_ * sizeof(StoredPixel);
  return TIFFStripSize64(tiff_) > std::max(LargestStripBytes, pictureBytes / 4);
}

bool TiffRows::readNext(int count, StoredPixel* out) {
  if (read_ || count != height_) {
    error_ = "a TIFF picture is read whole";
    return false;
  }
  read_ = true;
  if (!(layout_ == Layout::Library ? readLibraryPixels(out) : readStoredRows(out))) {
    error_ = failure();
    return false;
  }
  if (cutShort_) {
    error_ = CutShortWhileRead;
    return false;
  }
  error_ = file_->changedSinceOpened();
  return error_.empty();
}

// The library's pixels are red, green, blue and alpha bytes, the canvas's
// own layout: they go straight into the picture, the rows as stored.
bool TiffRows::readLibraryPixels(StoredPixel* out) {
  if (TIFFIsTiled(tiff_) && TIFFTileSize64(tiff_) > static_cast<std::uint64_t>(width_) * height_ * 4) return false;
  char why[1024] = "";
  if (!TIFFRGBAImageOK(tiff_, why)) {
    if (libraryError_.empty()) libraryError_ = why;
    return false;
  }
  static_assert(sizeof(StoredPixel) == sizeof(std::uint32_t));
  if (!TIFFReadRGBAImageOriented(tiff_, width_, height_, reinterpret_cast<std::uint32_t*>(out), orientation_, 1))
    return false;
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  switch (alpha_) {
    case Alpha::None:
      for (std::size_t i = 0; i < pixels; ++i) out[i] |= 0xFF000000u;
      break;
    case Alpha::Straight: LayOverWhite(out, pixels); break;
    case Alpha::Premultiplied:
      for (std::size_t i = 0; i < pixels; ++i) {
        const StoredPixel p = out[i];
        const unsigned clear = 255 - (p >> 24);  // the white that shows through
        auto over = [clear](unsigned channel) { return std::min(255u, channel + clear); };
        out[i] = 0xFF000000u | over((p >> 16) & 0xFF) << 16 | over((p >> 8) & 0xFF) << 8 | over(p & 0xFF);
      }
      break;
  }
  return true;
}

void TiffRows::unpackRow(const std::uint8_t* row, StoredPixel* out) const {
  switch (layout_) {
    case Layout::Indexed:
      if (bitsPerSample_ == 1)
        for (int x = 0; x < width_; ++x) out[x] = table_[(row[x >> 3] >> (7 - (x & 7))) & 1];
      else
        for (int x = 0; x < width_; ++x) out[x] = table_[row[x]];
      break;
    case Layout::Grey16: {
      const auto* samples = reinterpret_cast<const std::uint16_t*>(row);
      for (int x = 0; x < width_; ++x) {
        const unsigned level = Eight(samples[x]);
        out[x] = ToStored(Rgb(level, level, level));
      }
      break;
    }
    case Layout::Rgb16: {
      const auto* samples = reinterpret_cast<const std::uint16_t*>(row);
      for (int x = 0; x < width_; ++x, samples += 3)
        out[x] = ToStored(Rgb(Eight(samples[0]), Eight(samples[1]), Eight(samples[2])));
      break;
    }
    case Layout::Rgb8:
      for (int x = 0; x < width_; ++x, row += 3) out[x] = ToStored(Rgb(row[0], row[1], row[2]));
      break;
    case Layout::Library: break;
  }
}

// The stored rows, top first, a strip or a row of tiles at a time (a row
// at a time from a large strip), each unpacked into the picture.
bool TiffRows::readStoredRows(StoredPixel* out) {
  auto rowOut = [&](std::uint32_t y) { return out + static_cast<std::size_t>(y) * width_; };
  const std::uint32_t height = static_cast<std::uint32_t>(height_), width = static_cast<std::uint32_t>(width_);
  if (TIFFIsTiled(tiff_)) {
    std::uint32_t tileWidth = 0, tileLength = 0;
    TIFFGetField(tiff_, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &tileLength);
    const std::uint64_t tileBytes = TIFFTileSize64(tiff_), tileRowBytes = TIFFTileRowSize64(tiff_);
    // What Qt's decoder refuses as damaged.
    if (!tileWidth || !tileLength || tileWidth % 16 || tileLength % 16 || tileRowBytes == 0 ||
        tileBytes / tileLength < tileRowBytes || tileBytes > static_cast<std::uint64_t>(width) * height * 8)
      return false;
    const std::uint32_t across = (width + tileWidth - 1) / tileWidth;
    const std::size_t bandRowBytes = static_cast<std::size_t>(across * tileRowBytes);
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(tileBytes)), band(bandRowBytes * tileLength);
    for (std::uint32_t y = 0; y < height; y += tileLength) {
      const std::uint32_t rows = std::min(tileLength, height - y);
      for (std::uint32_t i = 0; i < across; ++i) {
        if (TIFFReadTile(tiff_, tile.data(), i * tileWidth, y, 0, 0) < 0) return false;
        for (std::uint32_t r = 0; r < rows; ++r)
          std::copy_n(tile.data() + r * tileRowBytes, tileRowBytes, band.data() + r * bandRowBytes + i * tileRowBytes);
      }
      for (std::uint32_t r = 0; r < rows; ++r) unpackRow(band.data() + r * bandRowBytes, rowOut(y + r));
    }
    return true;
  }
  const std::uint64_t rowBytes = TIFFScanlineSize64(tiff_), stripBytes = TIFFStripSize64(tiff_);
  if (rowBytes == 0) return false;
  if (rowByRow()) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    for (std::uint32_t y = 0; y < height; ++y) {
      if (TIFFReadScanline(tiff_, row.data(), y, 0) < 0) return false;
      unpackRow(row.data(), rowOut(y));
    }
    return true;
  }
  std::uint32_t rowsPerStrip = height;
  TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, height);
  std::vector<std::uint8_t> strip(static_cast<std::size_t>(stripBytes));
  for (std::uint32_t y = 0; y < height; y += rowsPerStrip) {
    const std::uint32_t rows = std::min(rowsPerStrip, height - y);
    const tmsize_t wanted = static_cast<tmsize_t>(rows * rowBytes);
    if (TIFFReadEncodedStrip(tiff_, TIFFComputeStrip(tiff_, y, 0), strip.data(), wanted) < wanted) return false;
    for (std::uint32_t r = 0; r < rows; ++r) unpackRow(strip.data() + r * rowBytes, rowOut(y + r));
  }
  return true;
}

}  // namespace

std::unique_ptr<PictureRows> OpenTiffRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                          LoadedPicture& refused) {
  auto rows = std::make_unique<TiffRows>(std::move(file));
  if (rows->start(limit, refused) != TiffRows::Start::Rows) return nullptr;
  return rows;
}

}  // namespace ink
