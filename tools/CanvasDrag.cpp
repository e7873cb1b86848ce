/*
 * Stops a canvas drag from outside the mouse handlers: the drag's overlays are hidden and
 * tools.dragEnded makes RunToolSteps skip the remaining moves and the release, until the next
 * CanvasPress clears it.
 */
#include "tools/CanvasDrag.h"

#include <algorithm>
#include <iterator>

#include "core/Editor.h"

namespace ink {

void EndCanvasDrag(Editor& editor) {
  Overlays& overlays = editor.overlays;
  overlays.LineDr.visible = false;
  overlays.Shape.visible = false;
  for (LineOverlay& side : overlays.PolySide) side.visible = false;
  overlays.CloneFrom.visible = false;
  editor.tools.dragEnded = true;
}

bool CommandEndsDrag(const std::string& command) {
  static const char* const leaveTheDrag[] = {"CopyPic",         "Rilers",     "Rulers", "BasicToolbox",
                                             "AdvancedToolbox", "MenuButton", "Proview"};
  // The match is exact and case-sensitive, so a command not listed, even an empty one, ends the
  // drag.
  return std::none_of(std::begin(leaveTheDrag), std::end(leaveTheDrag),
                      [&command](const char* name) { return command == name; });
}

}  // namespace ink
