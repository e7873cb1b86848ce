// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Insert Text on the canvas: the text frame follows the pointer while the
// left button is held, and the release opens the Insert Text window
// (text/ holds the lettering itself).
#include "tools/ToolDescriptor.h"

namespace ink {

void TextFrameShow(Editor& editor, const CanvasEvent& e);
void TextFrameMove(Editor& editor, const CanvasEvent& e);
void TextDialogOpen(Editor& editor, const CanvasEvent& e);

inline constexpr ToolStep InsertTextSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = TextFrameShow},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = TextFrameMove},
    {.phase = CanvasPhase::Release, .when = ButtonTest::Left, .run = TextDialogOpen, .then = AfterStep::EndHandler},
};
inline constexpr ToolDescriptor InsertTextTool{
    .tool = Tool::InsertText,
    .button = ToolButton{.id = ToolboxButton::InsertText, .objectName = "insertText", .tip = "Insert Text"},
    .key = 'T',
    .steps = InsertTextSteps,
};

}  // namespace ink
