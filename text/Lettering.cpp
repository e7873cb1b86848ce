// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Lettering.h"

#include <cmath>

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

}  // namespace

double ExtrusionDirection(double degrees) {
  if (degrees <= 0) return 0;
  return 6.28318530718 / (360 / degrees) + 1.570796326795;
}

void DrawLettering(PictureBox& surface, double x0, double y0, std::string_view text, const LetteringStyle& style) {
  if (style.raised) {
    DrawBlock(surface, x0, y0, -1, 0, text, White);  // highlight, up and left
    DrawBlock(surface, x0, y0, 0, 1, text, Black);   // shadow, down and right
  } else if (style.threeD) {
    double theta = ExtrusionDirection(style.angle);
    for (int k = 1; k <= style.depth; ++k)
      DrawLayer(surface, x0 + k * std::cos(theta), y0 + k * std::sin(theta), text, style.edge);
  } else if (style.outlined) {
    DrawBlock(surface, x0, y0, -1, 1, text, style.edge);
  }
  DrawLayer(surface, x0, y0, text, style.face);
}

}  // namespace ink
