// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CanvasDrag.h"

#include <algorithm>
#include <iterator>

#include "core/Editor.h"

namespace ink {

// Works on the editor's state alone and may run with the button still down. Hiding what is already
// hidden changes nothing, so no drag needs to be under way.
void EndCanvasDrag(Editor& editor) {
  Overlays& overlays = editor.overlays;
  overlays.rubberLine.visible = false;
  overlays.rubberBox.visible = false;
  for (LineOverlay& side : overlays.rubberPolygon) side.visible = false;
  overlays.cloneMarker.visible = false;
  // A stamp still being placed stays where it is.
  editor.tools.stamp.floating = FloatingStamp{};
  // Hiding the overlays does not stop the moves still to come; this flag outlasts the call to mark
  // the rest of the drag as dead.
  editor.tools.dragEnded = true;
}

// The list holds the exceptions, so a newly added command ends the drag unless it is entered here
// too.
bool CommandEndsDrag(Command command) {
  static constexpr Command leaveTheDrag[] = {Command::Copy,         Command::HorizontalRuler, Command::VerticalRuler,
                                             Command::BasicToolbox, Command::AdvancedToolbox, Command::ToolboxSwitch,
                                             Command::ProgressBar};
  // Reaching the end of the list means no exception was found: Blur gives true, Copy gives false.
  return std::find(std::begin(leaveTheDrag), std::end(leaveTheDrag), command) == std::end(leaveTheDrag);
}

}  // namespace ink
