// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/JpegRows.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#ifndef JCS_EXTENSIONS
#error "needs libjpeg-turbo, for rows in the canvas's own pixel layout"
#endif

#include "document/JpegErrors.h"
#include "document/ReadOnlyFile.h"

namespace ink {

namespace {

constexpr const char* Incomplete = "the picture data is incomplete (the file may be cut short)";

// Warnings that leave every pixel as the file means it.
bool Harmless(int code) {
  return code == JWRN_EXTRANEOUS_DATA || code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC;
}

// A warning of damaged data ends the decoding at once, like an error: the
// library would go on to the end of the picture with grey, which for a size
// field raised to 16384 x 16384 means filling a picture that was never there.
void KeepWarning(j_common_ptr info, int level) {
  if (level >= 0) return;  // tracing, not a warning
  auto* error = reinterpret_cast<JpegErrorJump*>(info->err);
  ++error->library.num_warnings;
  if (Harmless(error->library.msg_code)) return;
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  std::snprintf(error->message, sizeof error->message, "the picture data is damaged (%s)", text);
  error->ours = true;
  std::longjmp(error->back, 1);
}

// The library's input: the file, read through the system a piece at a time.
struct FileSource {
  jpeg_source_mgr library;
  ReadOnlyFile* file;
  std::uint64_t next = 0;  // where the next piece starts
  JOCTET piece[64 * 1024];
};

void NoOp(j_decompress_ptr) {}

// Ends the decoding with `why` as the error.
[[noreturn]] void Fail(j_decompress_ptr info, const char* why) {
  auto* error = reinterpret_cast<JpegErrorJump*>(info->err);
  std::snprintf(error->message, sizeof error->message, "%s", why);
  error->ours = true;
  std::longjmp(error->back, 1);
}

boolean FillPiece(j_decompress_ptr info) {
  auto* source = reinterpret_cast<FileSource*>(info->src);
  const std::ptrdiff_t n = source->file->readUpTo(source->piece, sizeof source->piece, source->next);
  if (n < 0) Fail(info, source->file->error().c_str());
  // The library asks past the end only of a JPEG that ends too soon.
  if (n == 0) Fail(info, source->next < source->file->size() ? CutShortWhileRead : Incomplete);
  source->library.next_input_byte = source->piece;
  source->library.bytes_in_buffer = static_cast<std::size_t>(n);
  source->next += static_cast<std::uint64_t>(n);
  return TRUE;
}

void SkipBytes(j_decompress_ptr info, long count) {
  auto* source = reinterpret_cast<FileSource*>(info->src);
  if (count <= 0) return;
  const auto skip = static_cast<std::size_t>(count);
  if (skip <= source->library.bytes_in_buffer) {
    source->library.next_input_byte += skip;
    source->library.bytes_in_buffer -= skip;
    return;
  }
  source->next += skip - source->library.bytes_in_buffer;
  source->library.bytes_in_buffer = 0;
}

// No encoder writes more scans than this (libjpeg-turbo's own tools stop a
// file at 500 too); a progressive file of thousands of scans makes the
// library go over the whole picture once a scan, minutes for a small file.
constexpr int MostScans = 500;

void CountScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (info->is_decompressor && decompress->input_scan_number > MostScans)
    Fail(decompress, "the file has more scans than any picture needs (over 500)");
}

// Cyan, magenta, yellow and black as the library gives them (one byte each,
// in that order) become stored pixels in place. The values are taken as
// inverted, 255 for no ink, as the encoders of CMYK files write them: each
// channel of light is its ink's value scaled by the black's, as Qt's JPEG
// decoder has always made them.
void StoredFromInvertedCmyk(StoredPixel* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const StoredPixel p = pixels[i];
    const unsigned k = p >> 24;
    const unsigned red = k * (p & 0xFF) / 255, green = k * ((p >> 8) & 0xFF) / 255, blue = k * ((p >> 16) & 0xFF) / 255;
    pixels[i] = 0xFF000000u | (blue << 16) | (green << 8) | red;
  }
}

