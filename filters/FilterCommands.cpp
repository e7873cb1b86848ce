#include "core/Commands.h"

namespace ink {

// The filter subsystem's menu commands, by menu item name.
void RegisterFilterCommands(Commands& commands) {
  (void)commands;
}

}  // namespace ink
