#include "core/Commands.h"

namespace ink {

void RegisterShellCommands(Commands&);
void RegisterDocumentCommands(Commands&);
void RegisterClipboardCommands(Commands&);
void RegisterToolCommands(Commands&);
void RegisterOperationCommands(Commands&);
void RegisterProgressCommands(Commands&);
void RegisterTextCommands(Commands&);
void RegisterWindowCommands(Commands&);
void RegisterViewCommands(Commands&);
void RegisterPreferencesCommands(Commands&);
void RegisterPanelLayoutCommands(Commands&);

void RegisterAllCommands(Commands& commands) {
  RegisterShellCommands(commands);
  RegisterDocumentCommands(commands);
  RegisterClipboardCommands(commands);
  RegisterToolCommands(commands);
  RegisterOperationCommands(commands);
  RegisterProgressCommands(commands);
  RegisterTextCommands(commands);
  RegisterWindowCommands(commands);
  RegisterViewCommands(commands);
  RegisterPreferencesCommands(commands);
  RegisterPanelLayoutCommands(commands);
}

}  // namespace ink
