#include "core/Commands.h"
#include "core/Help.h"
#include "core/Rulers.h"

namespace ink {

// The View menu's rulers and the Help menu, by menu item name.
void RegisterWindowCommands(Commands& commands) {
  commands.add("Rilers", ToggleHorizontalRuler);
  commands.add("Rulers", ToggleVerticalRuler);
  commands.add("Hlp(1)", ShowHelp);
  commands.add("Abt", ShowAbout);
}

}  // namespace ink
