#include "core/Commands.h"
#include "document/PictureFiles.h"
#include "document/Printing.h"
#include "document/ScanCommands.h"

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
}

}  // namespace ink
