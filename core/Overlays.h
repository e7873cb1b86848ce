// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Things shown over the canvas that are not pixels of the picture: rubber
// bands, the selection frame, the pasted picture, the clone marker and the
// text preview. The canvas view draws them; only a drop or a Done writes pixels.
#include <array>
#include <string>

#include "surface/Colour.h"
#include "surface/Surface.h"
#include "surface/TextRenderer.h"

namespace ink {

struct LineOverlay {  // rubberLine
  bool visible = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int style = 0;  // DrawStyle of the band
  ColourValue colour = Black;
  bool operator==(const LineOverlay&) const = default;
};

struct BoxOverlay {  // Shape, selectionFrame
  bool visible = false;
  double left = 0, top = 0, width = 0, height = 0;
  bool ellipse = false;  // Shape shows an oval for the ellipse tool
  // The box a drag from (startX, startY) to (x, y) spans; a side on the start
  // line keeps its last extent.
  void stretch(double startX, double startY, double x, double y) {
    if (startX > x) left = x, width = startX - x;
    if (startX < x) left = startX, width = x - startX;
    if (startY > y) top = y, height = startY - y;
    if (startY < y) top = startY, height = y - startY;
  }
  bool operator==(const BoxOverlay&) const = default;
};

struct PictureOverlay {  // pastedPicture, cloneMarker
  bool visible = false;
  double left = 0, top = 0;
  int width = 0, height = 0;
  Surface picture;  // empty for a marker drawn as a frame
};

struct TextOverlay {  // textFrame
  bool visible = false;
  double left = 0, top = 0;
  int width = 0, height = 0;
  std::string text;
  FontSpec font;
  ColourValue colour = Black;
  bool operator==(const TextOverlay&) const = default;
};

struct Overlays {
  LineOverlay rubberLine;
  BoxOverlay rubberBox;
  std::array<LineOverlay, 20> rubberPolygon;
  BoxOverlay selectionFrame{false, 168, 256, 50, 50, false};  // Cut and Copy use it even while hidden
  PictureOverlay pastedPicture;
  PictureOverlay cloneMarker;
  TextOverlay textFrame;
};

}  // namespace ink
