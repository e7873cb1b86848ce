// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ShellCommands.h"

#include "core/Commands.h"
#include "core/Editor.h"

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
  shell.toolboxSwitchTip = toBasic ? "Click here to enable Advanced Toolbox." : "Click here to enable Basic Toolbox.";
  ShowBasicToolbox(editor, toBasic);
}

}  // namespace

// The shell's menu commands. Exit is the window's own: it ends the program.
void RegisterShellCommands(Commands& commands) {
  commands.add(Command::BasicToolbox, [](Editor& editor) { ViewToolbox(editor, true); });
  commands.add(Command::AdvancedToolbox, [](Editor& editor) { ViewToolbox(editor, false); });
  commands.add(Command::ToolboxSwitch, ToolboxSwitchClick);
}

}  // namespace ink
