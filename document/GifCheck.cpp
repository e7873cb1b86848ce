// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/GifCheck.h"

#include <cstring>

namespace ink {

namespace {

constexpr const char* CutShort = "the picture data is incomplete (the file may be cut short)";

// Bytes of the colour table a packed field announces (none without its top bit).
std::size_t ColourTableBytes(std::uint8_t packed) { return packed & 0x80 ? 3u << ((packed & 7) + 1) : 0; }

// Steps over a run of sub-blocks (a length byte, that many bytes) up to
// and past the empty one that ends them; false when the file ends first.
bool SkipSubBlocks(const std::uint8_t* data, std::size_t size, std::size_t& at) {
  while (at < size) {
    const std::size_t length = data[at++];
    if (length == 0) return true;
    at += length;
  }
  return false;
}

}  // namespace

std::string CheckGif(const std::uint8_t* data, std::size_t size) {
  if (size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
    return "it is not a GIF file";
  std::size_t at = 13 + ColourTableBytes(data[10]);
  bool picture = false;
  while (at < size) {
    const std::uint8_t block = data[at++];
    if (block == 0x3B) return picture ? "" : "it holds no picture";  // the trailer
    if (block == 0x21) {                                             // an extension: its label, then sub-blocks
      if (++at > size || !SkipSubBlocks(data, size, at)) return CutShort;
    } else if (block == 0x2C) {  // an image: its descriptor, colour table, code size, then sub-blocks
      if (at + 9 > size) return CutShort;
      at += 9 + ColourTableBytes(data[at + 8]);
      if (++at > size || !SkipSubBlocks(data, size, at)) return CutShort;
      picture = true;
    } else {
      return "the file is damaged (an unknown block)";
    }
  }
  return CutShort;
}

}  // namespace ink
