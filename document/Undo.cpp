// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Undo.h"

#include <algorithm>

#include "core/Editor.h"
#include "document/UnsavedChanges.h"

namespace ink {

namespace {

// Past the budget the oldest steps go: each slot from there on shows the
// oldest step kept, as the oldest slot is shown again on further undos.
void KeepWithinBudget(Editor& editor) {
  auto& slots = editor.document.undoSnapshots;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i > 0 && slots[i].sharesPixelsWith(slots[i - 1])) continue;
    bytes += slots[i].snapshotOwnBytes();
    if (i > 0 && bytes > editor.document.undoMemoryBudget) {
      for (std::size_t j = i; j < slots.size(); ++j) slots[j] = slots[i - 1];
      return;
    }
  }
}

}  // namespace

void TakeUndoSnapshot(Editor& editor) {
  if (!editor.document.keepHistory) return;
  auto& slots = editor.document.undoSnapshots;
  for (std::size_t i = slots.size() - 1; i >= 1; --i) slots[i] = std::move(slots[i - 1]);
  slots[0] = editor.canvas.image().snapshot();
  KeepWithinBudget(editor);
}

void ResetHistory(Editor& editor) {
  const Surface picture = editor.canvas.image().snapshot();
  for (auto& slot : editor.document.undoSnapshots) slot = picture;
  // Every whole new picture (new, open, scan, capture) starts unchanged.
  MarkPictureUnchanged(editor);
}

void SetRedoEnabled(Editor& editor, bool enabled) { editor.menu[Command::Redo].enabled = enabled; }

void UndoLastStep(Editor& editor) {
  auto& slots = editor.document.undoSnapshots;
  SetRedoEnabled(editor, true);
  editor.document.redoSnapshot = editor.canvas.image().snapshot();
  // Before the first picture fills the slots there is nothing to go back to.
  if (!slots[0].empty()) editor.canvas.setPicture(slots[0]);
  for (std::size_t i = 1; i < slots.size(); ++i) slots[i - 1] = slots[i];
}

void RedoLast(Editor& editor) {
  TakeUndoSnapshot(editor);
  editor.canvas.setPicture(editor.document.redoSnapshot);
  SetRedoEnabled(editor, false);
}

void SetUndoDepth(Editor& editor, int depth) {
  auto& slots = editor.document.undoSnapshots;
  depth = std::clamp(depth, Preferences::MinUndoDepth, Preferences::MaxUndoDepth);
  const Surface oldest = slots.back();
  slots.resize(static_cast<std::size_t>(depth), oldest);
}

int UndoDepth(const Editor& editor) { return static_cast<int>(editor.document.undoSnapshots.size()); }

}  // namespace ink
