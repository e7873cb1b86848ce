// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Help menu: the help page in the system's browser, and the About window.
#include <string>

namespace ink {

class Editor;

// The help page in the program's data folder, whatever the current folder.
std::string HelpFilePath(const Editor& editor);

// "Inkpanel Help...": opens the help page; a missing page, or no browser to show it, is
// said in a message box naming where the page was looked for.
void ShowHelp(Editor& editor);
// "About Inkpanel": shows the About window (one window, however often it is chosen).
void ShowAbout(Editor& editor);

}  // namespace ink
