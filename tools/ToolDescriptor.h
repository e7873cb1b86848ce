// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What describes one canvas tool, in one place: the file named after the tool
// (tools/Pencil.h, tools/CloneTool.h ...) holds its descriptor, and
// tools/Tools.h gathers them. The canvas dispatch, the tool keys, the pointer
// pictures and the toolbox's tool buttons are all read from the descriptors.
#include <optional>
#include <span>
#include <string_view>

#include "core/Platform.h"
#include "core/Tool.h"
#include "tools/CanvasEvent.h"
#include "tools/ToolboxButtons.h"

namespace ink {

class Editor;

enum class CanvasPhase { Press, Move, Release };

// Which events a step answers. Left and Right mean that button alone (on a
// move, exactly that button held); LeftAlt the left button with the clone
// source's modifier (ChoosesCloneSource: Alt or Ctrl alone).
enum class ButtonTest { Left, Right, LeftAlt, Any };

// Whether an undo snapshot is taken before the step draws.
enum class UndoMoment { None, BeforeStep };
// Whether the handler tests the tool's later steps of the phase.
enum class AfterStep { Continue, EndHandler };

// One step of a tool's press, move or release, in the order the handler tests them.
struct ToolStep {
  CanvasPhase phase;
  ButtonTest when;
  void (*run)(Editor& editor, const CanvasEvent& e);
  UndoMoment undo = UndoMoment::None;
  AfterStep then = AfterStep::Continue;
};

// The toolbox button that selects the tool.
struct ToolButton {
  ToolboxButton id;
  std::string_view objectName;                // the window's name for the button ("pencil")
  std::string_view tip;                       // its tool tip and accessible name
  void (*onClick)(Editor& editor) = nullptr;  // after the tool is selected
  // The click ends before the polygon's side count is clamped.
  bool keepsPolygonSidesUnclamped = false;
};

struct ToolDescriptor {
  Tool tool;                                        // its identifier and panel name (core/ToolList.h)
  std::optional<ToolButton> button = std::nullopt;  // none for the tools a command selects
  char key = 0;                                     // the letter that clicks its button; 0: none
  CanvasCursor cursor = CanvasCursor::Arrow;        // the pointer over the canvas
  std::span<const ToolStep> steps = {};             // press, move and release
};

}  // namespace ink
