// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Shapes.h"

#include <algorithm>
#include <cmath>

#include "core/Editor.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

constexpr int OutlineBox = LineFirstPoint | LineColour | LineOutline;
constexpr int FilledBox = LineFirstPoint | LineColour | LineFilled;

// What sets one shape apart: how its band starts and follows the pointer,
// and what the release paints. The bands are overlays only.
struct ShapeFamily {
  void (*begin)(Editor&, ShapeKind, float x, float y);
  void (*reshape)(Editor&, float x, float y);
  void (*paint)(Editor&, float x, float y);
};

// --- line -------------------------------------------------------------------
void LineBegin(Editor& editor, ShapeKind, float x, float y) {
  auto& band = editor.overlays.rubberLine;
  band.x1 = band.x2 = x;
  band.y1 = band.y2 = y;
  band.visible = true;
}
void LineReshape(Editor& editor, float x, float y) {
  editor.overlays.rubberLine.x2 = x;
  editor.overlays.rubberLine.y2 = y;
}
// The line ends where the last move left the band, not at the release point.
void LinePaint(Editor& editor, float, float) {
  auto& band = editor.overlays.rubberLine;
  editor.canvas.Line(LineInColour, band.x1, band.y1, band.x2, band.y2, editor.colours.left);
  band.visible = false;
}

// --- rectangle and ellipse share the box band ----------------------------------
void BoxBegin(Editor& editor, ShapeKind kind, float x, float y) {
  auto& band = editor.overlays.rubberBox;
  band.ellipse = kind == ShapeKind::Ellipse;
  band.visible = true;
  band.left = x;
  band.top = y;
  band.width = band.height = 0;
  editor.tools.shape.startX = x;
  editor.tools.shape.startY = y;
}
void BoxReshape(Editor& editor, float x, float y) {
  editor.overlays.rubberBox.stretch(editor.tools.shape.startX, editor.tools.shape.startY, x, y);
}

// The box the release covers: upper-left corner and the spans minus one, so
// a drag from (10, 10) to (20, 15) covers (10, 10)..(19, 14) either way.
struct Covered {
  double x0, y0, w, h;
};
Covered CoveredBox(Editor& editor, float x, float y) {
  auto& t = editor.tools;
  double w = std::abs(x - t.shape.startX), h = std::abs(y - t.shape.startY);
  if (t.shape.startX > x) t.shape.startX = x;
  if (t.shape.startY > y) t.shape.startY = y;
  return {t.shape.startX, t.shape.startY, w - 1, h - 1};
}

// Filled shapes are solid right colour inside a left-colour outline, whatever
// fill pattern is chosen; the canvas is left with a transparent fill.
void RectanglePaint(Editor& editor, float x, float y) {
  Covered c = CoveredBox(editor, x, y);
  PictureBox& pic = editor.canvas;
  if (editor.tools.filledShapes) pic.Line(FilledBox, c.x0, c.y0, c.x0 + c.w, c.y0 + c.h, editor.colours.right);
  pic.FillStyle = FillTransparent;
  pic.Line(OutlineBox, c.x0, c.y0, c.x0 + c.w, c.y0 + c.h, editor.colours.left);
  editor.overlays.rubberBox.visible = false;
}

void EllipsePaint(Editor& editor, float x, float y) {
  Covered c = CoveredBox(editor, x, y);
  PictureBox& pic = editor.canvas;
  ColourValue outline = editor.colours.left;
  double r = std::max(c.w, c.h) / 2;
  if (r >= 0) {
    if (c.w <= 0 || c.h <= 0) {
      // Less than two pixels across: the line or dot the drag covers.
      pic.Line(LineInColour, c.x0, c.y0, c.x0 + std::max(c.w, 0.0), c.y0 + std::max(c.h, 0.0), outline);
    } else if (editor.tools.filledShapes) {
      pic.FillColor = editor.colours.right;
      pic.FillStyle = FillSolid;
      pic.Circle(CircleEllipse, c.x0 + c.w / 2, c.y0 + c.h / 2, r, outline, 0, 0, c.h / c.w);
    } else {
      pic.FillStyle = FillTransparent;
      pic.Circle(CircleEllipse, c.x0 + c.w / 2, c.y0 + c.h / 2, r, outline, 0, 0, c.h / c.w);
    }
  }
  pic.FillStyle = FillTransparent;
  editor.overlays.rubberBox.visible = false;
}

