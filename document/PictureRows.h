#pragma once
// A picture read a band of rows at a time from the top down, never held
// whole: plain 24-bit BMP files and JPEG files.
#include <memory>
#include <string>

#include "surface/Colour.h"

namespace ink {

class PictureRows {
 public:
  virtual ~PictureRows() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The next `count` rows, below those read before, width() pixels each, into
  // out; false, with the reason in error(), when the file cannot be read.
  virtual bool readNext(int count, StoredPixel* out) = 0;
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// The rows of the picture at path when it is a plain 24-bit BMP or a JPEG
// file whose rows come out as they would from LoadPicture; nothing for any
// other picture, and for a file LoadPicture would refuse.
std::unique_ptr<PictureRows> OpenPictureRows(const std::string& path);

}  // namespace ink