class JpegRows final : public PictureRows {
 public:
  explicit JpegRows(std::shared_ptr<ReadOnlyFile> file) : file_(std::move(file)) {
    info_.err = UseErrorJump(jump_);
    jump_.library.emit_message = KeepWarning;  // damaged data ends the decoding
    jpeg_create_decompress(&info_);
    source_ = std::make_unique<FileSource>();
    source_->file = file_.get();
    source_->library.init_source = NoOp;
    source_->library.fill_input_buffer = FillPiece;
    source_->library.skip_input_data = SkipBytes;
    source_->library.resync_to_restart = jpeg_resync_to_restart;
    source_->library.term_source = NoOp;
    info_.src = &source_->library;
    progress_.progress_monitor = CountScans;
    info_.progress = &progress_;
  }
  ~JpegRows() override { jpeg_destroy_decompress(&info_); }

  enum class Start { Rows, OtherDecoder, Refused };
  // Reads the header and starts decoding: whether the rows can be read here;
  // a refusal goes into `refused`.
  Start start(const PictureLimit& limit, LoadedPicture& refused) {
    if (setjmp(jump_.back)) {
      refused = {{}, fatal()};
      return Start::Refused;
    }
    jpeg_read_header(&info_, TRUE);
    if (auto refusal = RefuseDeclaredSize(info_.image_width, info_.image_height, limit)) {
      refused = std::move(*refusal);
      return Start::Refused;
    }
    const bool greyOrColour =
        (info_.num_components == 1 && info_.jpeg_color_space == JCS_GRAYSCALE) ||
        (info_.num_components == 3 && (info_.jpeg_color_space == JCS_YCbCr || info_.jpeg_color_space == JCS_RGB));
    cmyk_ = info_.num_components == 4 && (info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK);
    if (!greyOrColour && !cmyk_) return Start::OtherDecoder;
    // Red, green, blue and a fourth byte of 255: the canvas's own pixels;
    // or cyan, magenta, yellow and black, four bytes too, made red, green
    // and blue where they lie.
    info_.out_color_space = cmyk_ ? JCS_CMYK : JCS_EXT_RGBX;
    // A progressive file is read whole here, to its last scan.
    jpeg_start_decompress(&info_);
    return info_.output_components == 4 ? Start::Rows : Start::OtherDecoder;
  }

  int width() const override { return static_cast<int>(info_.output_width); }
  int height() const override { return static_cast<int>(info_.output_height); }

  bool readNext(int count, StoredPixel* out) override {
    if (setjmp(jump_.back)) {
      error_ = fatal();
      return false;
    }
    for (int done = 0; done < count && info_.output_scanline < info_.output_height;) {
      JSAMPROW row = reinterpret_cast<JSAMPROW>(out + static_cast<std::size_t>(done) * info_.output_width);
      done += static_cast<int>(jpeg_read_scanlines(&info_, &row, 1));
    }
    const std::size_t pixels = static_cast<std::size_t>(count) * info_.output_width;
    if (cmyk_)
      StoredFromInvertedCmyk(out, pixels);
    else  // the fourth byte is the fixed 255 whatever the library leaves there
      for (std::size_t i = 0; i < pixels; ++i) out[i] |= 0xFF000000u;
    if (info_.output_scanline == info_.output_height && !finished_) {
      finished_ = true;
      jpeg_finish_decompress(&info_);  // on to the end marker
      error_ = file_->changedSinceOpened();
      return error_.empty();
    }
    return true;
  }

 private:
  // The fatal error's message for the person: the reader's as it is, the
  // library's as the damage it found.
  std::string fatal() const {
    return jump_.ours ? std::string(jump_.message) : std::string("the file is damaged (") + jump_.message + ")";
  }

  std::shared_ptr<ReadOnlyFile> file_;
  std::unique_ptr<FileSource> source_;
  JpegErrorJump jump_;
  jpeg_decompress_struct info_{};
  jpeg_progress_mgr progress_{};
  bool cmyk_ = false;  // four channels of ink
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<PictureRows> OpenJpegRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                          LoadedPicture& refused) {
  auto rows = std::make_unique<JpegRows>(std::move(file));
  switch (rows->start(limit, refused)) {
    case JpegRows::Start::Rows: return rows;
    case JpegRows::Start::OtherDecoder:
    case JpegRows::Start::Refused: return nullptr;
  }
  return nullptr;
}

}  // namespace ink
