// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shape tools. Each draws a rubber band over the canvas while the left
// button is dragged and paints into the picture only on release; the bands
// are overlays and never touch the pixels.
#include "tools/ToolDescriptor.h"

namespace ink {

enum class ShapeKind { Line, Rectangle, Ellipse, Polygon };

// The one press/move/release routine all shapes share.
void ShapePress(Editor& editor, ShapeKind kind, const CanvasEvent& e);
void ShapeMove(Editor& editor, ShapeKind kind, const CanvasEvent& e);
void ShapeRelease(Editor& editor, ShapeKind kind, const CanvasEvent& e);
template <ShapeKind Kind>
void ShapeDown(Editor& editor, const CanvasEvent& e) {
  ShapePress(editor, Kind, e);
}
template <ShapeKind Kind>
void ShapeDrag(Editor& editor, const CanvasEvent& e) {
  ShapeMove(editor, Kind, e);
}
template <ShapeKind Kind>
void ShapeUp(Editor& editor, const CanvasEvent& e) {
  ShapeRelease(editor, Kind, e);
}

// The polygon button's prompt: an answer that is not a number, or a cancel,
// keeps the count (6 before any answer).
void AskPolygonSides(Editor& editor);
// Its clamp, after every toolbox click: 3 to 20 sides; an unset count stays unset.
void ClampPolygonSides(Editor& editor);

// Each shape's steps: the band starts at the press and follows the left
// button; the release paints.
template <ShapeKind Kind, UndoMoment PressUndo, UndoMoment ReleaseUndo, AfterStep ReleaseThen>
inline constexpr ToolStep ShapeSteps[] = {
    {.phase = CanvasPhase::Press, .when = ButtonTest::Left, .run = ShapeDown<Kind>, .undo = PressUndo},
    {.phase = CanvasPhase::Move, .when = ButtonTest::Left, .run = ShapeDrag<Kind>},
    {.phase = CanvasPhase::Release,
     .when = ButtonTest::Left,
     .run = ShapeUp<Kind>,
     .undo = ReleaseUndo,
     .then = ReleaseThen},
};

inline constexpr ToolDescriptor DrawLineTool{
    .tool = Tool::DrawLine,
    .button = ToolButton{.id = ToolboxButton::DrawLine, .objectName = "drawLine", .tip = "Draw Line"},
    .key = 'L',
    .steps = ShapeSteps<ShapeKind::Line, UndoMoment::None, UndoMoment::BeforeStep, AfterStep::Continue>,
};
// "Elipse": deliberate spelling of the tip users know; do not correct.
inline constexpr ToolDescriptor DrawEllipseTool{
    .tool = Tool::DrawEllipse,
    .button = ToolButton{.id = ToolboxButton::DrawEllipse, .objectName = "drawEllipse", .tip = "Draw Elipse"},
    .key = 'E',
    .steps = ShapeSteps<ShapeKind::Ellipse, UndoMoment::BeforeStep, UndoMoment::None, AfterStep::Continue>,
};
inline constexpr ToolDescriptor DrawRectangleTool{
    .tool = Tool::DrawRectangle,
    .button = ToolButton{.id = ToolboxButton::DrawRectangle, .objectName = "drawRectangle", .tip = "Draw Rectangle"},
    .key = 'R',
    .steps = ShapeSteps<ShapeKind::Rectangle, UndoMoment::BeforeStep, UndoMoment::None, AfterStep::Continue>,
};
inline constexpr ToolDescriptor PolygonTool{
    .tool = Tool::Polygon,
    .button =
        ToolButton{
            .id = ToolboxButton::Polygon, .objectName = "polygon", .tip = "Draw Polygon", .onClick = AskPolygonSides},
    .key = 'G',
    .steps = ShapeSteps<ShapeKind::Polygon, UndoMoment::None, UndoMoment::BeforeStep, AfterStep::EndHandler>,
};

}  // namespace ink
