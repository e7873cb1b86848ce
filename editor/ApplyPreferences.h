// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brings the program in line with editor.preferences after they were read at
// start-up or changed in the Preferences dialog.
namespace ink {

class Commands;

class Editor;

void ApplyPreferences(Editor& editor);

// The Edit menu's Preferences command.
void RegisterPreferencesCommands(Commands& commands);

}  // namespace ink
