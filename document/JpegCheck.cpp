#include "document/JpegCheck.h"

namespace ink {

// Walks the segments to the first scan (skipping any thumbnail inside APP
// segments) and looks for the end marker after it.
bool JpegLooksComplete(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 2;  // after SOI
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    const std::uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD9) return false;  // ends before any scan
    const std::size_t length = (std::size_t{data[at + 2]} << 8) | data[at + 3];
    if (length < 2) return false;
    if (marker == 0xDA) {  // start of scan: in the entropy data that follows 0xFF is always escaped
      for (std::size_t i = size - 2; i >= at + 2 + length; --i)
        if (data[i] == 0xFF && data[i + 1] == 0xD9) return true;
      return false;
    }
    at += 2 + length;
  }
  return false;
}

}  // namespace ink
