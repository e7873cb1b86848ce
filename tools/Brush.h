// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The brush: the chosen tip (tools.brush.tip, 0..11) painted in the left
// colour at the press and at every move.
#include "tools/ToolDescriptor.h"

namespace ink {

// Paints the tip at (x, y); the first dab of a stroke (brush.strokeStarting)
// takes an undo snapshot first.
void BrushDab(Editor& editor, float x, float y);
// A move of the brush: with "Join brush dabs" the tip is painted on every
// pixel step from the last dab to (x, y), else once at (x, y).
void BrushDabAlong(Editor& editor, float x, float y);
void BrushPress(Editor& editor, const CanvasEvent& e);
void BrushMove(Editor& editor, const CanvasEvent& e);

// The undo snapshot is BrushDab's, at the start of a stroke.
inline constexpr ToolStep BrushSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = BrushPress},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = BrushMove},
};
inline constexpr ToolDescriptor BrushTool{
    .tool = Tool::Brush,
    .button = ToolButton{.id = ToolboxButton::Brush, .objectName = "brush", .tip = "Brush Tool"},
    .key = 'B',
    .steps = BrushSteps,
};

}  // namespace ink
