// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas's size, a new picture, and the scroll bars that fit it.
namespace ink {

class Editor;

// The widest and highest picture the canvas takes: a side of 2184 pixels (32767 twips).
int LargestCanvasSide();

enum class ResetMode {
  AskFirst,       // "Are You Sure": a new white picture of the reset height
  WithoutAsking,  // the same, without the question
  KeepCanvas,     // the canvas keeps its pixels and size; the rest is reset
};
void ResetPicture(Editor& editor, ResetMode mode);
// Redraws the line-width sample at the slider's width and gives the canvas's
// pen that width (a new picture runs it too).
void ApplyLineWidth(Editor& editor);
// Width and height of the canvas in twips.
void FitScrollBars(Editor& editor, double widthTwips, double heightTwips);
// The canvas's own size, in twips, as FitScrollBars is called everywhere.
void FitScrollBarsToCanvas(Editor& editor);
// "New": asks for the new picture's width and height.
void NewPicture(Editor& editor);

// Scroll and Change of horizontalScroll and verticalScroll: the canvas follows the thumb.
void HorizontalScrollChange(Editor& editor, int value);
void VerticalScrollChange(Editor& editor, int value);

}  // namespace ink
