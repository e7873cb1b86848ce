#include "tools/Pencil.h"

#include "core/Editor.h"

namespace ink {

namespace {

ColourValue ButtonColour(const Editor& editor, int button) {
  return button == MouseButton::Right ? editor.colours.right : editor.colours.left;
}

}  // namespace

void PencilStart(Editor& editor, const CanvasEvent& e) {
  editor.tools.pencil.lastX = e.x;
  editor.tools.pencil.lastY = e.y;
  editor.canvas.Line(LineInColour, e.x, e.y, e.x, e.y, ButtonColour(editor, e.button));
}

void PencilExtend(Editor& editor, const CanvasEvent& e) {
  PencilState& pencil = editor.tools.pencil;
  editor.canvas.Line(LineInColour, pencil.lastX, pencil.lastY, e.x, e.y, ButtonColour(editor, e.button));
  pencil.lastX = e.x;
  pencil.lastY = e.y;
}

}  // namespace ink
