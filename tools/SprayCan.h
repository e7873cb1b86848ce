// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spray can (the airbrush): four dots at random around the pointer at the
// press and at every move, drawn from the editor's one random sequence, in a
// fixed order, and spread wider as the line width grows.
#include "tools/ToolDescriptor.h"

namespace ink {

// Four dots two pixels wide, each less than width + 6 pixels from (x, y).
void SprayDab(Editor& editor, float x, float y);
void Spray(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep SprayCanSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = Spray, .undo = UndoMoment::BeforeStep},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = Spray},
};
inline constexpr ToolDescriptor SprayCanTool{
    .tool = Tool::SprayCan,
    .button = ToolButton{.id = ToolboxButton::SprayCan, .objectName = "sprayCan", .tip = "Spray"},
    .key = 'A',
    .cursor = CanvasCursor::Spray,
    .steps = SprayCanSteps,
};

}  // namespace ink
