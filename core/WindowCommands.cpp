// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WindowCommands.h"

#include "core/Commands.h"
#include "core/Help.h"
#include "core/Rulers.h"

namespace ink {

// The View menu's rulers and the Help menu, by menu item name.
void RegisterWindowCommands(Commands& commands) {
  commands.add(Command::HorizontalRuler, ToggleHorizontalRuler);
  commands.add(Command::VerticalRuler, ToggleVerticalRuler);
  commands.add(Command::Help, ShowHelp);
  commands.add(Command::About, ShowAbout);
}

}  // namespace ink
