// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/UnsavedChanges.h"

#include <string>

#include "core/Editor.h"
#include "document/OpenSaveCommands.h"
#include "document/Recovery.h"

namespace ink {

namespace {

// Decides whether the picture may be closed or replaced by comparing the canvas's pixels with a
// kept snapshot, so the answer rests on the pixels and not on a flag that drawing commands must
// set.
constexpr const char* QuestionTitle = "Inkpanel";
constexpr const char* BeforeClosing = " before closing?";
constexpr const char* BeforeAnother = " before opening another picture?";

}  // namespace

void MarkPictureUnchanged(Editor& editor) {
  // A snapshot: kept in tiles it shares with the history, so the canvas's next write copies nothing.
  editor.document.unchangedPicture = editor.canvas.image().snapshot();
}

bool PictureChanged(const Editor& editor) {
  return !editor.canvas.image().samePixels(editor.document.unchangedPicture);
}

bool MayDiscardChanges(Editor& editor, Leaving leaving) {
  if (!PictureChanged(editor)) return true;
  const std::string text =
      "Save changes to " + editor.panels[PanelFileName] + (leaving == Leaving::Closing ? BeforeClosing : BeforeAnother);
  switch (editor.platform.messageBox(text, QuestionTitle, MessageButtons::SaveDiscardCancel, MessageIcon::Warning)) {
    case MessageAnswer::Save: return SavePictureDialog(editor);
    // The recovery copy is removed here only once the user has given the changes up.
    case MessageAnswer::Discard: RemoveRecoveryCopy(editor); return true;
    // Any answer other than Save or Discard stops the command and leaves the picture and its
    // recovery copy alone.
    default: return false;
  }
}

}  // namespace ink
