// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving a picture in the format its file name promises: a name ending in
// .jpg or .jpeg is written as a JPEG file, .png as a PNG file (any letter
// case), every other name as the 24-bit BMP file SaveBitmap24 writes. All go
// through the same file replacement (document/PictureFile.h).
#include <cstddef>
#include <memory>
#include <string>

#include "document/PictureFile.h"
#include "surface/Surface.h"

namespace ink {

enum class SavedFormat { Bmp, Jpeg, Png };

SavedFormat SavedFormatOf(const std::string& path);

// The JPEG quality the program saves at, 0 to 100.
inline constexpr int JpegQuality = 92;

// Writes the picture in the format its name asks for; "" on success,
// otherwise why it failed (the target is then unchanged).
std::string SavePicture(const Surface& picture, const std::string& path, SaveSync sync = SaveSync::ToDisk);

// A JPEG or PNG file written a few rows at a time, from the top row down, as
// the rows come: the picture is never held whole.
class RowsEncoder {
 public:
  virtual ~RowsEncoder() = default;
  // "" while the file can be written, otherwise why not.
  virtual const std::string& error() const = 0;
  // The next `count` rows, row i at rows + i * stride.
  virtual bool writeRows(const StoredPixel* rows, std::ptrdiff_t stride, int count) = 0;
  // Ends the file once every row is written and puts it in the target's place; "" on success.
  virtual std::string finish(SaveSync sync) = 0;
};

// An encoder for a JPEG or PNG file (format is not Bmp) of that size.
std::unique_ptr<RowsEncoder> OpenRowsEncoder(SavedFormat format, const std::string& path, int width, int height);

}  // namespace ink

namespace ink {

// The two encoders behind OpenRowsEncoder (document/JpegEncoder.cpp, document/PngEncoder.cpp).
std::unique_ptr<RowsEncoder> OpenJpegEncoder(const std::string& path, int width, int height);
std::unique_ptr<RowsEncoder> OpenPngEncoder(const std::string& path, int width, int height);

}  // namespace ink
