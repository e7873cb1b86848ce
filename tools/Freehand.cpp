/*
 * Draws the pencil, brush and flood fill straight onto the canvas, picks colours from it and moves
 * the text frame. What one event leaves for the next, such as the last pencil or brush point,
 * lives in editor.tools, so a press has to come before its moves. Pencil and brush drawing runs
 * inside a PenWidth, which changes the canvas's line width only for that call. Brush tips come
 * from a table of strokes relative to the pointer.
 */
#include "tools/Freehand.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// A pen's eraser end paints in the right colour whatever the button.
ColourValue ButtonColour(const Editor& editor, int button) {
  // Groups as (button == 2 || eraser) ? right : left, so any button other than 2 gets the left
  // colour.
  return button == 2 || editor.tools.pen.eraser ? editor.colours.right : editor.colours.left;
}

// While a tablet pen draws, the stroke's width follows its pressure for the
// event (PenPressureWidth); the canvas's own width comes back afterwards.
class PenWidth {
 public:
  // The width is saved even with no pen active, so the destructor can restore it unconditionally.
  explicit PenWidth(Editor& editor) : canvas_(editor.canvas), kept_(editor.canvas.DrawWidth) {
    if (editor.tools.pen.active)
      canvas_.DrawWidth = PenPressureWidth(editor.tools.lineWidth, editor.tools.pen.pressure);
  }
  ~PenWidth() { canvas_.DrawWidth = kept_; }
  PenWidth(const PenWidth&) = delete;
  PenWidth& operator=(const PenWidth&) = delete;

 private:
  PictureBox& canvas_;
  int kept_;
};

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
  // Concentric circles with radii 0, 0.5, 1 and so on up to 5.
  for (int k = 0; k <= 10; ++k) tips[4].push_back({TipStroke::Circle, k * 0.5f, 0, 0, 0});
  tips[5] = {{TipStroke::FilledBox, -5, -5, 5, 5}};
  // Each of these tips is a fan of eleven lines from one point to every pixel of the opposite
  // edge: tip 6 runs from (0, -5) to the edge y = 5, tip 8 from (-5, 0) to x = 5.
  for (int i = -5; i <= 5; ++i) {
    tips[6].push_back(Seg(i, 5, 0, -5));
    tips[7].push_back(Seg(i, -5, 0, 5));
    tips[8].push_back(Seg(-5, 0, 5, i));
    tips[9].push_back(Seg(-5, i, 5, 0));
  }
  // A five-pointed star in one closed path: each segment starts where the last one ended.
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
  // Built on the first call and shared afterwards, so a dab doesn't rebuild the table.
  static const std::array<Tip, 12> tips = MakeTips();
  return tips;
}

}  // namespace

int PenPressureWidth(int sliderWidth, double pressure) {
  const double p = std::clamp(pressure, 0.0, 1.0);
  // A slider of 4 at pressure 0.5 gives 1 + 0.5 * 3 = 2.5, which rounds to 2. The max matters for
  // a slider of 0, which would give width 0 at full pressure.
  return std::max(1, static_cast<int>(RoundHalfEven(1 + p * (sliderWidth - 1))));
}

void PencilStart(Editor& editor, const CanvasEvent& e) {
  PenWidth width(editor);
  editor.tools.PencilLastX = e.x;
  editor.tools.PencilLastY = e.y;
  editor.canvas.Line(LineInColour, e.x, e.y, e.x, e.y, ButtonColour(editor, e.button));
}

// Joins the point left by PencilStart or the previous move to this one, which then becomes the
// next start.
void PencilExtend(Editor& editor, const CanvasEvent& e) {
  PenWidth width(editor);
  auto& t = editor.tools;
  editor.canvas.Line(LineInColour, t.PencilLastX, t.PencilLastY, e.x, e.y, ButtonColour(editor, e.button));
  t.PencilLastX = e.x;
  t.PencilLastY = e.y;
}

void BrushDab(Editor& editor, float x, float y) {
  // The snapshot has to precede the drawing to hold the picture without the stroke. The flag is
  // only read here: while it stays set, every dab takes another snapshot and BrushDabAlong joins
  // nothing.
  if (editor.tools.brushStrokeStarting) TakeUndoSnapshot(editor);
  editor.tools.brushLastX = x;
  editor.tools.brushLastY = y;
  int option = editor.tools.brushTip;
  // Keeps the index inside the 12 tips; the last position has already been recorded.
  if (option < 0 || option >= 12) return;
  PenWidth width(editor);
  PictureBox& pic = editor.canvas;
  ColourValue colour = ButtonColour(editor, 1);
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
  if (editor.preferences.joinBrushDabs && !editor.tools.brushStrokeStarting) {
    // A dab on every pixel step from the last dab, so no gap opens between them.
    const double x0 = editor.tools.brushLastX, y0 = editor.tools.brushLastY;
    // The longer axis sets the count: from (10, 10) to (14, 12) it is 4, giving dabs at (11,
    // 10.5), (12, 11) and (13, 11.5) before the final one at (14, 12).
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x - x0), std::fabs(y - y0))));
    // Works from the copies x0 and y0 because each BrushDab overwrites the last position. With no
    // movement steps is 0, so the loop and its division are skipped.
    for (int i = 1; i < steps; ++i)
      BrushDab(editor, static_cast<float>(x0 + (x - x0) * i / steps), static_cast<float>(y0 + (y - y0) * i / steps));
  }
  BrushDab(editor, x, y);
}

void FillRegion(Editor& editor, const CanvasEvent& e) {
  PictureBox& pic = editor.canvas;
  pic.FillStyle = editor.tools.FillPattern;
  if (e.button == 1) pic.FillColor = editor.colours.left;
  if (e.button == 2) pic.FillColor = editor.colours.right;
  ColourValue under = pic.Point(e.x, e.y);
  // The fill style and colour set above remain on the canvas after this return.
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
  // Runs even when no colour was taken.
  RefreshColourPanels(editor);
}

void TextFrameShow(Editor& editor, const CanvasEvent& e) {
  editor.overlays.textFrame.visible = true;
  // Places the frame at the press, so it doesn't wait at its old position for the first move.
  TextFrameMove(editor, e);
}

void TextFrameMove(Editor& editor, const CanvasEvent& e) {
  editor.overlays.textFrame.left = e.x + 1;
  editor.overlays.textFrame.top = e.y + 1;
}

void TextDialogOpen(Editor& editor, const CanvasEvent&) { editor.platform.showToolWindow(ToolWindow::InsertText); }

}  // namespace ink
