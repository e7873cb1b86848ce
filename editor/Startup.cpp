// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/Startup.h"

#include <string>

#include "core/Editor.h"
#include "core/RecentFiles.h"
#include "document/Canvas.h"
#include "document/ScanCommands.h"
#include "document/Undo.h"
#include "editor/ApplyPreferences.h"
#include "filters/Progress.h"
#include "tools/Stamps.h"

namespace ink {

void SetStartMenuStates(Editor& editor) {
  MenuStates& menu = editor.menu;
  SetRedoEnabled(editor, false);
  menu[Command::ProgressBar].checked = true;
  for (Command c : {Command::HorizontalRuler, Command::VerticalRuler, Command::BasicToolbox, Command::AdvancedToolbox})
    menu[c].checked = false;
  menu.recentFilesSeparatorVisible = false;
  for (int k = 0; k < RecentFileEntries; ++k) menu[RecentFileCommand(k)].visible = false;
}

void OpenMainWindow(Editor& editor) {
  SetStartMenuStates(editor);
  InitProgressPictures(editor);

  // 1. The scanner menu is usable only when the scanner layer initialises.
  editor.menu[Submenu::Scanner].enabled = ScanningAvailable(editor);
  // 2. A blank white canvas, without asking.
  ResetPicture(editor, ResetMode::WithoutAsking);
  // 3. Shapes outlined, no clone source, solid fill.
  editor.tools.filledShapes = false;
  editor.tools.clone.sourceSet = false;
  editor.tools.fillPattern = 0;
  // 4.
  editor.tools.zoom.open = false;
  // 5.
  editor.canvas.Font.size = 10;
  // 6.
  ShowRecentFiles(editor);
  // 7. The stamp pictures' sources.
  RecordStampSources(editor);
  // 8. No stamp armed.
  editor.tools.stamp.armed = false;
  // The Preferences dialog's choices from the settings file.
  editor.preferences = LoadPreferences(editor.platform);
  ApplyPreferences(editor);
}

}  // namespace ink
