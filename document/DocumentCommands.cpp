#include "core/Commands.h"

namespace ink {

// The document subsystem's menu commands, by menu item name.
void RegisterDocumentCommands(Commands& commands) {
  (void)commands;
}

}  // namespace ink
