// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Smudge: spreads the colour under the pointer one pixel each way, at the
// press and at every move.
#include "tools/ToolDescriptor.h"

namespace ink {

// Paints nothing outside the picture.
void SmudgeDab(Editor& editor, float x, float y);
void Smudge(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep SmudgeSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = Smudge, .then = AfterStep::EndHandler},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = Smudge},
};
inline constexpr ToolDescriptor SmudgeTool{
    .tool = Tool::Smudge,
    .button = ToolButton{.id = ToolboxButton::Smudge, .objectName = "smudge", .tip = "Smudge"},
    .key = 'U',
    .steps = SmudgeSteps,
};

}  // namespace ink
