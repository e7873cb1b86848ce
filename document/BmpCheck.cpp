// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/BmpCheck.h"

#include <algorithm>
#include <bit>

namespace ink {

namespace {

// Judges a BMP file in two passes and answers with an empty string or the first fault found.
// CheckBmpHeaders needs just the start of the file plus its full length, and fills a BmpInfo when
// it passes. CheckBmpPixels takes that BmpInfo with the whole file and walks the compressed runs
// or the palette indices. BmpDeclaredSize is a lighter look that reads the size without judging
// it.
constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_JPEG = 4, BI_PNG = 5,
                        BI_ALPHABITFIELDS = 6;
// Beyond 25400 dots per inch a density is no measurement of a real picture.
constexpr std::int64_t MaxDensity = 1000000;  // pixels per metre
constexpr std::size_t FileHeaderBytes = 14;

// Little-endian reads that give 0 instead of going past the end, so a caller that must tell absent
// bytes from a real 0 has to test the length itself.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::uint32_t u32(std::size_t at) const {
    // The top byte is widened before its shift, because shifting 0x80 or more by 24 does not fit a
    // signed int.
    return at + 4 <= size ? data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t{data[at + 3]} << 24 : 0;
  }
  std::uint16_t u16(std::size_t at) const {
    return at + 2 <= size ? static_cast<std::uint16_t>(data[at] | data[at + 1] << 8) : 0;
  }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
};

