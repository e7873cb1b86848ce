// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture read a band of rows at a time from the top down, never held
// whole: plain 24-bit BMP files, JPEG files the JPEG library reads, and PNG
// files that are not interlaced.
#include <memory>
#include <string>

#include "surface/Colour.h"

namespace ink {

// What a reader takes besides the largest picture (MaxPicturePixels).
struct PictureLimit {
  // A picture wider or higher than this (0: any) is refused before it is
  // decoded, as one the reader cannot show (LoadedPicture::oversize).
  int side = 0;
};

class PictureRows {
 public:
  virtual ~PictureRows() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The next `count` rows, below those read before, width() pixels each, into
  // out; false, with the reason in error(), when the file cannot be read.
  virtual bool readNext(int count, StoredPixel* out) = 0;
  // False when the first readNext must ask for every row at once.
  virtual bool readsInBands() const { return true; }
  // Whether readPart works: a picture whose rows can be read a part at a
  // time and in any order (a plain BMP file).
  virtual bool readsParts() const { return false; }
  // Columns left..left + columns - 1 of rows top..top + count - 1 into out,
  // `columns` pixels a row; safe from several threads at once. Only where
  // readsParts(); false, with the reason in error(), when the file cannot
  // be read (error() is then not to be read from several threads).
  virtual bool readPart(int top, int count, int left, int columns, StoredPixel* out);
  // After the last part: false, with the reason in error(), when the file
  // changed while it was read. (readNext checks at the last row itself.)
  virtual bool finishParts() { return true; }
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// The rows of the picture at path, a band at a time, when it is one of the
// kinds above, exactly as LoadPicture would read it; nothing for any other
// picture, and for a file LoadPicture refuses before reading its pixels.
std::unique_ptr<PictureRows> OpenPictureRows(const std::string& path, const PictureLimit& limit = {});

}  // namespace ink
