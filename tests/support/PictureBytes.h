// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of picture files of each kind the program reads, made here so a
// test can cut, grow or inflate them: BMP (24-bit, 8-bit palette, run-length),
// GIF, and through Qt's writers JPEG (baseline and progressive), PNG
// (plain and interlaced) and TIFF; MNG and CMYK JPEG.
#include <cstdio>  // before the JPEG library's header, which needs FILE
#include <jpeglib.h>

#include <functional>
#include <string>
#include <vector>

#include "surface/Surface.h"

namespace ink {

// A picture of 16 colours in blocks, so paletted and compressed files hold it exactly.
Surface SixteenColours(int width, int height);

std::string Bmp24Bytes(const Surface& picture);
// 8 bits a pixel with a palette of the picture's colours (at most 256),
// run-length compressed or not.
std::string Bmp8Bytes(const Surface& picture, bool runLengths);
// A GIF file of the picture's colours (at most 256).
std::string GifBytes(const Surface& picture);
// "jpeg" (progressive or not), "png", "tiff", "webp" through Qt's writers; "png"
// interlaced through the PNG library.
std::string QtBytes(const Surface& picture, const char* format, bool progressive = false, int quality = 90);
std::string InterlacedPngBytes(const Surface& picture);

// --- MNG and CMYK JPEG
// An MNG file of a width x height frame showing each PNG file in turn, a
// second apart; or of one frame showing the picture.
std::string MngBytes(int width, int height, const std::vector<std::string>& pngs);
std::string MngBytes(const Surface& picture);
// A JPEG file of the picture in cyan, magenta, yellow and black (inverted,
// as such files store them, with no black), through the JPEG library.
std::string CmykJpegBytes(const Surface& picture);
// A JPEG file made by the JPEG library from rows of `channels` bytes a pixel
// (1: grey, 4: CMYK): `settings` changes the library's defaults (how the file
// is stored, its scans), `fill(y, row)` writes each row.
std::string LibraryJpegBytes(int width, int height, int channels,
                             const std::function<void(jpeg_compress_struct&)>& settings,
                             const std::function<void(int, unsigned char*)>& fill);
// --- end of MNG and CMYK JPEG

// The kinds above, by name, for tables of tests.
struct PictureKind {
  const char* name;  // also the file's extension after the dot
  std::string (*bytes)(const Surface&);
};
const std::vector<PictureKind>& EveryPictureKind();

}  // namespace ink
