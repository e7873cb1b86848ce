#pragma once
// The picture's history: five whole-picture snapshots (slot 0 newest) and one
// redo snapshot. Snapshots share pixels with the canvas until it changes, so a
// snapshot costs at most one copy and shifting the slots copies no pixels.
namespace ink {

class Editor;

void TakeUndoSnapshot(Editor& editor);
// The history starts again from the canvas (a whole new picture), which counts as unchanged.
void ResetHistory(Editor& editor);
void UndoLastStep(Editor& editor);
void RedoLast(Editor& editor);
// Redo's menu entry and the toolbox's Redo button are enabled and disabled together.
void SetRedoEnabled(Editor& editor, bool enabled);

}  // namespace ink
