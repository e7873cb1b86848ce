// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Commands.h"
#include "core/ShellCommands.h"
#include "core/WindowCommands.h"
#include "document/Clipboard.h"
#include "document/DocumentCommands.h"
#include "document/View.h"
#include "editor/ApplyPreferences.h"
#include "effects/Operations.h"
#include "filters/Progress.h"
#include "tools/PanelLayout.h"

namespace ink {

// Fills the command table by having each area of the program add its own handlers, as
// RegisterViewCommands does for zooming. The Editor's constructor runs it once per editor; a new
// group of commands joins by a call here.
void RegisterAllCommands(Commands& commands) {
  RegisterShellCommands(commands);
  RegisterDocumentCommands(commands);
  RegisterClipboardCommands(commands);
  RegisterOperationCommands(commands);
  RegisterProgressCommands(commands);
  RegisterWindowCommands(commands);
  RegisterViewCommands(commands);
  RegisterPreferencesCommands(commands);
  RegisterPanelLayoutCommands(commands);
}

}  // namespace ink
