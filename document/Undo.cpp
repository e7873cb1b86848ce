#include "document/Undo.h"

#include "core/Editor.h"
#include "document/UnsavedChanges.h"

namespace ink {

void TakeUndoSnapshot(Editor& editor) {
  if (!editor.document.keepHistory) return;
  auto& slots = editor.document.undoSnapshots;
  for (int i = 4; i >= 1; --i) slots[i] = std::move(slots[i - 1]);
  slots[0] = editor.canvas.image();
}

void ResetHistory(Editor& editor) {
  for (auto& slot : editor.document.undoSnapshots) slot = editor.canvas.image();
  // Every whole new picture (new, open, scan, capture) starts unchanged.
  MarkPictureUnchanged(editor);
}

void SetRedoEnabled(Editor& editor, bool enabled) { editor.menu[Command::Redo].enabled = enabled; }

void UndoLastStep(Editor& editor) {
  auto& slots = editor.document.undoSnapshots;
  SetRedoEnabled(editor, true);
  editor.document.redoSnapshot = editor.canvas.image();
  // Before the first picture fills the slots there is nothing to go back to.
  if (!slots[0].empty()) editor.canvas.setPicture(slots[0]);
  for (int i = 1; i <= 4; ++i) slots[i - 1] = slots[i];
}

void RedoLast(Editor& editor) {
  TakeUndoSnapshot(editor);
  editor.canvas.setPicture(editor.document.redoSnapshot);
  SetRedoEnabled(editor, false);
}

}  // namespace ink
