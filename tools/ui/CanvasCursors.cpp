// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ui/CanvasCursors.h"

#include <QPixmap>
#include <QString>
#include <map>
#include <utility>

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

}  // namespace

QCursor CanvasPointer(CanvasCursor cursor, const std::string& dataFolder) {
  PointerFile file = FileOf(cursor);
  if (!file.name) return QCursor(Qt::ArrowCursor);
  static std::map<std::pair<std::string, CanvasCursor>, QCursor> loaded;
  auto key = std::make_pair(dataFolder, cursor);
  auto it = loaded.find(key);
  if (it == loaded.end()) {
    QPixmap picture(QString::fromStdString(dataFolder + "/GRAPHICS/" + file.name));
    QCursor made = picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, file.hotX, file.hotY);
    it = loaded.emplace(key, made).first;
  }
  return it->second;
}

}  // namespace ink
