// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Spray.h"

#include <cmath>

#include "core/Editor.h"

namespace ink {

namespace {
// Paints small dabs around a point. The two random ones set their own DrawWidth and put lineWidth
// back before returning. They share the editor's generator, twelve values for a spray and four for
// a stipple, so adding or reordering a call changes the marks that follow.
constexpr int LineInColour = LineFirstPoint | LineColour;
}

void SprayDab(Editor& editor, float x, float y) {
  PictureBox& pic = editor.canvas;
  for (int dot = 0; dot < 4; ++dot) {
    pic.DrawWidth = 2;
    // The two radii are drawn separately, so dots scatter within an ellipse that differs each
    // time.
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

void StippleDab(Editor& editor, float x, float y) {
  PictureBox& pic = editor.canvas;
  pic.DrawWidth = 1;
  int dx = static_cast<int>(std::floor(editor.NextRandom() * (editor.tools.lineWidth + 10))) + 1;
  int dy = static_cast<int>(std::floor(editor.NextRandom() * (editor.tools.lineWidth + 10))) + 1;
  // The floor gives 1 or 2, so each axis flips half the time, dy before dx.
  if (static_cast<int>(std::floor(editor.NextRandom() * 2)) + 1 == 1) dy = -dy;
  if (static_cast<int>(std::floor(editor.NextRandom() * 2)) + 1 == 1) dx = -dx;
  pic.Line(LineInColour, x, y, x + dx, y + dy, editor.colours.left);
  pic.DrawWidth = editor.tools.lineWidth;
}

void SmudgeDab(Editor& editor, float x, float y) {
  PictureBox& pic = editor.canvas;
  ColourValue c = pic.Point(x, y);
  // Returning here leaves the picture untouched.
  if (c == NoColour) return;
  pic.Line(LineInColour, x - 1, y, x + 1, y, c);
  pic.Line(LineInColour, x, y - 1, x, y + 1, c);
}

}  // namespace ink
