// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas dispatch: for the selected tool and an event, the steps of the
// tool's descriptor (tools/ToolDescriptor.h) that answer it.
#include <vector>

#include "tools/ToolDescriptor.h"

namespace ink {

// The steps a handler runs for this tool and event, in order, up to and
// including the first one that ends the handler.
std::vector<const ToolStep*> MatchingSteps(Tool tool, CanvasPhase phase, int button, int shift);

// Runs them (the tool steps of a handler).
void RunToolSteps(Editor& editor, CanvasPhase phase, const CanvasEvent& e);

}  // namespace ink
