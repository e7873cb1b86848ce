// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Brush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/Editor.h"
#include "document/Undo.h"
#include "tools/PenPressure.h"

namespace ink {

namespace {

constexpr int FilledBoxInColour = LineInColour | LineFilled;

// One stroke of a brush tip, relative to the pointer.
struct TipStroke {
  enum Kind { Segment, Circle, FilledBox } kind;
  float x1, y1, x2, y2;  // Circle: x1 is the radius
};
using Tip = std::vector<TipStroke>;

TipStroke Seg(float x1, float y1, float x2, float y2) { return {TipStroke::Segment, x1, y1, x2, y2}; }

std::array<Tip, 12> MakeTips() {
  std::array<Tip, 12> tips;
  tips[0] = {Seg(-5, 5, 5, -5)};
  tips[1] = {Seg(5, 5, -5, -5)};
  tips[2] = {Seg(0, 5, 0, -5), Seg(5, 0, -5, 0)};
  tips[3] = {Seg(0, 5, 0, -5), Seg(5, 0, -5, 0), Seg(-5, 5, 5, -5), Seg(5, 5, -5, -5)};
  for (int k = 0; k <= 10; ++k) tips[4].push_back({TipStroke::Circle, k * 0.5f, 0, 0, 0});
  tips[5] = {{TipStroke::FilledBox, -5, -5, 5, 5}};
  for (int i = -5; i <= 5; ++i) {
    tips[6].push_back(Seg(i, 5, 0, -5));
    tips[7].push_back(Seg(i, -5, 0, 5));
    tips[8].push_back(Seg(-5, 0, 5, i));
    tips[9].push_back(Seg(-5, i, 5, 0));
  }
  tips[10] = {Seg(-5, 5, 5, -2), Seg(5, -2, -5, -2), Seg(-5, -2, 5, 5), Seg(5, 5, 0, -5), Seg(0, -5, -5, 5)};
  for (int i = -5; i <= 5; ++i) {
    tips[11].push_back(Seg(0, -5, i, 0));
    tips[11].push_back(Seg(0, 5, i, 0));
  }
  // The closing stroke reaches one pixel further right than the rest.
  tips[11].push_back(Seg(-5, 0, 6, 0));
  return tips;
}

const std::array<Tip, 12>& BrushTips() {
  static const std::array<Tip, 12> tips = MakeTips();
  return tips;
}

}  // namespace

void BrushDab(Editor& editor, float x, float y) {
  if (editor.tools.brush.strokeStarting) TakeUndoSnapshot(editor);
  editor.tools.brush.lastX = x;
  editor.tools.brush.lastY = y;
  int option = editor.tools.brush.tip;
  if (option < 0 || option >= 12) return;
  PenWidth width(editor);
  PictureBox& pic = editor.canvas;
  ColourValue colour = StrokeColour(editor, MouseButton::Left);
  for (const TipStroke& s : BrushTips()[option]) {
    switch (s.kind) {
      case TipStroke::Segment: pic.Line(LineInColour, x + s.x1, y + s.y1, x + s.x2, y + s.y2, colour); break;
      case TipStroke::FilledBox: pic.Line(FilledBoxInColour, x + s.x1, y + s.y1, x + s.x2, y + s.y2, colour); break;
      // A circle's inside follows the canvas's fill, so after a patterned
      // flood fill the circles come out hatched.
      case TipStroke::Circle: pic.Circle(CircleWithColour, x, y, s.x1, colour); break;
    }
  }
}

void BrushDabAlong(Editor& editor, float x, float y) {
  if (editor.preferences.joinBrushDabs && !editor.tools.brush.strokeStarting) {
    // A dab on every pixel step from the last dab, so no gap opens between them.
    const double x0 = editor.tools.brush.lastX, y0 = editor.tools.brush.lastY;
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x - x0), std::fabs(y - y0))));
    for (int i = 1; i < steps; ++i)
      BrushDab(editor, static_cast<float>(x0 + (x - x0) * i / steps), static_cast<float>(y0 + (y - y0) * i / steps));
  }
  BrushDab(editor, x, y);
}

void BrushPress(Editor& editor, const CanvasEvent& e) {
  editor.tools.brush.strokeStarting = true;
  BrushDab(editor, e.x, e.y);
}

void BrushMove(Editor& editor, const CanvasEvent& e) {
  editor.tools.brush.strokeStarting = false;
  BrushDabAlong(editor, e.x, e.y);
}

}  // namespace ink
