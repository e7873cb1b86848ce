// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Registers the openers of the zoom, trace, ruler and About windows with the
// Qt platform, so the core's showToolWindow opens them.
#include "tools/ui/ToolWindowBase.h"

namespace ink {

class Editor;
class QtPlatform;

// mainWindow: the windows' owner; statusBarHeight: how far above the screen's
// bottom the zoom window sits.
void RegisterViewWindows(QtPlatform& platform, Editor& editor, Forwarder forward, QWidget* mainWindow,
                         int statusBarHeight);

}  // namespace ink
