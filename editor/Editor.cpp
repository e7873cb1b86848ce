// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Editor.h"

#include "document/Undo.h"

namespace ink {

Editor::Editor(Platform& p) : platform(p), canvas(525, 404, White) {
  canvas.Font = FontSpec{};
  RegisterAllCommands(commands);
  SetRedoEnabled(*this, false);
  // The blank canvas is nobody's work yet. A plain copy, not a snapshot: the
  // canvas takes snapshots only once a history starts (never in the batch tool).
  document.unchangedPicture = canvas.image();
}

}  // namespace ink
