// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The View menu's rulers and the Help menu.
namespace ink {

class Commands;

void RegisterWindowCommands(Commands& commands);

}  // namespace ink
