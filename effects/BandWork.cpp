// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/BandWork.h"

#include <algorithm>

namespace ink {

void ResizeOwned(Surface& s, int width, int height) {
  // Sharing alone forces a new surface, even at the right size, so the caller's writes land in
  // pixels that no other surface holds.
  if (s.width() != width || s.height() != height || s.sharesPixels()) s = Surface::Unfilled(width, height);
}

void CopyBand(const Surface& band, Surface& result) {
  ResizeOwned(result, band.width(), band.height());
  std::copy_n(band.data(), static_cast<std::size_t>(band.width()) * band.height(), result.data());
}

}  // namespace ink
