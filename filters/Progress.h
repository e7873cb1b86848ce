#pragma once
// The progress indicator every long pixel loop shares, and the pixel grid.
namespace ink {

class Editor;

// Draws the bar picture Progpic(0) and its grey blank Progpic(1).
void InitProgressPictures(Editor& editor);
// Repaints the bar from shared.ProgressPercent (nothing while "Progress Bar" is unchecked).
void ShowProgress(Editor& editor);
// Copies the canvas's channels into the pixel grid, moving the bar from 0 to 50.
void loading(Editor& editor);

}  // namespace ink
