#include "core/Editor.h"

#include "document/Undo.h"

namespace ink {

Editor::Editor(Platform& p) : platform(p), canvas(525, 404, White) {
  canvas.Font = FontSpec{};
  RegisterAllCommands(commands);
  SetRedoEnabled(*this, false);
}

}  // namespace ink
