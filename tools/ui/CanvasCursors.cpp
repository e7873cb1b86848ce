// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ui/CanvasCursors.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <map>
#include <tuple>

namespace ink {

namespace {

struct PointerFile {
  const char* name;
  int hotX, hotY;  // where the picture touches the canvas (see scripts/make-cursors.py)
};

PointerFile FileOf(CanvasCursor cursor) {
  switch (cursor) {
    case CanvasCursor::Pencil: return {"Pencil.ico", 1, 30};
    case CanvasCursor::Pipette: return {"Pipet.ico", 1, 30};
    case CanvasCursor::Spray: return {"Spray.ico", 6, 6};
    case CanvasCursor::Flood: return {"Flood.ico", 3, 29};
    case CanvasCursor::Arrow: break;
  }
  return {nullptr, 0, 0};
}

// The file's picture drawn `times` its size, or its first one.
QPixmap PictureOf(const QString& path, int times) {
  QImageReader reader(path);
  for (int i = 0; times > 1 && i < reader.imageCount(); ++i) {
    if (!reader.jumpToImage(i)) break;
    if (reader.size().width() != 32 * times) continue;
    QPixmap picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(times);
    return picture;
  }
  return QPixmap(path);
}

}  // namespace

QCursor CanvasPointer(CanvasCursor cursor, const std::string& dataFolder, double screenScale) {
  PointerFile file = FileOf(cursor);
  if (!file.name) return QCursor(Qt::ArrowCursor);
  const int times = screenScale >= 1.5 ? 2 : 1;
  static std::map<std::tuple<std::string, CanvasCursor, int>, QCursor> loaded;
  auto key = std::make_tuple(dataFolder, cursor, times);
  auto it = loaded.find(key);
  if (it == loaded.end()) {
    QPixmap picture = PictureOf(QString::fromStdString(dataFolder + "/GRAPHICS/" + file.name), times);
    // The hot spot in the picture's own pixels, as the window system takes it.
    QCursor made = picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, file.hotX * times, file.hotY * times);
    it = loaded.emplace(key, made).first;
  }
  return it->second;
}

}  // namespace ink
