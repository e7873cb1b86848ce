// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steal Colour, the colour picker: the colour under the pointer becomes the
// button's colour, at the press and while dragging.
#include "tools/ToolDescriptor.h"

namespace ink {

// Takes the colour under the pointer for the button; outside the picture the
// colour stays as it was.
void StealColour(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep StealColourSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = StealColour},
    {.phase = CanvasPhase::Press, .when = ButtonTest::Right, .run = StealColour},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = StealColour},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Right, .run = StealColour},
};
inline constexpr ToolDescriptor StealColourTool{
    .tool = Tool::StealColour,
    .button = ToolButton{.id = ToolboxButton::StealColour, .objectName = "stealColour", .tip = "Steal Colour tool"},
    .key = 'K',
    .cursor = CanvasCursor::Pipette,
    .steps = StealColourSteps,
};

}  // namespace ink
