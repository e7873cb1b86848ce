// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress indicator every long pixel loop shares, and the pixel grid.
#include "filters/ProgressSink.h"

namespace ink {

class Commands;
class Editor;

// Draws the progress bar's picture and its grey blank.
void InitProgressPictures(Editor& editor);
// Repaints the bar from filters.progressPercent (nothing while "Progress Bar" is unchecked).
// The panel is repainted on the screen at most every 50 ms of work, and always at 100.
void ShowProgress(Editor& editor);
// Copies the canvas into the pixel grid, moving the bar from 0 to 50.
void CopyCanvasToFilterSource(Editor& editor);

// The sink the menu commands give the pixel functions: each report sets
// ProgressPercent and calls ShowProgress.
class EditorProgress final : public Progress {
 public:
  explicit EditorProgress(Editor& editor);
  void report(double percent) override;

 private:
  Editor& editor_;
};

// The "Progress Bar" menu command.
void RegisterProgressCommands(Commands& commands);

}  // namespace ink
