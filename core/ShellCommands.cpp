#include "core/Commands.h"
#include "core/Editor.h"
#include "document/Canvas.h"
#include "filters/Progress.h"

namespace ink {

namespace {

void ShowBasicToolbox(Editor& editor, bool basic) { editor.shell.basicToolboxVisible = basic; }

// The View menu's toolbox items keep their own check marks; they never touch the image button's label.
void ViewToolbox(Editor& editor, bool basic) {
  editor.menu[Command::BasicToolbox].checked = basic;
  editor.menu[Command::AdvancedToolbox].checked = !basic;
  ShowBasicToolbox(editor, basic);
}

// The image button under the toolbox flips by its own label, never by the menu's check marks.
void ToolboxSwitchClick(Editor& editor) {
  ShellState& shell = editor.shell;
  bool toBasic = shell.toolboxSwitchLabel != "Basic Toolbox";
  shell.toolboxSwitchLabel = toBasic ? "Basic Toolbox" : "Advanced Toolbox";
  shell.toolboxSwitchTip =
      toBasic ? "Click here to enable Advanced Toolbox." : "Click here to enable Basic Toolbox.";
  ShowBasicToolbox(editor, toBasic);
}

void ProgressBarSwitch(Editor& editor) {
  MenuItemState& item = editor.menu[Command::ProgressBar];
  item.checked = !item.checked;
  if (editor.progressBlank.image().empty()) InitProgressPictures(editor);
  editor.progressPanelPicture = (item.checked ? editor.progressBar : editor.progressBlank).image();
}

}  // namespace

// The shell subsystem's menu commands, by menu item name. "Endprog" is the
// window's own: it ends the program.
void RegisterShellCommands(Commands& commands) {
  commands.add(Command::BasicToolbox, [](Editor& editor) { ViewToolbox(editor, true); });
  commands.add(Command::AdvancedToolbox, [](Editor& editor) { ViewToolbox(editor, false); });
  commands.add(Command::ToolboxSwitch, ToolboxSwitchClick);
  commands.add(Command::ProgressBar, ProgressBarSwitch);
  commands.add(Command::NewPicture, NewPicture);
}

}  // namespace ink
