#pragma once
// The tool table of the three canvas handlers: for each tool and event,
// the branches in the order the handler tests them, with their button test,
// whether an undo snapshot is taken before the branch draws, and whether the
// branch ends the handler.
#include <string>
#include <vector>

#include "core/Tool.h"
#include "tools/CanvasEvent.h"

namespace ink {

class Editor;

enum class CanvasPhase { Press, Move, Release };

// Which events a branch answers. Left and Right mean that button alone (on a
// move, exactly that button held); LeftAlt the left button with the clone
// source's modifier (ChoosesCloneSource: Alt or Ctrl alone).
enum class ButtonTest { Left, Right, LeftAlt, Any };

struct CanvasBranch {
  Tool tool;
  CanvasPhase phase;
  ButtonTest when;
  bool snapshot;  // take an undo snapshot before the branch
  bool endsHandler;
  void (*run)(Editor&, const CanvasEvent&);
};

// The branches a handler runs for this tool and event, in order, up to
// and including the first one that ends the handler.
std::vector<const CanvasBranch*> MatchingBranches(Tool tool, CanvasPhase phase, int button, int shift);

// Runs them (the tool steps of a handler).
void RunToolBranches(Editor& editor, CanvasPhase phase, const CanvasEvent& e);

}  // namespace ink
