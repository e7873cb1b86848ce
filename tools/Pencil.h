// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pencil: a thin line in the button's colour (left or right) from each
// point of the drag to the next.
#include "tools/ToolDescriptor.h"

namespace ink {

void PencilStart(Editor& editor, const CanvasEvent& e);   // press, left or right button
void PencilExtend(Editor& editor, const CanvasEvent& e);  // move with exactly that button

inline constexpr ToolStep PencilSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = PencilStart, .undo = UndoMoment::BeforeStep},
    {.phase = CanvasPhase::Press, .when = ButtonTest::Right, .run = PencilStart, .undo = UndoMoment::BeforeStep},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = PencilExtend},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Right, .run = PencilExtend},
};
inline constexpr ToolDescriptor PencilTool{
    .tool = Tool::Pencil,
    .button = ToolButton{.id = ToolboxButton::Pencil, .objectName = "pencil", .tip = "Pencil Tool"},
    .key = 'P',
    .cursor = CanvasCursor::Pencil,
    .steps = PencilSteps,
};

}  // namespace ink
