#include "core/Commands.h"
#include "core/Editor.h"
#include "document/PictureFiles.h"
#include "document/Printing.h"
#include "document/ScanCommands.h"
#include "document/Undo.h"

namespace ink {

// The document subsystem's menu commands, by menu item name.
void RegisterDocumentCommands(Commands& commands) {
  commands.add("OpFil", OpenPictureDialog);
  commands.add("SavFil", SavePictureDialog);
  for (int k = 0; k < 6; ++k)
    commands.add("mnuRecentFile(" + std::to_string(k) + ")", [k](Editor& editor) { OpenRecentFile(editor, k); });
  commands.add("SelSrc", SelectSource);
  commands.add("AquImge", AcquireImage);
  commands.add("PrintPicNow", PrintPicture);
  commands.add("PrSet", PrinterSetup);

  commands.add("UndoLast", [](Editor& editor) { UndoLast(editor); });
  // Redo has nothing to bring back while it is disabled (at start, and after a
  // Redo); Qt never delivers a disabled action, and neither does the toolbox.
  commands.add("Redolast", [](Editor& editor) {
    if (editor.menu.get("Redolast").enabled) RedoLast(editor);
  });
}

}  // namespace ink
