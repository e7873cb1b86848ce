// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG files written with the JPEG library itself (libjpeg-turbo), a few rows
// at a time: the canvas's own pixels (red, green, blue and a fourth byte) go
// in as they lie, with no converted copy.
#include <vector>

#include "document/JpegErrors.h"
#include "document/PictureEncoders.h"

#ifndef JCS_EXTENSIONS
#error "needs libjpeg-turbo, for rows in the canvas's own pixel layout"
#endif

namespace ink {

namespace {

constexpr std::size_t OutputChunk = 64 * 1024;
constexpr int DotsPerInch = 96;  // as the BMP files say

// The library's output goes through a buffer into the saved file.
struct Destination {
  jpeg_destination_mgr manager{};
  PictureFileBytes* file = nullptr;
  std::vector<JOCTET> buffer = std::vector<JOCTET>(OutputChunk);
};

Destination& DestinationOf(j_compress_ptr info) { return *reinterpret_cast<Destination*>(info->dest); }

void StartBuffer(j_compress_ptr info) {
  Destination& out = DestinationOf(info);
  out.manager.next_output_byte = out.buffer.data();
  out.manager.free_in_buffer = out.buffer.size();
}

// A full buffer (the library ignores free_in_buffer here). A write that fails
// is remembered by the file; the rest of the bytes go nowhere.
boolean PassFullBuffer(j_compress_ptr info) {
  Destination& out = DestinationOf(info);
  out.file->write(out.buffer.data(), out.buffer.size());
  StartBuffer(info);
  return TRUE;
}

void PassLastBytes(j_compress_ptr info) {
  Destination& out = DestinationOf(info);
  out.file->write(out.buffer.data(), out.buffer.size() - out.manager.free_in_buffer);
}

class JpegEncoder final : public RowsEncoder {
 public:
  JpegEncoder(const std::string& path, int width, int height) : file_(path) {
    info_.err = UseErrorJump(jump_);
    jpeg_create_compress(&info_);
    destination_.file = &file_;
    destination_.manager.init_destination = StartBuffer;
    destination_.manager.empty_output_buffer = PassFullBuffer;
    destination_.manager.term_destination = PassLastBytes;
    info_.dest = &destination_.manager;
    if (!file_.error().empty()) {
      error_ = file_.error();
      return;
    }
    if (setjmp(jump_.back)) {
      error_ = jump_.message;
      return;
    }
    info_.image_width = static_cast<JDIMENSION>(width);
    info_.image_height = static_cast<JDIMENSION>(height);
    info_.input_components = 4;
    info_.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&info_);
    jpeg_set_quality(&info_, JpegQuality, TRUE);
    info_.density_unit = 1;  // dots an inch
    info_.X_density = info_.Y_density = DotsPerInch;
    jpeg_start_compress(&info_, TRUE);
  }
  ~JpegEncoder() override { jpeg_destroy_compress(&info_); }

  const std::string& error() const override { return error_.empty() ? file_.error() : error_; }

  bool writeRows(const StoredPixel* rows, std::ptrdiff_t stride, int count) override {
    if (!error().empty()) return false;
    if (setjmp(jump_.back)) {
      error_ = jump_.message;
      return false;
    }
    for (int i = 0; i < count; ++i) {
      // The library only reads the rows it is given.
      auto* row = reinterpret_cast<JSAMPROW>(const_cast<StoredPixel*>(rows + i * stride));
      jpeg_write_scanlines(&info_, &row, 1);
    }
    return error().empty();
  }

  std::string finish(SaveSync sync) override {
    if (!error().empty()) return error();
    if (setjmp(jump_.back)) return jump_.message;
    jpeg_finish_compress(&info_);
    return file_.finish(sync);
  }

 private:
  PictureFileBytes file_;
  JpegErrorJump jump_;
  jpeg_compress_struct info_{};
  Destination destination_;
  std::string error_;
};

}  // namespace

std::unique_ptr<RowsEncoder> OpenJpegEncoder(const std::string& path, int width, int height) {
  return std::make_unique<JpegEncoder>(path, width, height);
}

}  // namespace ink
