#pragma once
// The canvas pointer of each tool, from the icon files in GRAPHICS/ beside
// the program. Each file is read once; a missing or unreadable one gives the
// standard arrow.
#include <QCursor>
#include <string>

#include "core/Platform.h"

namespace ink {

QCursor CanvasPointer(CanvasCursor cursor, const std::string& programFolder);

}  // namespace ink
