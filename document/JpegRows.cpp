#include "document/JpegRows.h"

#include "document/JpegErrors.h"

#ifndef JCS_EXTENSIONS
#error "needs libjpeg-turbo, for rows in the canvas's own pixel layout"
#endif

#include "document/JpegCheck.h"
#include "document/MappedFile.h"
#include "document/PictureFile.h"

namespace ink {

namespace {

class JpegRows final : public PictureRows {
 public:
  explicit JpegRows(std::unique_ptr<MappedFile> file) : file_(std::move(file)) {
    info_.err = UseErrorJump(jump_);
    jpeg_create_decompress(&info_);
  }
  ~JpegRows() override { jpeg_destroy_decompress(&info_); }

  // Reads the header and starts decoding; false when this is not a JPEG
  // file whose rows can be read here.
  bool start() {
    if (setjmp(jump_.back)) return false;
    jpeg_mem_src(&info_, file_->data(), static_cast<unsigned long>(file_->size()));
    if (jpeg_read_header(&info_, TRUE) != JPEG_HEADER_OK) return false;
    const bool greyOrColour = (info_.num_components == 1 && info_.jpeg_color_space == JCS_GRAYSCALE) ||
                              (info_.num_components == 3 &&
                               (info_.jpeg_color_space == JCS_YCbCr || info_.jpeg_color_space == JCS_RGB));
    if (!greyOrColour || info_.image_width == 0 || info_.image_height == 0 ||
        static_cast<long long>(info_.image_width) * info_.image_height > MaxPicturePixels)
      return false;
    // Red, green, blue and a fourth byte of 255: the canvas's own pixels.
    info_.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&info_);
    return info_.output_components == 4;
  }

  int width() const override { return static_cast<int>(info_.output_width); }
  int height() const override { return static_cast<int>(info_.output_height); }

  bool readNext(int count, StoredPixel* out) override {
    if (setjmp(jump_.back)) {
      error_ = jump_.message;
      return false;
    }
    for (int done = 0; done < count && info_.output_scanline < info_.output_height;) {
      JSAMPROW row = reinterpret_cast<JSAMPROW>(out + static_cast<std::size_t>(done) * info_.output_width);
      done += static_cast<int>(jpeg_read_scanlines(&info_, &row, 1));
    }
    // The fourth byte is the fixed 255 whatever the library leaves there.
    for (std::size_t i = 0, n = static_cast<std::size_t>(count) * info_.output_width; i < n; ++i) out[i] |= 0xFF000000u;
    return true;
  }

 private:
  std::unique_ptr<MappedFile> file_;
  JpegErrorJump jump_;
  jpeg_decompress_struct info_{};
};

}  // namespace

std::unique_ptr<PictureRows> OpenJpegRows(std::unique_ptr<MappedFile> file) {
  const std::uint8_t* data = file->data();
  if (file->size() < 4 || data[0] != 0xFF || data[1] != 0xD8 || !JpegLooksComplete(data, file->size())) return nullptr;
  auto rows = std::make_unique<JpegRows>(std::move(file));
  if (!rows->start()) return nullptr;
  return rows;
}

}  // namespace ink
