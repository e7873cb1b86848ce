// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shell's menu commands: the toolboxes and the toolbox switch.
namespace ink {

class Commands;

void RegisterShellCommands(Commands& commands);

}  // namespace ink
