// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's opening steps, in order.
namespace ink {

class Editor;

// The menu items' states as the main window is designed: the scanner menu
// follows the scanner, "&Redo" is disabled, "Progress Bar" checked, the
// recent-file entries hidden.
void SetStartMenuStates(Editor& editor);
void OpenMainWindow(Editor& editor);

}  // namespace ink
