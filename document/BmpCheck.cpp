#include "document/BmpCheck.h"

#include <algorithm>
#include <bit>

namespace ink {

namespace {

constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_JPEG = 4, BI_PNG = 5,
                        BI_ALPHABITFIELDS = 6;
// Beyond 25400 dots per inch a density is no measurement of a real picture.
constexpr std::int64_t MaxDensity = 1000000;  // pixels per metre

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::uint32_t u32(std::size_t at) const {
    return at + 4 <= size ? data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t{data[at + 3]} << 24
                          : 0;
  }
  std::uint16_t u16(std::size_t at) const {
    return at + 2 <= size ? static_cast<std::uint16_t>(data[at] | data[at + 1] << 8) : 0;
  }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
};

bool Contiguous(std::uint32_t mask) {
  if (mask == 0) return false;
  std::uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

std::string CheckMasks(const std::uint32_t* masks, int count, int bitCount) {
  std::uint32_t seen = 0;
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
std::string CheckRle(const std::uint8_t* p, std::size_t n, int width, int height, int bits, std::uint32_t colours) {
  std::int64_t x = 0, y = 0;
  auto indexOk = [&](int index) { return static_cast<std::uint32_t>(index) < colours; };
  std::size_t at = 0;
  while (at + 2 <= n) {
    const int count = p[at], value = p[at + 1];
    at += 2;
    if (count > 0) {  // encoded run
      if (x + count > width || y >= height) return "its compressed data runs outside the picture";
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
        if (x > width || y > height || (y == height && x > 0)) return "its compressed data runs outside the picture";
        break;
      }
      default: {  // absolute run of `value` pixels
        const int pixels = value;
        const std::size_t bytes = bits == 8 ? pixels : (pixels + 1) / 2;
        if (x + pixels > width || y >= height) return "its compressed data runs outside the picture";
        if (at + bytes > n) return "its compressed data is incomplete";
        for (int i = 0; i < pixels; ++i) {
          int index = bits == 8 ? p[at + i] : (i % 2 == 0 ? p[at + i / 2] >> 4 : p[at + i / 2] & 15);
          if (!indexOk(index)) return "it uses colours its palette does not have";
        }
        at += (bytes + 1) & ~std::size_t{1};  // runs are padded to whole words
        x += pixels;
      }
    }
    if (y > height) return "its compressed data runs outside the picture";
  }
  return "its compressed data is incomplete";
}

std::string CheckIndices(const std::uint8_t* p, int width, int height, int bits, std::size_t stride,
                         std::uint32_t colours) {
  if (colours >= (1u << bits)) return "";
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = p + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t index;
      if (bits == 8) index = row[x];
      else if (bits == 4) index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
      else if (bits == 2) index = (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
      else index = (row[x / 8] >> (7 - x % 8)) & 1;
      if (index >= colours) return "it uses colours its palette does not have";
    }
  }
  return "";
}

}  // namespace

std::string CheckBmp(const std::uint8_t* data, std::size_t size) {
  const Reader r{data, size};
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return "it is not a BMP file";
  const std::uint32_t fileSize = r.u32(2);
  const std::uint32_t offset = r.u32(10);
  const std::uint32_t headerSize = r.u32(14);
  if (fileSize > size) return "the file is shorter than its header says (it may be cut short)";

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
  } else if (headerSize == 16 || headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 ||
             headerSize == 108 || headerSize == 124) {
    if (14 + headerSize > size) return "its header is incomplete";
    width = r.i32(18);
    height = r.i32(22);
    planes = r.u16(26);
    bits = r.u16(28);
    if (headerSize >= 40) {
      compression = r.u32(30);
      imageSize = r.u32(34);
      xDensity = r.i32(38);
      yDensity = r.i32(42);
      coloursUsed = r.u32(46);
    }
  } else {
    return "its header has an unknown size";
  }
  if (planes != 1) return "its header is invalid (planes)";
  if (width <= 0 || height == 0) return "the picture has no size";
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (xDensity < 0 || yDensity < 0 || xDensity > MaxDensity || yDensity > MaxDensity)
    return "its header is invalid (resolution)";
  if (compression == BI_JPEG || compression == BI_PNG) {
    if (offset >= size || imageSize > size - offset) return "the file is shorter than its header says";
    return "";  // the embedded picture is checked by its own decoder
  }
  if (compression > BI_ALPHABITFIELDS) return "it uses an unknown compression";
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "its header is invalid (bits per pixel)";
  if ((compression == BI_RLE8 && bits != 8) || (compression == BI_RLE4 && bits != 4) ||
      ((compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) && bits != 16 && bits != 32))
    return "its header is invalid (compression)";
  if (topDown && (compression == BI_RLE8 || compression == BI_RLE4)) return "its header is invalid (compression)";

  // The palette lies between the headers and the pixels.
  const std::size_t headersEnd = 14 + headerSize;
  std::uint32_t colours = 0;
  if (bits <= 8) {
    const std::uint32_t maxColours = 1u << bits;
    if (coloursUsed > maxColours) return "its palette size is invalid";
    colours = coloursUsed ? coloursUsed : maxColours;
    // The oldest form has no colour count: its palette fills the gap before the pixels.
    if (headerSize == 12 && offset > headersEnd) colours = std::min<std::uint32_t>(colours, (offset - headersEnd) / 3);
  }
  std::size_t masksEnd = headersEnd;
  if (headerSize == 40 && (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS))
    masksEnd += compression == BI_BITFIELDS ? 12 : 16;
  if (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS) {
    const std::size_t at = headerSize == 40 ? headersEnd : 14 + 40;
    std::uint32_t masks[4] = {r.u32(at), r.u32(at + 4), r.u32(at + 8),
                              compression == BI_ALPHABITFIELDS || headerSize >= 56 ? r.u32(at + 12) : 0};
    if (at + 12 > size) return "its header is incomplete";
    std::string bad = CheckMasks(masks, 4, static_cast<int>(bits));
    if (!bad.empty()) return bad;
  }
  if (bits <= 8 && masksEnd + static_cast<std::size_t>(colours) * paletteEntry > offset)
    return "its palette is incomplete";
  if (offset > size || offset < masksEnd) return "its header is invalid (pixel data offset)";

  const std::size_t available = size - offset;
  const std::uint8_t* pixels = data + offset;
  if (compression == BI_RLE8 || compression == BI_RLE4) {
    std::size_t length = imageSize ? imageSize : available;
    if (length > available) return "the file is shorter than its header says (it may be cut short)";
    return CheckRle(pixels, length, static_cast<int>(width), static_cast<int>(height), static_cast<int>(bits),
                    colours);
  }
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
  const std::uint64_t needed = stride * static_cast<std::uint64_t>(height);
  if (needed > available) return "the file is shorter than its header says (it may be cut short)";
  if (imageSize > available) return "its header is invalid (image size)";
  if (bits <= 8)
    return CheckIndices(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<int>(bits), stride,
                        colours);
  return "";
}

}  // namespace ink
