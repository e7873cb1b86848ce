// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture's history: a row of whole-picture snapshots (slot 0 newest;
// five unless the depth is set) and one redo snapshot. Snapshots share the
// canvas's pixels in tiles (surface/Surface.h), so a snapshot costs the tiles
// the step before it wrote, and shifting the slots copies no pixels.
namespace ink {

class Editor;

void TakeUndoSnapshot(Editor& editor);
// The history starts again from the canvas (a whole new picture), which counts as unchanged.
void ResetHistory(Editor& editor);
void UndoLastStep(Editor& editor);
void RedoLast(Editor& editor);
// Redo's menu entry and the toolbox's Redo button are enabled and disabled together.
void SetRedoEnabled(Editor& editor, bool enabled);

// How many steps the history keeps (taken into the Preferences' range,
// 5..500). The same rules hold for any depth: a deeper history shows its
// oldest step again on further undos; a shallower one gives up its oldest
// steps.
void SetUndoDepth(Editor& editor, int depth);
int UndoDepth(const Editor& editor);

}  // namespace ink