bool KnownHeaderSize(std::uint32_t size) {
  return size == 12 || size == 16 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

// Tells whether the set bits form one unbroken run. With the trailing zeros shifted out, a run has
// the form 2^k - 1 and shares no bit with its successor: 0x07E0 becomes 0x3F, and 0x3F & 0x40 is
// 0; 0x0500 becomes 5, and 5 & 6 is 4, so it fails. Zero is turned away first, since its 32
// trailing zeros would make the shift undefined.
bool Contiguous(std::uint32_t mask) {
  if (mask == 0) return false;
  std::uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

std::string CheckMasks(const std::uint32_t* masks, int count, int bitCount) {
  std::uint32_t seen = 0;
  // 32 is handled apart because shifting a 32-bit value by 32 is undefined; 16 bits give 0xFFFF.
  const std::uint32_t usable = bitCount == 32 ? 0xFFFFFFFFu : (1u << bitCount) - 1;
  for (int i = 0; i < count; ++i) {
    std::uint32_t m = masks[i];
    if (i == 3 && m == 0) continue;  // no alpha
    if (!Contiguous(m) || (m & ~usable) || (m & seen)) return "its colour masks are invalid";
    seen |= m;
  }
  return "";
}

// Walks an RLE stream: every run must stay inside its row and the picture, and
// every colour index inside the palette.
std::string CheckRle(const std::uint8_t* p, std::size_t n, std::int64_t width, std::int64_t height, int bits,
                     std::uint32_t colours) {
  std::int64_t x = 0, y = 0;
  auto indexOk = [&](int index) { return static_cast<std::uint32_t>(index) < colours; };
  std::size_t at = 0;
  while (at + 2 <= n) {
    const int count = p[at], value = p[at + 1];
    at += 2;
    if (count > 0) {  // encoded run
      // A run may end exactly at the row's edge but does not wrap: x then stays at width, and
      // another run in that row fails.
      if (x + count > width || y >= height) return "its compressed data runs outside the picture";
      // A 4-bit run alternates two indices, high half first, so the low half counts just from two
      // pixels on: one pixel of 0x3F with 4 colours passes on index 3.
      if (bits == 8 ? !indexOk(value) : !indexOk(value >> 4) || (count > 1 && !indexOk(value & 15)))
        return "it uses colours its palette does not have";
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of picture
        return "";
      case 2: {  // delta
        if (at + 2 > n) return "its compressed data is incomplete";
        x += p[at];
        y += p[at + 1];
        at += 2;
        // The position may rest at a row's right edge or at the start of the row after the last,
        // since no pixel is placed there yet.
        if (x > width || y > height || (y == height && x > 0)) return "its compressed data runs outside the picture";
        break;
      }
      default: {  // absolute run of `value` pixels
        const int pixels = value;
        const std::size_t bytes = bits == 8 ? pixels : (pixels + 1) / 2;
        if (x + pixels > width || y >= height) return "its compressed data runs outside the picture";
        // The padding byte is not demanded here; if it is absent, `at` passes n and the loop ends
        // as incomplete.
        if (at + bytes > n) return "its compressed data is incomplete";
        for (int i = 0; i < pixels; ++i) {
          int index = bits == 8 ? p[at + i] : (i % 2 == 0 ? p[at + i / 2] >> 4 : p[at + i / 2] & 15);
          if (!indexOk(index)) return "it uses colours its palette does not have";
        }
        // For example, 5 pixels of 4 bits take 3 bytes and advance by 4.
        at += (bytes + 1) & ~std::size_t{1};  // runs are padded to whole words
        x += pixels;
      }
    }
    // y may equal height, because the last row can have its own end of line before the end of
    // picture.
    if (y > height) return "its compressed data runs outside the picture";
  }
  return "its compressed data is incomplete";
}

std::string CheckIndices(const std::uint8_t* p, std::int64_t width, std::int64_t height, int bits, std::uint64_t stride,
                         std::uint32_t colours) {
  // A palette that covers each value the bits can hold needs no scan, such as 256 colours at 8
  // bits.
  if (colours >= (1u << bits)) return "";
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* row = p + static_cast<std::size_t>(y) * stride;
    for (std::int64_t x = 0; x < width; ++x) {
      std::uint32_t index;
      // Pixels are packed from the high bits down: at 1 bit, pixel 9 is row[1] shifted right by 6.
      if (bits == 8)
        index = row[x];
      else if (bits == 4)
        index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
      else if (bits == 2)
        index = (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
      else
        index = (row[x / 8] >> (7 - x % 8)) & 1;
      if (index >= colours) return "it uses colours its palette does not have";
    }
  }
  return "";
}

}  // namespace

bool BmpDeclaredSize(const std::uint8_t* data, std::size_t available, std::int64_t& width, std::int64_t& height) {
  const Reader r{data, available};
  if (available < FileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t headerSize = r.u32(14);
  if (headerSize == 12) {
    width = r.u16(18);
    height = static_cast<std::int16_t>(r.u16(20));
  } else if (KnownHeaderSize(headerSize) && available >= 26) {
    width = r.i32(18);
    height = r.i32(22);
  } else {
    return false;
  }
  if (height < 0) height = -height;
  return true;
}

// `available` may cover less than the file, so pixel data is measured against fileSize; info stays
// untouched unless the checks pass.
std::string CheckBmpHeaders(const std::uint8_t* data, std::size_t available, std::uint64_t fileSize, BmpInfo& info) {
  const Reader r{data, available};
  if (available < FileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M') return "it is not a BMP file";
  const std::uint32_t declaredFileSize = r.u32(2);
  const std::uint32_t offset = r.u32(10);
  const std::uint32_t headerSize = r.u32(14);
  if (declaredFileSize > fileSize) return "the file is shorter than its header says (it may be cut short)";
  if (!KnownHeaderSize(headerSize)) return "its header has an unknown size";
  if (FileHeaderBytes + headerSize > std::min<std::uint64_t>(available, fileSize)) return "its header is incomplete";

  std::int64_t width = 0, height = 0;
  std::uint32_t planes = 0, bits = 0, compression = BI_RGB, imageSize = 0, coloursUsed = 0;
  std::int64_t xDensity = 0, yDensity = 0;
  std::size_t paletteEntry = 4;
  if (headerSize == 12) {  // the oldest form: 16-bit sizes, 3-byte palette entries
    width = r.u16(18);
    height = static_cast<std::int16_t>(r.u16(20));
    planes = r.u16(22);
    bits = r.u16(24);
    paletteEntry = 3;
  } else {
    width = r.i32(18);
    height = r.i32(22);
    planes = r.u16(26);
    bits = r.u16(28);
    // A 16-byte header ends before these fields, which keep their defaults: uncompressed, with a
    // full palette.
    if (headerSize >= 40) {
      compression = r.u32(30);
      imageSize = r.u32(34);
      xDensity = r.i32(38);
      yDensity = r.i32(42);
      coloursUsed = r.u32(46);
    }
  }
  if (planes != 1) return "its header is invalid (planes)";
  if (width <= 0 || height == 0) return "the picture has no size";
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (xDensity < 0 || yDensity < 0 || xDensity > MaxDensity || yDensity > MaxDensity)
    return "its header is invalid (resolution)";
  // Kinds that are sound but that this program does not read.
  if (compression == BI_JPEG || compression == BI_PNG) {
    if (headerSize == 64 && compression == BI_JPEG && bits == 24)
      return "it is compressed in a way only OS/2 uses, which is not supported";
    if (offset >= fileSize || imageSize > fileSize - offset) return "the file is shorter than its header says";
    return "it holds a JPEG or PNG picture inside the BMP file, which is not supported";
  }
  if (headerSize == 64 && compression == BI_BITFIELDS && bits == 1)
    return "it is compressed in a way only OS/2 uses, which is not supported";
  if (bits == 64) return "it has 64 bits a pixel, which is not supported";
  if (compression > BI_ALPHABITFIELDS) return "it uses an unknown compression";
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "its header is invalid (bits per pixel)";
  if ((compression == BI_RLE8 && bits != 8) || (compression == BI_RLE4 && bits != 4) ||
      ((compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) && bits != 16 && bits != 32))
    return "its header is invalid (compression)";
  if (topDown && (compression == BI_RLE8 || compression == BI_RLE4)) return "its header is invalid (compression)";

  // The palette lies between the headers and the pixels.
  const std::size_t headersEnd = FileHeaderBytes + headerSize;
  // After a 40-byte header the masks follow separately, moving the palette's start from byte 54 to
  // 66 or 70; longer headers hold them inside.
  std::size_t masksEnd = headersEnd;
  if (headerSize == 40 && (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS))
    masksEnd += compression == BI_BITFIELDS ? 12 : 16;
  std::uint32_t colours = 0;
  if (bits <= 8) {
    const std::uint32_t maxColours = 1u << bits;
    colours = coloursUsed ? coloursUsed : maxColours;
    // The oldest form has no colour count: its palette fills the gap before the pixels.
    if (headerSize == 12 && offset > headersEnd) colours = std::min<std::uint32_t>(colours, (offset - headersEnd) / 3);
    // Multiplied in 64 bits, so a huge declared count cannot wrap and slip through. With 8 bits, a
    // 40-byte header and no count, 54 + 256 * 4 = 1078 must not pass offset.
    if (masksEnd + static_cast<std::uint64_t>(colours) * paletteEntry > offset)
      return coloursUsed > maxColours ? "its palette size is invalid" : "its palette is incomplete";
    colours = std::min(colours, maxColours);  // entries past those an index can reach are never used
  }
  std::uint32_t masks[4] = {};
  if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
    const std::size_t at = headerSize == 40 ? headersEnd : FileHeaderBytes + 40;
    if (at + 12 > std::min<std::uint64_t>(available, fileSize)) return "its header is incomplete";
    masks[0] = r.u32(at);
    masks[1] = r.u32(at + 4);
    masks[2] = r.u32(at + 8);
    masks[3] = compression == BI_ALPHABITFIELDS || headerSize >= 56 ? r.u32(at + 12) : 0;
    std::string bad = CheckMasks(masks, 4, static_cast<int>(bits));
    if (!bad.empty()) return bad;
  } else if (bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bits == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }
  // This has to precede the subtraction below, which would wrap for an offset past the end.
  if (offset > fileSize || offset < masksEnd) return "its header is invalid (pixel data offset)";

  const std::uint64_t afterOffset = fileSize - offset;
  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, giving 151 / 32 = 4
  // units or 16 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
  if (compression == BI_RLE8 || compression == BI_RLE4) {
    if (imageSize > afterOffset) return "the file is shorter than its header says (it may be cut short)";
  } else {
    // The product fits: the widest 32-bit row, 2^33 - 4 bytes, times 2^31 rows stays below 2^64.
    if (stride * static_cast<std::uint64_t>(height) > afterOffset)
      return "the file is shorter than its header says (it may be cut short)";
    if (imageSize > afterOffset) return "its header is invalid (image size)";
  }
  // The values are positional and must follow the order of BmpInfo's members.
  info = BmpInfo{width,  height,    topDown, headerSize, bits,         compression,
                 offset, imageSize, colours, masksEnd,   paletteEntry, {masks[0], masks[1], masks[2], masks[3]},
                 stride};
  return "";
}

// Expects info from a CheckBmpHeaders call that returned an empty string. Lengths are compared
// again because size is given separately from the fileSize used there.
std::string CheckBmpPixels(const BmpInfo& info, const std::uint8_t* data, std::size_t size) {
  if (info.offset > size) return "the file is shorter than its header says (it may be cut short)";
  const std::size_t available = size - info.offset;
  const std::uint8_t* pixels = data + info.offset;
  if (info.rle()) {
    // A declared size of 0 lets the stream run to the end of the file.
    const std::size_t length = info.imageSize ? info.imageSize : available;
    if (length > available) return "the file is shorter than its header says (it may be cut short)";
    return CheckRle(pixels, length, info.width, info.height, static_cast<int>(info.bits), info.colours);
  }
  if (info.stride * static_cast<std::uint64_t>(info.height) > available)
    return "the file is shorter than its header says (it may be cut short)";
  if (info.bits <= 8)
    return CheckIndices(pixels, info.width, info.height, static_cast<int>(info.bits), info.stride, info.colours);
  // Above 8 bits there are no palette indices to check, so the length test is enough.
  return "";
}

}  // namespace ink
