#include "tools/Freehand.h"

#include <array>
#include <vector>

#include "core/Editor.h"
#include "core/StatusBar.h"
#include "document/Undo.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

constexpr int LineInColour = LineFirstPoint | LineColour;
constexpr int FilledBoxInColour = LineFirstPoint | LineColour | LineFilled;

ColourValue ButtonColour(const Editor& editor, int button) {
  return button == 2 ? editor.colours.right : editor.colours.left;
}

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

void PencilStart(Editor& editor, const CanvasEvent& e) {
  editor.tools.PencilLastX = e.x;
  editor.tools.PencilLastY = e.y;
  editor.canvas.Line(LineInColour, e.x, e.y, e.x, e.y, ButtonColour(editor, e.button));
}

void PencilExtend(Editor& editor, const CanvasEvent& e) {
  auto& t = editor.tools;
  editor.canvas.Line(LineInColour, t.PencilLastX, t.PencilLastY, e.x, e.y, ButtonColour(editor, e.button));
  t.PencilLastX = e.x;
  t.PencilLastY = e.y;
}

void BrushDab(Editor& editor, float x, float y) {
  if (editor.tools.brushStrokeStarting) TakeUndoSnapshot(editor);
  int option = editor.tools.brushTip;
  if (option < 0 || option >= 12) return;
  PictureBox& pic = editor.canvas;
  ColourValue colour = editor.colours.left;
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

void FillRegion(Editor& editor, const CanvasEvent& e) {
  PictureBox& pic = editor.canvas;
  pic.FillStyle = editor.tools.FillPattern;
  if (e.button == 1) pic.FillColor = editor.colours.left;
  if (e.button == 2) pic.FillColor = editor.colours.right;
  ColourValue under = pic.Point(e.x, e.y);
  if (under == NoColour) return;
  Rect changed = ExtFloodFill(pic, static_cast<int>(RoundHalfEven(e.x)), static_cast<int>(RoundHalfEven(e.y)), under,
                              FLOODFILLSURFACE);
  pic.markDirty(changed);
}

void StealColour(Editor& editor, const CanvasEvent& e) {
  ColourValue c = editor.canvas.Point(e.x, e.y);
  if (c != NoColour) {
    if (e.button == 1) editor.colours.left = c;
    if (e.button == 2) editor.colours.right = c;
  }
  RefreshColourPanels(editor);
}

void TextFrameShow(Editor& editor, const CanvasEvent& e) {
  editor.overlays.textFrame.visible = true;
  TextFrameMove(editor, e);
}

void TextFrameMove(Editor& editor, const CanvasEvent& e) {
  editor.overlays.textFrame.left = e.x + 1;
  editor.overlays.textFrame.top = e.y + 1;
}

void TextDialogOpen(Editor& editor, const CanvasEvent&) { editor.platform.showToolWindow(ToolWindow::InsertText); }

}  // namespace ink
