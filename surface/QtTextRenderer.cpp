// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/QtTextRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include "surface/Surface.h"

namespace ink {

QFont ToQFont(const FontSpec& wanted) {
  QFont font(QString::fromStdString(wanted.name));
  // Qt rejects point sizes of zero or less, so such a request falls back to 10 points.
  font.setPointSizeF(wanted.size > 0 ? wanted.size : 10);
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  font.setStrikeOut(wanted.strikethrough);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

TextSize QtTextRenderer::measure(std::string_view text, const FontSpec& wanted) {
  QFontMetrics metrics(ToQFont(wanted));
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The width is the pen's advance, not the inked extent, and the height comes from the font
  // alone, so empty text still has a line's height.
  return {metrics.horizontalAdvance(s), metrics.height()};
}

Rect QtTextRenderer::draw(Surface& target, int x, int y, std::string_view text, const FontSpec& wanted,
                          ColourValue colour) {
  if (target.empty() || text.empty()) return {};
  // The view wraps the surface's own pixels without copying, so whatever the painter draws lands
  // directly in the target.
  QImage view(reinterpret_cast<uchar*>(target.data()), target.width(), target.height(),
              target.width() * static_cast<qsizetype>(sizeof(StoredPixel)), QImage::Format_RGBX8888);
  QFont font = ToQFont(wanted);
  QFontMetrics metrics(font);
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  {
    QPainter painter(&view);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    // The caller's y is the top of the text but drawText wants the baseline: with y 20 and ascent
    // 12 it is 32.
    painter.drawText(x, y + metrics.ascent(), s);
  }
  // Italic overhang and underline can reach a little beyond the advance.
  int slack = metrics.height() / 2;
  // With x 100, advance 40 and height 16, slack is 8 and the reported span is 92 to 147, before
  // clipping.
  return Rect{x - slack, y, metrics.horizontalAdvance(s) + 2 * slack, metrics.height()}.intersected(target.bounds());
}

}  // namespace ink
