#include "core/Editor.h"

namespace ink {

Editor::Editor(Platform& p) : platform(p), MainPic(525, 404, White) {
  MainPic.Font = FontSpec{};
  RegisterAllCommands(commands);
}

}  // namespace ink
