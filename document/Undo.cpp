#include "document/Undo.h"

#include "core/Editor.h"

namespace ink {

void TakeUndoSnapshot(Editor& editor) {
  if (!editor.document.keepHistory) return;
  auto& slots = editor.document.UndoPicBox;
  for (int i = 4; i >= 1; --i) slots[i] = std::move(slots[i - 1]);
  slots[0] = editor.MainPic.image();
}

void FillUndoBoxes(Editor& editor) {
  for (auto& slot : editor.document.UndoPicBox) slot = editor.MainPic.image();
}

void SetRedoEnabled(Editor& editor, bool enabled) {
  editor.menu["Redolast"].enabled = enabled;
  editor.menu["Command1(17)"].enabled = enabled;
}

void UndoLast(Editor& editor) {
  auto& slots = editor.document.UndoPicBox;
  SetRedoEnabled(editor, true);
  editor.document.RedoBox = editor.MainPic.image();
  // Before the first picture fills the slots there is nothing to go back to.
  if (!slots[0].empty()) editor.MainPic.setPicture(slots[0]);
  for (int i = 1; i <= 4; ++i) slots[i - 1] = slots[i];
}

void RedoLast(Editor& editor) {
  TakeUndoSnapshot(editor);
  editor.MainPic.setPicture(editor.document.RedoBox);
  SetRedoEnabled(editor, false);
}

}  // namespace ink
