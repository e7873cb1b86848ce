// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/QtImage.h"

#include <QPainter>
#include <cstring>

namespace ink {

QImage WrapAsQImage(const Surface& surface) {
  if (surface.empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
                surface.width() * static_cast<qsizetype>(sizeof(StoredPixel)), QImage::Format_RGBX8888);
}

QImage ToQImage(const Surface& surface) { return WrapAsQImage(surface).copy(); }

Surface FromQImage(const QImage& source) {
  if (source.isNull()) return {};
  QImage image = source;
  if (image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGBX8888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    image = flat;
  } else {
    image = image.convertToFormat(QImage::Format_RGBX8888);
  }
  Surface out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(out.row(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * sizeof(StoredPixel));
  return out;
}

}  // namespace ink
