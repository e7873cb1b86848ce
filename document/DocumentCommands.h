// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The document's menu commands: new, open, save, scan, print and undo.
namespace ink {

class Commands;

void RegisterDocumentCommands(Commands& commands);

}  // namespace ink
