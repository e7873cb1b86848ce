// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace window TraceWindow: strokes dragged over the canvas with the left button
// land on a white sheet of the canvas's size instead of the picture, and
// "Finished" makes the tracing the picture.
#include "core/TraceWindowState.h"

namespace ink {

class Editor;

// The toolbox's "Trace": loads the window with a white sheet, or keeps the
// loaded sheet and fits it to the canvas's size; then shows it.
void OpenTraceWindow(Editor& editor);
// The user closed the window: the sheet is discarded.
void CloseTraceWindow(Editor& editor);
// "Finished": an undo snapshot, the sheet becomes the canvas picture, the window unloads.
void TraceFinished(Editor& editor);

}  // namespace ink
