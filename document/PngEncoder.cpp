// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files written with libpng, a few rows at a time: the canvas's own
// pixels go in as they lie, the library dropping each pixel's fourth byte.
#include <png.h>

#include <csetjmp>

#include "document/PictureEncoders.h"

namespace ink {

namespace {

constexpr png_uint_32 DotsPerMetre = 3780;  // 96 dots an inch, as the BMP files say

class PngEncoder final : public RowsEncoder {
 public:
  PngEncoder(const std::string& path, int width, int height) : file_(path) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, Failed, Warned);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    if (!info_) {
      error_ = "out of memory";
      return;
    }
    if (!file_.error().empty()) {
      error_ = file_.error();
      return;
    }
    if (setjmp(png_jmpbuf(png_))) return;  // error_ says why
    png_set_write_fn(png_, &file_, Write, Flush);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png_, info_, DotsPerMetre, DotsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png_, info_);
    png_set_filler(png_, 0, PNG_FILLER_AFTER);  // the rows come with a fourth byte a pixel
  }
  ~PngEncoder() override { png_destroy_write_struct(&png_, &info_); }

  const std::string& error() const override { return error_.empty() ? file_.error() : error_; }

  bool writeRows(const StoredPixel* rows, std::ptrdiff_t stride, int count) override {
    if (!error().empty()) return false;
    if (setjmp(png_jmpbuf(png_))) return false;
    for (int i = 0; i < count; ++i) png_write_row(png_, reinterpret_cast<png_const_bytep>(rows + i * stride));
    return error().empty();
  }

  std::string finish(SaveSync sync) override {
    if (!error().empty()) return error();
    if (setjmp(png_jmpbuf(png_))) return error_;
    png_write_end(png_, nullptr);
    return file_.finish(sync);
  }

 private:
  // An error must not return to the library: it jumps back to the call under way.
  [[noreturn]] static void Failed(png_structp png, png_const_charp message) {
    static_cast<PngEncoder*>(png_get_error_ptr(png))->error_ = message ? message : "the PNG file could not be made";
    png_longjmp(png, 1);
  }
  static void Warned(png_structp, png_const_charp) {}
  // A write that fails is remembered by the file; the rest of the bytes go nowhere.
  static void Write(png_structp png, png_bytep data, png_size_t length) {
    static_cast<PictureFileBytes*>(png_get_io_ptr(png))->write(data, length);
  }
  static void Flush(png_structp) {}

  PictureFileBytes file_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::string error_;
};

}  // namespace

std::unique_ptr<RowsEncoder> OpenPngEncoder(const std::string& path, int width, int height) {
  return std::make_unique<PngEncoder>(path, width, height);
}

}  // namespace ink
