#pragma once
// The canvas's size, a new picture, and the scroll bars that fit it.
namespace ink {

class Editor;

// The widest and highest picture the canvas takes: a side of 2184 pixels (32767 twips).
int LargestCanvasSide();

// mode 1: reset without asking; 2: keep the canvas, reset the rest; other: ask first.
void ResetPicture(Editor& editor, int mode);
// Width and height of the canvas in twips.
void FitScrollBars(Editor& editor, double widthTwips, double heightTwips);
// The canvas's own size, in twips, as FitScrollBars is called everywhere.
void FitScrollBarsToCanvas(Editor& editor);
void NewImg(Editor& editor);

// Scroll and Change of PicXScroll and PicYScroll: the canvas follows the thumb.
void PicXScrollChange(Editor& editor, int value);
void PicYScrollChange(Editor& editor, int value);

}  // namespace ink
