// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Filters work on the selection": with the preference on and the selection
// frame shown, a picture operation changes only the part the frame holds, as
// one undo step. The rotation, the wave and the lighting keep working on the
// whole picture: they move pixels across it or light a point of it.
#include "core/Command.h"

namespace ink {

class Editor;

// Whether this operation works on the framed part when the preference asks for it.
bool WorksOnSelection(Command command);

// Runs the operation's menu command: on the framed part when the preference
// is on, the frame shown and the command works there, else as always.
void RunOperation(Editor& editor, Command command, void (*run)(Editor&));

}  // namespace ink
