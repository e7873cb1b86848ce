// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Select Area: a frame for Cut and Copy; it never touches the pixels.
#include "tools/ToolDescriptor.h"

namespace ink {

void SelectAreaStart(Editor& editor, const CanvasEvent& e);
void SelectAreaStretch(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep SelectAreaSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = SelectAreaStart},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = SelectAreaStretch},
};
inline constexpr ToolDescriptor SelectAreaTool{
    .tool = Tool::SelectArea,
    .button = ToolButton{.id = ToolboxButton::SelectArea, .objectName = "selectArea", .tip = "Select Area To Copy"},
    .key = 'S',
    .steps = SelectAreaSteps,
};

}  // namespace ink
