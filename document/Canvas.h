#pragma once
// The canvas's size, a new picture, and the scroll bars that fit it.
namespace ink {

class Editor;

// mode 1: reset without asking; 2: keep the canvas, reset the rest; other: ask first.
void ResetPicture(Editor& editor, int mode);
// Width and height of the canvas in twips.
void FitScrollBars(Editor& editor, double widthTwips, double heightTwips);
// The canvas's own size, in twips, as FitScrollBars is called everywhere.
void FitScrollBarsToCanvas(Editor& editor);
void NewImg(Editor& editor);

// Scroll and Change of horizontalScroll and verticalScroll: the canvas follows the thumb.
void HorizontalScrollChange(Editor& editor, int value);
void VerticalScrollChange(Editor& editor, int value);

}  // namespace ink
