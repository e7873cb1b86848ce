// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Commands.h"

namespace ink {

// The text subsystem's menu commands, by menu item name.
void RegisterTextCommands(Commands& commands) { (void)commands; }

}  // namespace ink
