// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shape tools. Each draws a rubber band over the canvas while the left
// button is dragged and paints into the picture only on release; the bands
// are overlays and never touch the pixels.
#include "tools/CanvasEvent.h"

namespace ink {

class Editor;

enum class ShapeKind { Line, Rectangle, Ellipse, Polygon };

// The one press/move/release routine all shapes share.
void ShapePress(Editor& editor, ShapeKind kind, const CanvasEvent& e);
void ShapeMove(Editor& editor, ShapeKind kind, const CanvasEvent& e);
void ShapeRelease(Editor& editor, ShapeKind kind, const CanvasEvent& e);

}  // namespace ink
