// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/WebpRows.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <vector>

#include "document/ReadOnlyFile.h"

namespace ink {

namespace {

// Turns a WebP file into canvas pixels in two stages: start() settles the size or refuses the
// file, then a single readNext() decodes into the caller's buffer. The file's bytes stay in memory
// between the two, because still pictures and animation frames are both decoded from them. Both
// paths end in decode(), which also settles the alpha. The width and height come from the parsed
// header, so they count only after start() has succeeded.
constexpr std::size_t HeadBytes = 64 * 1024;

class WebpRows final : public PictureRows {
 public:
  explicit WebpRows(std::shared_ptr<ReadOnlyFile> file) : file_(std::move(file)) {}

  bool readsInBands() const override { return false; }
  int width() const override { return features_.width; }
  int height() const override { return features_.height; }

  // Reads the file and its header; false with the refusal in `refused`.
  bool start(const PictureLimit& limit, LoadedPicture& refused) {
    // The header first, from the start of the file: a picture too large is
    // refused before the rest is read.
    bytes_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file_->size(), HeadBytes)));
    if (!file_->readAt(bytes_.data(), bytes_.size(), 0)) {
      refused = {{}, file_->error()};
      return false;
    }
    VP8StatusCode status = WebPGetFeatures(bytes_.data(), bytes_.size(), &features_);
    if (status == VP8_STATUS_OK)
      if (auto refusal = RefuseDeclaredSize(features_.width, features_.height, limit)) {
        refused = std::move(*refusal);
        return false;
      }
    // Too little data may only mean that the header runs past the first 64 KB, so the whole file
    // is read before judging; other errors are final. A file of 65536 bytes or less is already
    // complete and is not read twice.
    if (status == VP8_STATUS_OK || status == VP8_STATUS_NOT_ENOUGH_DATA) {
      if (bytes_.size() < file_->size() && !file_->readAll(bytes_)) {
        refused = {{}, file_->error()};
        return false;
      }
      status = WebPGetFeatures(bytes_.data(), bytes_.size(), &features_);
    }
    if (status != VP8_STATUS_OK) {
      refused = {{}, Why(status)};
      return false;
    }
    // Checked again because the first check is skipped when the head was too short to give a size.
    if (auto refusal = RefuseDeclaredSize(features_.width, features_.height, limit)) {
      refused = std::move(*refusal);
      return false;
    }
    if (features_.width <= 0 || features_.height <= 0) {
      refused = {{}, "the picture has no pixels"};
      return false;
    }
    return true;
  }

  bool readNext(int count, StoredPixel* out) override {
    if (read_ || count != height()) {
      error_ = "a WebP picture is read whole";
      return false;
    }
    // Set before decoding, so a failed decode cannot be tried again on the same object.
    read_ = true;
    if (!(features_.has_animation ? readFirstFrame(out)
                                  : decode(bytes_.data(), bytes_.size(), out, {0, 0, width(), height()})))
      return false;
    // Even fully decoded pixels are refused when the file reports a change since it was opened.
    error_ = file_->changedSinceOpened();
    return error_.empty();
  }

 private:
  static std::string Why(VP8StatusCode status) {
    if (status == VP8_STATUS_NOT_ENOUGH_DATA) return "the picture data is incomplete (the file may be cut short)";
    if (status == VP8_STATUS_OUT_OF_MEMORY) return "there is not enough memory";
    if (status == VP8_STATUS_UNSUPPORTED_FEATURE) return "the file uses a kind of WebP this program cannot read";
    return "the file is damaged";
  }

  // Decodes a still picture's data into `area` of the picture (rows width() pixels apart).
  bool decode(const std::uint8_t* data, std::size_t size, StoredPixel* out, Rect area) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
      error_ = "the WebP library is not the one the program was built with";
      return false;
    }
    // In a picture 100 pixels wide, an area at x 10, y 20 starts at pixel 20 * 100 + 10 = 2010.
    StoredPixel* first = out + static_cast<std::size_t>(area.y) * width() + area.x;
    // Red, green, blue and alpha bytes: the canvas's own layout.
    config.output.colorspace = MODE_RGBA;
    // The library writes into the caller's memory and does not own it, so WebPFreeDecBuffer below
    // leaves the pixels alone.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(first);
    config.output.u.RGBA.stride = width() * 4;
    // The last row counts only the area's own width, as a full stride could reach past the
    // buffer's end for a frame set in from the left. With width 100 and an area of 30 by 5 this is
    // (4 * 100 + 30) * 4 = 1720 bytes. The area must be at least one row high.
    config.output.u.RGBA.size = (static_cast<std::size_t>(area.h - 1) * width() + area.w) * 4;
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
      error_ = Why(status);
      return false;
    }
    // Alpha the header does not announce is ignored, as Qt's decoder ignores it.
    for (int y = 0; y < area.h; ++y) {
      StoredPixel* row = first + static_cast<std::size_t>(y) * width();
      if (features_.has_alpha)
        LayOverWhite(row, static_cast<std::size_t>(area.w));
      else
        for (int x = 0; x < area.w; ++x) row[x] |= 0xFF000000u;
    }
    return true;
  }

  // An animation's first frame at its place on white.
  bool readFirstFrame(StoredPixel* out) {
    const WebPData data{bytes_.data(), bytes_.size()};
    WebPDemuxer* demux = WebPDemux(&data);
    // Zeroed so that the area below is empty and the release harmless when no frame was found.
    WebPIterator frame{};
    bool ok = demux && WebPDemuxGetFrame(demux, 1, &frame);
    const Rect area{frame.x_offset, frame.y_offset, frame.width, frame.height};
    // decode() does not check the area against the picture, so a frame reaching outside it must be
    // stopped here.
    if (!ok || area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > width() ||
        area.y + area.h > height()) {
      error_ = "the file is damaged";
      ok = false;
    } else {
      std::fill(out, out + static_cast<std::size_t>(width()) * height(), ToStored(White));
      // The demuxer and iterator are released only after this, since the frame's data is reached
      // through them.
      ok = decode(frame.fragment.bytes, frame.fragment.size, out, area);
    }
    WebPDemuxReleaseIterator(&frame);
    WebPDemuxDelete(demux);
    return ok;
  }

  std::shared_ptr<ReadOnlyFile> file_;
  std::vector<std::uint8_t> bytes_;
  WebPBitstreamFeatures features_{};
  bool read_ = false;
};

}  // namespace

std::unique_ptr<PictureRows> OpenWebpRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                          LoadedPicture& refused) {
  auto rows = std::make_unique<WebpRows>(std::move(file));
  if (!rows->start(limit, refused)) return nullptr;
  return rows;
}

}  // namespace ink
