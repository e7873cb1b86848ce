// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PngRows.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "document/ReadOnlyFile.h"

namespace ink {

namespace {

constexpr const char* Incomplete = "the picture data is incomplete (the file may be cut short)";

class PngRows final : public PictureRows {
 public:
  explicit PngRows(std::shared_ptr<ReadOnlyFile> file) : file_(std::move(file)) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (png_ && info_) png_set_read_fn(png_, this, ReadPiece);
  }
  ~PngRows() override { png_destroy_read_struct(&png_, &info_, nullptr); }

  bool readsInBands() const override { return !interlaced_; }

  // Reads the header and sets the library to give rows of stored pixels (or
  // of red, green, blue and alpha); false with the refusal in `refused`.
  bool start(const PictureLimit& limit, LoadedPicture& refused) {
    if (!png_ || !info_) {
      refused = {{}, "there is not enough memory"};
      return false;
    }
    if (setjmp(png_jmpbuf(png_))) {
      refused = {{}, failure_};
      return false;
    }
    png_read_info(png_, info_);
    const std::int64_t width = png_get_image_width(png_, info_), height = png_get_image_height(png_, info_);
    if (auto refusal = RefuseDeclaredSize(width, height, limit)) {
      refused = std::move(*refusal);
      return false;
    }
    const int type = png_get_color_type(png_, info_);
    alpha_ = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png_, info_, PNG_INFO_tRNS);
    interlaced_ = png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE;
    // Palettes, grey of few bits and a transparent colour become 8-bit red,
    // green, blue (and alpha); 16-bit channels are rounded to 8.
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    if (!alpha_) png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);  // R, G, B, 255: the stored pixel
    if (interlaced_) png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    if (png_get_rowbytes(png_, info_) != static_cast<std::size_t>(width) * 4) {
      refused = {{}, "the file is damaged (its pixels cannot be read)"};
      return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    return true;
  }

  int width() const override { return width_; }
  int height() const override { return height_; }

  bool readNext(int count, StoredPixel* out) override {
    count = std::min(count, height_ - next_);
    // Nothing here may need destroying when the library jumps back on an error.
    if (interlaced_ && rowPointers_.empty()) rowPointers_.resize(static_cast<std::size_t>(height_));
    if (setjmp(png_jmpbuf(png_))) {
      error_ = failure_;
      return false;
    }
    auto row = [&](int i) { return reinterpret_cast<png_bytep>(out + static_cast<std::size_t>(i) * width_); };
    if (interlaced_) {
      // Every pass covers the whole picture: it is read in one go.
      if (next_ != 0 || count != height_) {
        error_ = "an interlaced picture is read whole";
        return false;
      }
      for (int i = 0; i < height_; ++i) rowPointers_[i] = row(i);
      png_read_image(png_, rowPointers_.data());
    } else {
      for (int i = 0; i < count; ++i) png_read_row(png_, row(i), nullptr);
    }
    if (alpha_) LayOverWhite(out, static_cast<std::size_t>(count) * width_);
    next_ += count;
    if (next_ == height_) {
      png_read_end(png_, nullptr);  // the chunks after the pixels, to the end marker
      error_ = file_->changedSinceOpened();
    }
    return error_.empty();
  }

 private:
  // Ends the reading with `why` (and the library's message after it, in brackets).
  [[noreturn]] static void Fail(png_structp png, const char* why, const char* message = nullptr) {
    auto* self = static_cast<PngRows*>(png_get_error_ptr(png));
    self->failure_ = message ? std::string(why) + " (" + message + ")" : std::string(why);
    png_longjmp(png, 1);
  }
  [[noreturn]] static void OnError(png_structp png, png_const_charp message) {
    Fail(png, "the file is damaged", message);
  }
  static void OnWarning(png_structp, png_const_charp) {}  // the pixels are sound: nothing to tell

  // The library's input: the file, read through the system a piece at a time.
  static void ReadPiece(png_structp png, png_bytep to, png_size_t count) {
    auto* self = static_cast<PngRows*>(png_get_io_ptr(png));
    while (count > 0) {
      if (self->at_ == self->got_) {
        const std::ptrdiff_t n = self->file_->readUpTo(self->piece_, sizeof self->piece_, self->fileAt_);
        if (n < 0) Fail(png, self->file_->error().c_str());
        if (n == 0) Fail(png, self->fileAt_ < self->file_->size() ? CutShortWhileRead : Incomplete);
        self->fileAt_ += static_cast<std::uint64_t>(n);
        self->at_ = 0;
        self->got_ = static_cast<std::size_t>(n);
      }
      const std::size_t take = std::min(count, self->got_ - self->at_);
      std::copy_n(self->piece_ + self->at_, take, to);
      self->at_ += take;
      to += take;
      count -= take;
    }
  }

  std::shared_ptr<ReadOnlyFile> file_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::string failure_;
  std::vector<png_bytep> rowPointers_;  // an interlaced picture's rows, for the library
  bool alpha_ = false, interlaced_ = false;
  int width_ = 0, height_ = 0, next_ = 0;  // next_: the row readNext reads first
  std::uint64_t fileAt_ = 0;               // where the next piece of the file starts
  std::uint8_t piece_[64 * 1024];
  std::size_t at_ = 0, got_ = 0;  // the piece's bytes taken and held
};

}  // namespace

std::unique_ptr<PictureRows> OpenPngRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                         LoadedPicture& refused) {
  auto rows = std::make_unique<PngRows>(std::move(file));
  if (!rows->start(limit, refused)) return nullptr;
  return rows;
}

}  // namespace ink
