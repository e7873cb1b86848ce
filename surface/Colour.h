// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as the program passes them around: 0x00BBGGRR, red in the lowest byte.
// A pixel read outside a surface yields NoColour (-1).
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ink {

using ColourValue = std::int32_t;
inline constexpr ColourValue NoColour = -1;
inline constexpr ColourValue Black = 0x000000;
inline constexpr ColourValue White = 0xFFFFFF;
inline constexpr ColourValue Silver = 0xC0C0C0;
inline constexpr ColourValue LightGrey = 0xE0E0E0;

constexpr int RedOf(ColourValue c) { return c & 0xFF; }
constexpr int GreenOf(ColourValue c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(ColourValue c) { return (c >> 16) & 0xFF; }

// Composes red + 256*green + 65536*blue, each channel clamped to 0..255.
constexpr ColourValue Rgb(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return r | (g << 8) | (b << 16);
}

// Surface pixels are stored as 0xFFBBGGRR: bytes R, G, B, 255 in memory, which
// QImage::Format_RGBX8888 reads without a copy on little-endian machines.
using StoredPixel = std::uint32_t;
constexpr StoredPixel ToStored(ColourValue c) { return static_cast<StoredPixel>(c & 0xFFFFFF) | 0xFF000000u; }
constexpr ColourValue FromStored(StoredPixel p) { return static_cast<ColourValue>(p & 0xFFFFFFu); }

// A colour channel under alpha (0..255 each) laid over white: the
// premultiplied channel plus the white that shows through, rounded as Qt's
// painter blends them.
constexpr unsigned OverWhite(unsigned channel, unsigned alpha) {
  const unsigned t = channel * alpha;
  return ((t + (t >> 8) + 128) >> 8) + 255 - alpha;
}
// A pixel of 8-bit red, green, blue and alpha laid over white.
constexpr StoredPixel StoredOverWhite(unsigned red, unsigned green, unsigned blue, unsigned alpha) {
  return 0xFF000000u | OverWhite(blue, alpha) << 16 | OverWhite(green, alpha) << 8 | OverWhite(red, alpha);
}
// Stored pixels whose top byte holds a straight alpha, laid over white in place.
inline void LayOverWhite(StoredPixel* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const StoredPixel p = pixels[i];
    pixels[i] = StoredOverWhite(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, p >> 24);
  }
}

}  // namespace ink
