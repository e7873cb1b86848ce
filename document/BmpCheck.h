// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A strict check of a BMP file's headers and pixel data, run before the
// pixels are decoded: a lenient decoder fills in whatever a damaged file
// lacks, and a person should be told the file is damaged instead.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ink {

// What the headers of a BMP file that passed CheckBmpHeaders say.
struct BmpInfo {
  std::int64_t width = 0, height = 0;  // both above 0
  bool topDown = false;                // the top row comes first
  std::uint32_t headerSize = 0, bits = 0, compression = 0, offset = 0, imageSize = 0;
  std::uint32_t colours = 0;                    // palette entries the pixels may use (8 bits or fewer)
  std::size_t paletteAt = 0, paletteEntry = 4;  // where the palette starts, bytes an entry
  std::uint32_t masks[4] = {};                  // red, green, blue and alpha of 16- and 32-bit pixels
  std::uint64_t stride = 0;                     // bytes a row of uncompressed pixels
  bool rle() const { return compression == 1 || compression == 2; }
  // The uncompressed 24-bit kind the program writes, read a row at a time.
  bool plain24() const { return bits == 24 && compression == 0; }
};

// The picture size a BMP file's first bytes declare: false when they hold no
// BMP header to tell it.
bool BmpDeclaredSize(const std::uint8_t* data, std::size_t available, std::int64_t& width, std::int64_t& height);

// Checks the headers, masks and palette layout in the first `available`
// bytes of a file of fileSize bytes: "" and info when they are sound,
// otherwise a short reason for the person (a kind of BMP the program does
// not read says it is not supported).
std::string CheckBmpHeaders(const std::uint8_t* data, std::size_t available, std::uint64_t fileSize, BmpInfo& info);

// Checks the pixel data of the whole file (size bytes): compressed runs stay
// inside the picture, and every colour index inside the palette.
std::string CheckBmpPixels(const BmpInfo& info, const std::uint8_t* data, std::size_t size);

}  // namespace ink
