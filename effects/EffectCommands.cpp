#include "core/Commands.h"

namespace ink {

// The effect subsystem's menu commands, by menu item name.
void RegisterEffectCommands(Commands& commands) {
  (void)commands;
}

}  // namespace ink
