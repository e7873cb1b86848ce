#include "text/Lettering.h"

#include <cmath>

#include "core/Editor.h"
#include "surface/Numbers.h"
#include "surface/PictureBox.h"

namespace ink {

namespace {

// One copy of the text: a dot at the position, which also moves the current
// point there, then the text from that point.
void DrawLayer(PictureBox& surface, double x, double y, std::string_view text, ColourValue colour) {
  surface.ForeColor = colour;
  surface.DrawWidth = 1;
  surface.Line(LineFirstPoint | LineColour, x, y, x, y, colour);
  surface.Print(text);
}

// Columns from x0 + first to x0 + last keep their fraction; rows run over the
// whole numbers between the rounded ends, as a 16-bit loop counter does.
void DrawBlock(PictureBox& surface, double x0, double y0, int first, int last, std::string_view text,
               ColourValue colour) {
  int rowFirst = ToInt16(y0 + first), rowLast = ToInt16(y0 + last);
  for (int dx = first; dx <= last; ++dx) {
    double x = x0 + dx;
    for (int row = rowFirst; row <= rowLast; ++row) DrawLayer(surface, x, row, text, colour);
  }
}

bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The digits' value modulo 360, exact for any length.
int DigitsModulo360(const std::string& digits) {
  int r = 0;
  for (char c : digits) r = (r * 10 + (c - '0')) % 360;
  return r;
}

// Reduces the angle by whole turns while it is above 360, writing each step
// back into the box. Beyond two turns the surplus turns go in one write, so a
// long number neither loops for ages nor nests a redraw per turn.
double ReduceAngle(AngleBox& angle) {
  std::string text = angle.angleText();
  double a = LeadingNumber(text);
  while (a > 360) {
    double next;
    if (a > 720 || !std::isfinite(a)) {
      int r = AllDigits(text) ? DigitsModulo360(text) : static_cast<int>(std::fmod(a, 360.0));
      next = 360 + (r == 0 ? 360 : r);
    } else {
      next = a - 360;
    }
    angle.setAngleText(ShortestText(next));
    text = angle.angleText();
    a = LeadingNumber(text);
  }
  return a;
}

}  // namespace

double ExtrusionDirection(double degrees) {
  if (degrees <= 0) return 0;
  return 6.28318530718 / (360 / degrees) + 1.570796326795;
}

bool DrawLettering(Editor& editor, PictureBox& surface, double x0, double y0, std::string_view text,
                   const LetteringEffects& effects, AngleBox& angle) {
  const ColourValue face = editor.colours.left;
  const ColourValue edge = editor.colours.right;
  if (effects.raised) {
    DrawBlock(surface, x0, y0, -1, 0, text, White);  // highlight, up and left
    DrawBlock(surface, x0, y0, 0, 1, text, Black);   // shadow, down and right
  } else if (effects.threeD) {
    if (!AllDigits(angle.angleText())) {
      editor.platform.messageBox("The angle text box should only contain numbers", "Error", MessageButtons::Ok,
                                 MessageIcon::Error);
      return false;
    }
    double a = ReduceAngle(angle);
    int depth = effects.depth;
    if (a <= 0) angle.setAngleText("0");
    double theta = ExtrusionDirection(a);
    for (int k = 1; k <= depth; ++k) DrawLayer(surface, x0 + k * std::cos(theta), y0 + k * std::sin(theta), text, edge);
  } else if (effects.outlined) {
    DrawBlock(surface, x0, y0, -1, 1, text, edge);
  }
  DrawLayer(surface, x0, y0, text, face);
  return true;
}

}  // namespace ink
