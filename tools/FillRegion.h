// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fill Region: a flood fill of the area under the pointer.
#include "tools/ToolDescriptor.h"

namespace ink {

// Flood-fills the area under the pointer with the canvas's fill brush: the
// fill pattern in the colour of the button (left or right; any other button
// keeps the last fill colour). The canvas keeps that brush afterwards.
void FillRegion(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep FillRegionSteps[] = {
    {.phase = CanvasPhase::Press,
     .when = ButtonTest::Any,
     .run = FillRegion,
     .undo = UndoMoment::BeforeStep,
     .then = AfterStep::EndHandler},
};
inline constexpr ToolDescriptor FillRegionTool{
    .tool = Tool::FillRegion,
    .button = ToolButton{.id = ToolboxButton::FillRegion, .objectName = "fillRegion", .tip = "Fill Tool"},
    .key = 'F',
    .cursor = CanvasCursor::Flood,
    .steps = FillRegionSteps,
};

}  // namespace ink
