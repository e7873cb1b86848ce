#pragma once
// Brings the program in line with editor.preferences after they were read at
// start-up or changed in the Preferences dialog.
namespace ink {

class Editor;

void ApplyPreferences(Editor& editor);

}  // namespace ink
