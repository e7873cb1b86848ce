#include "core/Commands.h"

namespace ink {

// The shell subsystem's menu commands, by menu item name.
void RegisterShellCommands(Commands& commands) {
  (void)commands;
}

}  // namespace ink
