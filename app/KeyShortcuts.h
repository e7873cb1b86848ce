// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys of the main window beyond the menus' shortcuts: Ctrl+Y and
// Ctrl+Shift+Z for Redo, Ctrl+= and the keypad's plus and minus for the zoom,
// and a single letter for each tool (tools/ToolKeys.h). They act only while
// the main window is the active window.
#include <functional>

#include "app/Forwarder.h"
#include "core/Command.h"

class QWidget;

namespace ink {

class Editor;

// runMenuCommand runs a menu item's command as its menu item would.
void InstallKeyShortcuts(QWidget* window, Editor& editor, Forwarder forward,
                         std::function<void(Command)> runMenuCommand);

}  // namespace ink
