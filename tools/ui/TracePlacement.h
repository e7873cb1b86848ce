// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the trace window goes: somewhere that leaves the canvas view free,
// since the strokes traced onto its sheet are dragged on the canvas.
#include <QRect>
#include <QSize>

namespace ink {

// The trace window's frame on the screen. wanted: the frame that shows the
// whole sheet; smallest: the least room worth taking. It goes beside the main
// window when the screen has room there (right, then left: where the whole
// sheet shows, else where most of it does, the sheet then scrolling); with
// no room beside it, over the rest of the main window, clear of the canvas
// view. With no room anywhere it takes the screen's top-left corner.
QRect TraceWindowPlace(const QRect& screen, const QRect& mainFrame, const QRect& canvasView, QSize wanted,
                       QSize smallest);

}  // namespace ink
