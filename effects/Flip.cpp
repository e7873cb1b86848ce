#include "effects/Flip.h"

#include <algorithm>
#include <cstring>

namespace ink {

void PrepareTarget(const Surface& src, Surface& dst) {
  if (dst.width() != src.width() || dst.height() != src.height() || dst.sharesPixelsWith(src))
    dst = Surface(src.width(), src.height());
}

void FlipHorizontal(const Surface& src, Surface& dst) {
  PrepareTarget(src, dst);
  const int w = src.width();
  for (int y = 0; y < src.height(); ++y) {
    const StoredPixel* s = src.row(y);
    StoredPixel* d = dst.row(y) + w - 1;
    for (int x = 0; x < w; ++x) d[-x] = s[x];
  }
}

void FlipVertical(const Surface& src, Surface& dst) {
  PrepareTarget(src, dst);
  const int h = src.height();
  const std::size_t rowBytes = static_cast<std::size_t>(src.width()) * sizeof(StoredPixel);
  for (int y = 0; y < h; ++y) std::memcpy(dst.row(h - 1 - y), src.row(y), rowBytes);
}

}  // namespace ink
