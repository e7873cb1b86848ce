// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stipple brush (dots): one short stroke at random from the pointer at
// the press and at every move, from the editor's one random sequence.
#include "tools/ToolDescriptor.h"

namespace ink {

// One thin stroke from (x, y), 1 to width + 10 pixels along each axis.
void StippleDab(Editor& editor, float x, float y);
void StipplePress(Editor& editor, const CanvasEvent& e);
void StippleMove(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep StippleSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = StipplePress, .undo = UndoMoment::BeforeStep},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = StippleMove},
};
// "Stiple": deliberate spelling of the tip users know; do not correct.
inline constexpr ToolDescriptor StippleTool{
    .tool = Tool::Stipple,
    .button = ToolButton{.id = ToolboxButton::Stipple, .objectName = "stipple", .tip = "Stiple Brush"},
    .key = 'D',
    .steps = StippleSteps,
};

}  // namespace ink
