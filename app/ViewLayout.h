// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's regions follow its size: canvasViewport and its scroll bars take
// the extra room, ToolOptionsPanel stays at the right edge.
#include <QSize>

namespace ink {

class MainWindow;

// Places canvasViewport, its bars and ToolOptionsPanel for a surface of this size.
void PlaceViewRegions(MainWindow& form, QSize surface);

}  // namespace ink
