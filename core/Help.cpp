// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Help.h"

#include <filesystem>
#include <system_error>

#include "core/Editor.h"

namespace ink {

std::string HelpFilePath(const Editor& editor) {
  // The data folder comes without a trailing slash, so the path adds its own.
  return editor.platform.dataFolder() + "/HELP/Stripforge Help Index.htm";
}

void ShowHelp(Editor& editor) {
  const std::string path = HelpFilePath(editor);
  std::error_code error;
  // With the error code passed in, a failed lookup does not throw: it counts as a missing page, as
  // does a folder of that name.
  if (!std::filesystem::is_regular_file(path, error)) {
    editor.platform.messageBox("The help page could not be found. It was looked for at:\n" + path, "File Error",
                               MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  // A false result means nothing opened the page, so the message gives the path to open by hand.
  if (!editor.platform.openFile(path))
    editor.platform.messageBox("No program was found to show the help page. You can open it yourself from:\n" + path,
                               "User Reminder", MessageButtons::Ok, MessageIcon::Information);
}

void ShowAbout(Editor& editor) { editor.platform.showToolWindow(ToolWindow::About); }

}  // namespace ink
