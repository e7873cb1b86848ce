// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/LightingTool.h"

#include "core/Editor.h"
#include "effects/Lighting.h"

namespace ink {

void LightingPress(Editor& editor, const CanvasEvent& e) {
  LightingEffect(editor, e.x, e.y);
  // Deselecting after the effect makes each selection of the tool good for one press.
  editor.selectTool(Tool::None);
}

}  // namespace ink
