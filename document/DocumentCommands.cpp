// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DocumentCommands.h"

#include "core/Commands.h"
#include "core/Editor.h"
#include "document/Canvas.h"
#include "document/OpenSaveCommands.h"
#include "document/Printing.h"
#include "document/ScanCommands.h"
#include "document/Undo.h"

namespace ink {

// The document subsystem's menu commands, by menu item name.
void RegisterDocumentCommands(Commands& commands) {
  commands.add(Command::NewPicture, NewPicture);
  commands.add(Command::Open, OpenPictureDialog);
  commands.add(Command::Save, [](Editor& editor) { SavePictureDialog(editor); });
  for (int k = 0; k < RecentFileEntries; ++k)
    commands.add(RecentFileCommand(k), [k](Editor& editor) { OpenRecentFile(editor, k); });
  commands.add(Command::SelectScanner, SelectSource);
  commands.add(Command::Scan, AcquireImage);
  commands.add(Command::Print, PrintPicture);
  commands.add(Command::PrinterSetup, PrinterSetup);

  commands.add(Command::Undo, [](Editor& editor) { UndoLastStep(editor); });
  // Redo has nothing to bring back while it is disabled (at start, and after a
  // Redo); Qt never delivers a disabled action, and neither does the toolbox.
  commands.add(Command::Redo, [](Editor& editor) {
    if (editor.menu.get(Command::Redo).enabled) RedoLast(editor);
  });
}

}  // namespace ink
