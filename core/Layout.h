// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Design positions and sizes of the main window's regions, in twips
// (15 twips per pixel). The core needs the view's size for the scroll bars;
// the window places its controls from the same numbers.
namespace ink::layout {

inline constexpr int FormWidth = 11880;  // outer size at start
inline constexpr int FormHeight = 7005;

inline constexpr int ToolsLeft = 410, ToolsTop = 120, ToolsWidth = 1455, ToolsHeight = 6510;
inline constexpr int AdvancedLeft = 410, AdvancedTop = 435;

// canvasViewport's design top is -75; it is placed at 0 so that no row of the
// canvas hides under the menu bar.
inline constexpr int CanvasViewportLeft = 2325, CanvasViewportTop = 0, CanvasViewportWidth = 7410,
                     CanvasViewportHeight = 6015;
inline constexpr int ScrollBarThickness = 255;  // 17 pixels
// The view is the part of canvasViewport left of verticalScroll and above horizontalScroll.
inline constexpr int VerticalScrollLeft = CanvasViewportWidth - ScrollBarThickness;
inline constexpr int HorizontalScrollTop = CanvasViewportHeight - ScrollBarThickness;

inline constexpr int ToolOptionsLeft = 9960, ToolOptionsTop = 120, ToolOptionsWidth = 1680, ToolOptionsHeight = 5775;

// The main window's surface shows the sizing arrow near canvasViewport's right edge, up to this height.
inline constexpr int SizingPointerBottom = 10605;

// The canvas's design width; New and Reset keep or restore it.
inline constexpr int CanvasDesignWidth = 7875;  // 525 pixels
inline constexpr int ResetCanvasHeightPixels = 404;
// No canvas side may exceed this many twips.
inline constexpr int CanvasTwipsLimit = 32767;

}  // namespace ink::layout

namespace ink {

// Over the main window's own surface the pointer is the west-east sizing
// arrow in a narrow band at canvasViewport's width, which follows the window
// (coordinates in twips).
constexpr bool SizingPointerAt(double xTwips, double yTwips, double viewportWidthTwips = layout::CanvasViewportWidth) {
  return yTwips <= layout::SizingPointerBottom && xTwips > viewportWidthTwips - 10 && xTwips < viewportWidthTwips + 10;
}

}  // namespace ink
