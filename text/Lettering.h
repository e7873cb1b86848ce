// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comic lettering: the text drawn as layers of copies, plain or with an
// outline, a raised look or a 3D extrusion. The insert-text dialog letters its
// preview and, on Done, the canvas with it.
#include <string_view>

#include "surface/Colour.h"

namespace ink {

class PictureBox;

struct LetteringStyle {
  bool outlined = false;  // "Outlined"
  bool threeD = false;    // "3D effect"
  bool raised = false;    // "Raised"; wins over "3D effect" when both are checked
  int depth = 1;          // extrusion layers of the 3D effect
  double angle = 0;       // direction of the 3D effect in degrees, 0 to 360
  ColourValue face = Black;
  ColourValue edge = Black;  // outline and extrusion
};

// Letters `text` on `surface` with its top-left at (x0, y0), in the surface's
// font: the effect layers in the edge colour (raised: white and black), the
// face last. Each layer paints a dot at its position first.
void DrawLettering(PictureBox& surface, double x0, double y0, std::string_view text, const LetteringStyle& style);

// The direction of the 3D extrusion for an angle in degrees (0 when the angle
// is 0 or less), in surface coordinates where y grows downward.
double ExtrusionDirection(double degrees);

}  // namespace ink
