#include "core/Editor.h"

#include "document/Undo.h"
#include "document/UnsavedChanges.h"

namespace ink {

Editor::Editor(Platform& p) : platform(p), canvas(525, 404, White) {
  canvas.Font = FontSpec{};
  RegisterAllCommands(commands);
  SetRedoEnabled(*this, false);
  MarkPictureUnchanged(*this);  // the blank canvas is nobody's work yet
}

}  // namespace ink
