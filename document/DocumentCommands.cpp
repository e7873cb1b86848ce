#include "core/Commands.h"
#include "core/Editor.h"
#include "document/Undo.h"

namespace ink {

// The document subsystem's menu commands, by menu item name.
void RegisterDocumentCommands(Commands& commands) {
  commands.add("UndoLast", [](Editor& editor) { UndoLast(editor); });
  // Redo has nothing to bring back while it is disabled (at start, and after a
  // Redo); Qt never delivers a disabled action, and neither does the toolbox.
  commands.add("Redolast", [](Editor& editor) {
    if (editor.menu.get("Redolast").enabled) RedoLast(editor);
  });
}

}  // namespace ink
