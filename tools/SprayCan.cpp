// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SprayCan.h"

#include <cmath>

#include "core/Editor.h"

namespace ink {

void SprayDab(Editor& editor, float x, float y) {
  PictureBox& pic = editor.canvas;
  for (int dot = 0; dot < 4; ++dot) {
    pic.DrawWidth = 2;
    double rx = editor.NextRandom() * (editor.tools.lineWidth + 5) + 1;
    double ry = editor.NextRandom() * (editor.tools.lineWidth + 5) + 1;
    // The angle factor is 6.28 and the angle starts one radian on, as it always has.
    double a = editor.NextRandom() * 6.28 + 1;
    float px = static_cast<float>(x + std::cos(a) * rx);
    float py = static_cast<float>(y + std::sin(a) * ry);
    pic.Line(LineInColour, px, py, px, py, editor.colours.left);
  }
  pic.DrawWidth = editor.tools.lineWidth;
}

void Spray(Editor& editor, const CanvasEvent& e) { SprayDab(editor, e.x, e.y); }

}  // namespace ink