// --- regular polygon ------------------------------------------------------------
double Sides(const Editor& editor) { return editor.tools.polygon.sides.value_or(6); }

// The sides laid out for a count n: 0 .. n-1, so a fractional count leaves
// the outline open.
int SideCount(double n) { return std::clamp(static_cast<int>(std::floor(n - 1)) + 1, 0, 20); }

void PolygonBegin(Editor& editor, ShapeKind, float x, float y) {
  auto& t = editor.tools;
  t.polygon.centreX = x;
  t.polygon.centreY = y;
  for (int i = 0; i < SideCount(Sides(editor)); ++i) {
    auto& side = editor.overlays.rubberPolygon[i];
    side.visible = true;
    side.style = DrawDot;
    side.x1 = side.x2 = x;
    side.y1 = side.y2 = y;
  }
}

// The first vertex lies below the centre: the pointer itself when it is below,
// its mirror image through the centre when it is above. Vertices follow
// clockwise on screen.
void PolygonReshape(Editor& editor, float x, float y) {
  auto& t = editor.tools;
  double cx = t.polygon.centreX, cy = t.polygon.centreY;
  if (y == cy) return;
  double dx = x - cx, dy = y - cy;
  double r = std::sqrt(dx * dx + dy * dy);
  double z = (y > cy ? dx : -dx) / r;
  double theta = std::acos(std::clamp(z, -1.0, 1.0));
  double n = Sides(editor);
  double step = (3.14159265359 * 2) / n;
  for (int i = 0; i < SideCount(n); ++i) {
    auto& side = editor.overlays.rubberPolygon[i];
    side.x1 = cx + r * std::cos(theta);
    side.y1 = cy + r * std::sin(theta);
    side.x2 = cx + r * std::cos(theta + step);
    side.y2 = cy + r * std::sin(theta + step);
    theta += step;
  }
  t.polygon.angle = theta;
}

void PolygonPaint(Editor& editor, float, float) {
  for (int i = 0; i < SideCount(Sides(editor)); ++i) {
    auto& side = editor.overlays.rubberPolygon[i];
    side.visible = false;
    editor.canvas.Line(LineInColour, side.x1, side.y1, side.x2, side.y2, editor.colours.left);
  }
}

const ShapeFamily& Family(ShapeKind kind) {
  static const ShapeFamily line{LineBegin, LineReshape, LinePaint};
  static const ShapeFamily rectangle{BoxBegin, BoxReshape, RectanglePaint};
  static const ShapeFamily ellipse{BoxBegin, BoxReshape, EllipsePaint};
  static const ShapeFamily polygon{PolygonBegin, PolygonReshape, PolygonPaint};
  switch (kind) {
    case ShapeKind::Line: return line;
    case ShapeKind::Rectangle: return rectangle;
    case ShapeKind::Ellipse: return ellipse;
    case ShapeKind::Polygon: break;
  }
  return polygon;
}

}  // namespace

void AskPolygonSides(Editor& editor) {
  auto& sides = editor.tools.polygon.sides;
  auto answer = editor.platform.inputBox("How Many Sides (3 to 20)", "Number of Sides to Polygon", "6");
  if (answer && HasLeadingNumber(*answer))
    sides = LeadingNumber(*answer);
  else if (!sides)
    sides = 6;
}

void ClampPolygonSides(Editor& editor) {
  auto& sides = editor.tools.polygon.sides;
  if (!sides) return;
  if (*sides > 20) sides = 20;
  if (*sides < 3) sides = 3;
}

void ShapePress(Editor& editor, ShapeKind kind, const CanvasEvent& e) { Family(kind).begin(editor, kind, e.x, e.y); }
void ShapeMove(Editor& editor, ShapeKind kind, const CanvasEvent& e) { Family(kind).reshape(editor, e.x, e.y); }
void ShapeRelease(Editor& editor, ShapeKind kind, const CanvasEvent& e) { Family(kind).paint(editor, e.x, e.y); }

}  // namespace ink
