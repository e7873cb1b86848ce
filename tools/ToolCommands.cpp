// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Commands.h"

namespace ink {

// The tool subsystem's menu commands, by menu item name.
void RegisterToolCommands(Commands& commands) { (void)commands; }

}  // namespace ink
