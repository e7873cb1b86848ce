// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Paste tool, which the Paste command selects: the clipboard's picture
// follows the pointer until the release drops it.
#include "tools/ToolDescriptor.h"

namespace ink {

void PasteShow(Editor& editor, const CanvasEvent& e);
void PasteMove(Editor& editor, const CanvasEvent& e);
void PasteDrop(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep PasteSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = PasteShow, .undo = UndoMoment::BeforeStep},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = PasteMove},
    {.phase = CanvasPhase::Release, .when = ButtonTest::Left, .run = PasteDrop, .then = AfterStep::EndHandler},
};
inline constexpr ToolDescriptor PasteTool{
    .tool = Tool::Paste,
    .steps = PasteSteps,
};

}  // namespace ink
