// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/QtImage.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace ink {

QImage WrapAsQImage(const Surface& surface) {
  if (surface.empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
                surface.width() * static_cast<qsizetype>(sizeof(StoredPixel)), QImage::Format_RGBX8888);
}

QImage ToQImage(const Surface& surface) { return WrapAsQImage(surface).copy(); }

// A band of rows at a time, so a large picture costs its own size once more
// (the surface), never a converted copy of the whole as well.
Surface FromQImage(const QImage& source) {
  if (source.isNull()) return {};
  constexpr int BandRows = 64;
  Surface out = Surface::Unfilled(source.width(), source.height());
  const qsizetype outStride = source.width() * static_cast<qsizetype>(sizeof(StoredPixel));
  for (int y = 0; y < source.height(); y += BandRows) {
    const int rows = std::min(BandRows, source.height() - y);
    QImage band(source.constScanLine(y), source.width(), rows, source.bytesPerLine(), source.format());
    band.setColorTable(source.colorTable());
    QImage target(reinterpret_cast<uchar*>(out.row(y)), source.width(), rows, outStride, QImage::Format_RGBX8888);
    if (source.hasAlphaChannel()) {  // over white
      target.fill(Qt::white);
      QPainter painter(&target);
      painter.drawImage(0, 0, band);
    } else {
      const QImage converted = band.convertToFormat(QImage::Format_RGBX8888);
      for (int r = 0; r < rows; ++r)
        std::memcpy(target.scanLine(r), converted.constScanLine(r), static_cast<std::size_t>(outStride));
    }
  }
  return out;
}

}  // namespace ink
