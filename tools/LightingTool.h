// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Lighting tool, which the Lighting command selects: one click lights the
// picture around the point (effects/Lighting.h), then no tool is selected.
#include "tools/ToolDescriptor.h"

namespace ink {

void LightingPress(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep LightingSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = LightingPress, .undo = UndoMoment::BeforeStep},
};
inline constexpr ToolDescriptor LightingTool{
    .tool = Tool::Lighting,
    .steps = LightingSteps,
};

}  // namespace ink
