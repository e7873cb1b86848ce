/*
 * Builds the shared state around a white canvas of 525 by 404 pixels and fills the command table
 * before any command runs.
 */
#include "core/Editor.h"

#include "document/Undo.h"
#include "tools/CanvasDrag.h"

namespace ink {

Editor::Editor(Platform& p) : platform(p), MainPic(525, 404, White) {
  MainPic.Font = FontSpec{};
  RegisterAllCommands(commands);
  SetRedoEnabled(*this, false);
}

bool Editor::run(const std::string& command) {
  if (CommandEndsDrag(command)) EndCanvasDrag(*this);
  return commands.run(command, *this);
}

}  // namespace ink
