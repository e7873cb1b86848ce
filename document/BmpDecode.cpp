// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/BmpDecode.h"

#include <algorithm>
#include <array>
#include <bit>

namespace ink {

namespace {

// Turns the bytes of a checked BMP file into a Surface of stored pixels. DecodeBmp picks one of
// four paths from the compression and bit depth: run lengths, palette indices, plain 24-bit
// triples or masked channels. They share PictureRow, which maps the file's row order to the
// picture's, and the first two look colours up in a table built by Palette. The decoders test no
// bounds themselves, so info must have passed the header and pixel checks first.
StoredPixel Opaque(unsigned red, unsigned green, unsigned blue) { return 0xFF000000u | blue << 16 | green << 8 | red; }

// One channel of a 16- or 32-bit pixel, widened or narrowed to 8 bits.
class Channel {
 public:
  // A zero mask gets shift 0 and maximum 0, since countr_zero would give 32, too far to shift a
  // 32-bit value. Mask 0x7E0 gives shift 5 and maximum 63.
  explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask ? mask >> shift_ : 0) {}
  bool present() const { return mask_ != 0; }
  unsigned operator()(std::uint32_t pixel) const {
    if (max_ == 0) return 0;
    const std::uint64_t v = (pixel & mask_) >> shift_;
    // Adding half of max_ rounds to nearest: 16 of 31 becomes (4080 + 15) / 31 = 132. The 64-bit
    // product leaves room for a mask of all 32 bits.
    return static_cast<unsigned>((v * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::uint64_t max_;
};

std::array<StoredPixel, 256> Palette(const BmpInfo& info, const std::uint8_t* data) {
  std::array<StoredPixel, 256> palette;
  // Entries beyond info.colours stay black, so any 8-bit index reads a set colour.
  palette.fill(Opaque(0, 0, 0));
  for (std::uint32_t i = 0; i < info.colours; ++i) {
    const std::uint8_t* entry = data + info.paletteAt + i * info.paletteEntry;
    palette[i] = Opaque(entry[2], entry[1], entry[0]);
  }
  return palette;
}

// Picture row y (0 at the top) of the file's row `stored` (0 first in the file).
int PictureRow(const BmpInfo& info, std::int64_t stored) {
  // In a bottom-up file of height 10, stored row 0 is picture row 9.
  return static_cast<int>(info.topDown ? stored : info.height - 1 - stored);
}

void DecodeIndexed(const BmpInfo& info, const std::uint8_t* pixels, const std::array<StoredPixel, 256>& palette,
                   Surface& out) {
  const int bits = static_cast<int>(info.bits), perByte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (std::int64_t stored = 0; stored < info.height; ++stored) {
    const std::uint8_t* in = pixels + stored * info.stride;
    StoredPixel* row = out.row(PictureRow(info, stored));
    for (int x = 0; x < out.width(); ++x) {
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      const int shift = 8 - bits * (x % perByte + 1);
      row[x] = palette[(in[x / perByte] >> shift) & mask];
    }
  }
}

void DecodeMasked(const BmpInfo& info, const std::uint8_t* pixels, Surface& out) {
  const Channel red(info.masks[0]), green(info.masks[1]), blue(info.masks[2]), alpha(info.masks[3]);
  const int bytes = static_cast<int>(info.bits / 8);
  for (std::int64_t stored = 0; stored < info.height; ++stored) {
    const std::uint8_t* in = pixels + stored * info.stride;
    StoredPixel* row = out.row(PictureRow(info, stored));
    for (int x = 0; x < out.width(); ++x, in += bytes) {
      // The fourth byte is cast before its shift because 24 places could push it into an int's
      // sign bit.
      const std::uint32_t p =
          bytes == 2 ? in[0] | in[1] << 8 : in[0] | in[1] << 8 | in[2] << 16 | static_cast<std::uint32_t>(in[3]) << 24;
      if (!alpha.present()) {
        row[x] = Opaque(red(p), green(p), blue(p));
      } else {
        row[x] = StoredOverWhite(red(p), green(p), blue(p), alpha(p));
      }
    }
  }
}

// Run-length data, checked already: every run lies inside the picture and
// every index inside the palette. Pixels no run reaches are transparent,
// laid over white.
void DecodeRunLengths(const BmpInfo& info, const std::uint8_t* p, std::size_t n,
                      const std::array<StoredPixel, 256>& palette, Surface& out) {
  out.fill(White);
  const bool eight = info.bits == 8;
  std::int64_t x = 0, y = 0;
  // x and y count in file order; PictureRow flips y only when a pixel is written.
  auto put = [&](int index) {
    out.row(PictureRow(info, y))[x] = palette[index];
    ++x;
  };
  for (std::size_t at = 0; at + 2 <= n;) {
    const int count = p[at], value = p[at + 1];
    at += 2;
    if (count > 0) {
      // At 4 bits a run alternates the two halves of its byte: count 3 with 0x1F gives 1, 15, 1.
      for (int i = 0; i < count; ++i) put(eight ? value : (i % 2 == 0 ? value >> 4 : value & 15));
      continue;
    }
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      x += p[at];
      y += p[at + 1];
      at += 2;
    } else {
      const std::size_t bytes = eight ? value : (value + 1) / 2;
      for (int i = 0; i < value; ++i) put(eight ? p[at + i] : (i % 2 == 0 ? p[at + i / 2] >> 4 : p[at + i / 2] & 15));
      // Literal runs are padded to an even length: five 4-bit pixels take 3 bytes, and at moves by
      // 4.
      at += (bytes + 1) & ~std::size_t{1};
    }
  }
}

}  // namespace

Surface DecodeBmp(const BmpInfo& info, const std::uint8_t* data, std::size_t size) {
  Surface out = Surface::Unfilled(static_cast<int>(info.width), static_cast<int>(info.height));
  const std::uint8_t* pixels = data + info.offset;
  if (info.rle()) {
    // An imageSize of zero means the data runs to the end of the file.
    const std::size_t length = info.imageSize ? info.imageSize : size - info.offset;
    DecodeRunLengths(info, pixels, length, Palette(info, data), out);
  } else if (info.bits <= 8) {
    DecodeIndexed(info, pixels, Palette(info, data), out);
  } else if (info.bits == 24) {
    for (std::int64_t stored = 0; stored < info.height; ++stored) {
      const std::uint8_t* in = pixels + stored * info.stride;
      StoredPixel* row = out.row(PictureRow(info, stored));
      for (int x = 0; x < out.width(); ++x) row[x] = Opaque(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
    }
  } else {
    DecodeMasked(info, pixels, out);
  }
  return out;
}

}  // namespace ink
