// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clone tool: Alt and the left button choose the source point; painting
// then copies 4 x 4 blocks from a fixed offset to it.
#include "tools/ToolDescriptor.h"

namespace ink {

void CloneSetSource(Editor& editor, const CanvasEvent& e);  // Alt press
void CloneShowMarker(Editor& editor, const CanvasEvent& e);
void CloneMoveSource(Editor& editor, const CanvasEvent& e);  // Alt drag
void CloneStroke(Editor& editor, const CanvasEvent& e);
void CloneHideMarker(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep CloneSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::LeftAlt, .run = CloneSetSource},
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = CloneShowMarker, .undo = UndoMoment::BeforeStep},
    {.phase = CanvasPhase::Move, .when = ButtonTest::LeftAlt, .run = CloneMoveSource},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = CloneStroke},
    {.phase = CanvasPhase::Release, .when = ButtonTest::Left, .run = CloneHideMarker, .then = AfterStep::EndHandler},
};
inline constexpr ToolDescriptor CloneTool{
    .tool = Tool::CloneTool,
    .button = ToolButton{.id = ToolboxButton::CloneTool, .objectName = "cloneTool", .tip = "Clone Tool"},
    .key = 'C',
    .steps = CloneSteps,
};

}  // namespace ink
