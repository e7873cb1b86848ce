// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Rulers.h"

#include <cstdio>

#include "core/Editor.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

constexpr Command HorizontalItem = Command::HorizontalRuler;
constexpr Command VerticalItem = Command::VerticalRuler;

// The scales run to 60 cm; the kept drawing holds all of it, the window shows
// as much as its size allows.
constexpr int ScaleLength = 2290;  // pixels, a little over 60 cm with the last number
constexpr int HorizontalDepth = 36;
constexpr int VerticalDepth = 40;
constexpr ColourValue MarkerColour = Rgb(200, 0, 0);

// A single-precision number as the program writes it: at most seven significant digits.
std::string SingleText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

PictureBox FreshScale(Editor& editor, int width, int height) {
  PictureBox box(width, height, White);
  box.setScaleMode(ScaleUnit::Centimetres);
  box.ForeColor = Black;
  box.Font = FontSpec{"Sans Serif", 7};
  box.setTextRenderer(editor.shell.rulers.numbers);
  return box;
}

void DrawHorizontalScale(PictureBox& box) {
  for (int i = 0; i <= 60; ++i) {
    box.Line(LineFirstPoint, i, 0.1, i, 0.4);
    double d = i < 10 ? 0.13 : 0.2;
    box.Line(LineFirstPoint, i - d, 0.5, i - d, 0.5);  // places the number
    box.Print(static_cast<double>(i));
  }
  for (int tenth = 0; tenth <= 600; ++tenth) box.Line(LineFirstPoint, tenth / 10.0, 0.15, tenth / 10.0, 0.35);
}

void DrawVerticalScale(PictureBox& box) {
  for (int i = 0; i <= 60; ++i) {
    box.Line(LineFirstPoint, 0.1, i, 0.4, i);
    box.Line(LineFirstPoint, 0.5, i - 0.15, 0.5, i - 0.15);
    box.Print(static_cast<double>(i));
  }
  for (int tenth = 0; tenth <= 600; ++tenth) box.Line(LineFirstPoint, 0.15, tenth / 10.0, 0.35, tenth / 10.0);
}

LineOverlay Segment(double x1, double y1, double x2, double y2, ColourValue colour) {
  LineOverlay line;
  line.visible = true;
  line.x1 = x1;
  line.y1 = y1;
  line.x2 = x2;
  line.y2 = y2;
  line.colour = colour;
  return line;
}

void CloseRuler(Editor& editor, RulerWindowState& ruler, Command item) {
  ruler = RulerWindowState{};
  editor.menu[item].checked = false;
}

// The scale is the same for every picture: drawn once, before the window first shows it.
void DrawScaleToShow(RulerWindowState& ruler, void (*draw)(PictureBox&)) {
  if (ruler.scaleDrawn) return;
  draw(ruler.scale);
  ruler.scaleDrawn = true;
  ++ruler.revision;
}

// A menu toggle: close and remove the mark, or show (opening first) and set it.
void Toggle(Editor& editor, RulerWindowState& ruler, Command item, ToolWindow window, void (*load)(Editor&),
            void (*draw)(PictureBox&)) {
  if (editor.menu[item].checked) {
    CloseRuler(editor, ruler, item);
    editor.platform.closeToolWindow(window);
    return;
  }
  if (!ruler.loaded) load(editor);
  DrawScaleToShow(ruler, draw);
  editor.platform.showToolWindow(window);
  editor.menu[item].checked = true;
}

void SetMarker(RulerWindowState& ruler, double& a, double& b, double at) {
  if (a == at && b == at) return;
  a = b = at;
  ++ruler.revision;
}

}  // namespace

double RulerPixels(double centimetres) { return centimetres * TwipsPerCentimetre / TwipsPerPixel; }

void OpenHorizontalRuler(Editor& editor) {
  RulerWindowState& ruler = editor.shell.rulers.horizontal;
  ruler.loaded = true;
  ruler.width = editor.canvas.width() + 2;  // the canvas's width + 30 twips
  ruler.height = HorizontalDepth;
  ruler.caption.clear();
  ruler.scale = FreshScale(editor, ScaleLength, HorizontalDepth);
  ruler.scaleDrawn = false;  // a ruler loaded by an open stays hidden: drawn when shown
  ruler.baseLine = Segment(0, 0.25, 60, 0.25, Black);
  ruler.marker = Segment(0, -10, 0, 20, MarkerColour);
  ++ruler.revision;
}

void OpenVerticalRuler(Editor& editor) {
  RulerWindowState& ruler = editor.shell.rulers.vertical;
  ruler.loaded = true;
  ruler.width = VerticalDepth;
  ruler.height = editor.canvas.height() + 18;  // the canvas's height + 270 twips
  ruler.caption.clear();
  ruler.scale = FreshScale(editor, VerticalDepth, ScaleLength);
  ruler.scaleDrawn = false;
  ruler.baseLine = Segment(0.25, -0.19, 0.25, 35.26, Black);
  ruler.marker = Segment(0, 0, 1.48, 0, MarkerColour);
  ++ruler.revision;
}

void CloseHorizontalRuler(Editor& editor) { CloseRuler(editor, editor.shell.rulers.horizontal, HorizontalItem); }
void CloseVerticalRuler(Editor& editor) { CloseRuler(editor, editor.shell.rulers.vertical, VerticalItem); }

void ToggleHorizontalRuler(Editor& editor) {
  Toggle(editor, editor.shell.rulers.horizontal, HorizontalItem, ToolWindow::HorizontalRuler, OpenHorizontalRuler,
         DrawHorizontalScale);
}

void ToggleVerticalRuler(Editor& editor) {
  Toggle(editor, editor.shell.rulers.vertical, VerticalItem, ToolWindow::VerticalRuler, OpenVerticalRuler,
         DrawVerticalScale);
}

void RedrawHorizontalRuler(Editor& editor) {
  RulerWindowState& ruler = editor.shell.rulers.horizontal;
  if (!ruler.loaded) OpenHorizontalRuler(editor);
  ruler.width = editor.canvas.width() + 2;
  if (editor.menu.get(HorizontalItem).checked) DrawScaleToShow(ruler, DrawHorizontalScale);
  // Worked in single precision, as the scale conversions are.
  float width = static_cast<float>(PixelsToCentimetres(editor.canvas.width()));
  float border = static_cast<float>(PixelsToCentimetres(4));
  ruler.caption = "X Ruler - " + SingleText(width - border) + "cm";
  ++ruler.revision;
}

void MoveRulerMarkers(Editor& editor) {
  RulerState& rulers = editor.shell.rulers;
  if (editor.menu.get(HorizontalItem).checked)
    SetMarker(rulers.horizontal, rulers.horizontal.marker.x1, rulers.horizontal.marker.x2,
              editor.shell.rulers.pointerX);
  if (editor.menu.get(VerticalItem).checked)
    SetMarker(rulers.vertical, rulers.vertical.marker.y1, rulers.vertical.marker.y2, editor.shell.rulers.pointerY);
}

}  // namespace ink
