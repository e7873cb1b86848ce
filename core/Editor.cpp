#include "core/Editor.h"

#include "document/Undo.h"

namespace ink {

Editor::Editor(Platform& p) : platform(p), MainPic(525, 404, White) {
  MainPic.Font = FontSpec{};
  RegisterAllCommands(commands);
  SetRedoEnabled(*this, false);
}

}  // namespace ink
