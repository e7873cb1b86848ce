#pragma once
// Design positions and sizes of the main window's regions, in twips
// (15 twips per pixel). The core needs the view's size for the scroll bars;
// the window places its controls from the same numbers.
namespace ink::layout {

inline constexpr int FormWidth = 11880;   // outer size at start
inline constexpr int FormHeight = 7005;

inline constexpr int ToolsLeft = 410, ToolsTop = 120, ToolsWidth = 1455, ToolsHeight = 6510;
inline constexpr int AdvancedLeft = 410, AdvancedTop = 435;

// PicBack's design top is -75; it is placed at 0 so that no row of the
// canvas hides under the menu bar.
inline constexpr int PicBackLeft = 2325, PicBackTop = 0, PicBackWidth = 7410, PicBackHeight = 6015;
inline constexpr int ScrollBarThickness = 255;  // 17 pixels
// The view is the part of PicBack left of PicYScroll and above PicXScroll.
inline constexpr int PicYScrollLeft = PicBackWidth - ScrollBarThickness;
inline constexpr int PicXScrollTop = PicBackHeight - ScrollBarThickness;

inline constexpr int MoreToolsLeft = 9960, MoreToolsTop = 120, MoreToolsWidth = 1680, MoreToolsHeight = 5775;

// The main window's surface shows the sizing arrow near PicBack's right edge, up to this height.
inline constexpr int SizingPointerBottom = 10605;

// The canvas's design width; New and Reset keep or restore it.
inline constexpr int MainPicDesignWidth = 7875;  // 525 pixels
inline constexpr int ResetCanvasHeightPixels = 404;
// No canvas side may exceed this many twips.
inline constexpr int CanvasTwipsLimit = 32767;

}  // namespace ink::layout

namespace ink {

// Over the main window's own surface the pointer is the west-east sizing
// arrow in a narrow band at PicBack's width (coordinates in twips).
constexpr bool SizingPointerAt(double xTwips, double yTwips) {
  return yTwips <= layout::SizingPointerBottom && xTwips > layout::PicBackWidth - 10 &&
         xTwips < layout::PicBackWidth + 10;
}

}  // namespace ink
