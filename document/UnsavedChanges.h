// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the picture has changes since it was last opened, created, scanned,
// captured or saved, and the question asked before they would be thrown away.
namespace ink {

class Editor;

// The canvas as it is now counts as unchanged (a new, opened, scanned or
// captured picture, or one just saved).
void MarkPictureUnchanged(Editor& editor);
// True while the canvas differs from the unchanged picture: a step undone back
// to it counts as no change.
bool PictureChanged(const Editor& editor);

enum class Leaving { Closing, ForAnotherPicture };
// Asks "Save changes to NAME before ...?" with Save, Discard and Cancel when
// the picture has changes; Save runs Save (its dialog, its questions, its
// errors). True when the command may go on: no changes, Discard, or a save
// that wrote the file.
bool MayDiscardChanges(Editor& editor, Leaving leaving);

}  // namespace ink
