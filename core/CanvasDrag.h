// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drag on the canvas that something else cuts into. A command that changes
// the picture or the tool, or asks something in a dialog (which takes the
// mouse, so the release never reaches the canvas), ends the drag: its rubber
// band and clone marker go, and the rest of it (moves with the button still
// held, the release) does nothing until the next press.
#include "core/Command.h"

namespace ink {

class Editor;

void EndCanvasDrag(Editor& editor);
// Whether the command ends a drag: all but the few that change
// neither the picture nor the tool and ask nothing (Copy, the View switches).
bool CommandEndsDrag(Command command);

}  // namespace ink
