// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas pointer of each tool, from the icon files in GRAPHICS/ of the
// program's data folder. Each file is read once; a missing or unreadable one gives the
// standard arrow. A screen scaled 1.5 times or more gets the file's picture
// drawn at twice the size, so the pointer is as large as unscaled and sharp.
#include <QCursor>
#include <string>

#include "core/Platform.h"

namespace ink {

QCursor CanvasPointer(CanvasCursor cursor, const std::string& dataFolder, double screenScale = 1);

}  // namespace ink
