// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Trace tool and its window: strokes dragged over the canvas with the
// left button land on a white sheet of the canvas's size instead of the
// picture, and "Finished" makes the tracing the picture.
#include "core/TraceWindowState.h"
#include "tools/ToolDescriptor.h"

namespace ink {

// The toolbox's "Trace": loads the window with a white sheet, or keeps the
// loaded sheet and fits it to the canvas's size; then shows it.
void OpenTraceWindow(Editor& editor);
// The user closed the window: the sheet is discarded.
void CloseTraceWindow(Editor& editor);
// "Finished": an undo snapshot, the sheet becomes the canvas picture, the window unloads.
void TraceFinished(Editor& editor);

void TraceStrokeStart(Editor& editor, const CanvasEvent& e);
void TraceStrokeExtend(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep TraceSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = TraceStrokeStart},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = TraceStrokeExtend},
};
inline constexpr ToolDescriptor TraceTool{
    .tool = Tool::Trace,
    .button = ToolButton{.id = ToolboxButton::Trace,
                         .objectName = "trace",
                         .tip = "Trace",
                         .onClick = OpenTraceWindow,
                         .keepsPolygonSidesUnclamped = true},
    .steps = TraceSteps,
};

}  // namespace ink
