// SPDX-License-Identifier: GPL-3.0-or-later
// "Preferences...": the dialog's choices go to the settings file and take
// effect at once.
#include <algorithm>
#include <optional>

#include "core/Commands.h"
#include "core/Editor.h"
#include "document/Undo.h"
#include "editor/ApplyPreferences.h"

namespace ink {

void ApplyPreferences(Editor& editor) {
  // The switches are read where they act (stamps, brush, filters, lettering);
  // only the undo history's depth has to be handed on.
  SetUndoDepth(editor, editor.preferences.undoDepth);
}

namespace {

void EditPreferences(Editor& editor) {
  std::optional<Preferences> chosen = editor.platform.editPreferences(editor.preferences);
  if (!chosen) return;
  chosen->undoDepth = std::clamp(chosen->undoDepth, Preferences::MinUndoDepth, Preferences::MaxUndoDepth);
  editor.preferences = *chosen;
  SavePreferences(editor.platform, editor.preferences);
  ApplyPreferences(editor);
}

}  // namespace

void RegisterPreferencesCommands(Commands& commands) { commands.add(Command::Preferences, EditPreferences); }

}  // namespace ink
