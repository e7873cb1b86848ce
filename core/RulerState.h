// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ruler windows as the core keeps them: whether each is loaded, its
// kept centimetre drawing, its base line and marker line (in centimetres),
// its size and its caption. The windows show what is here.
#include <string>

#include "core/Overlays.h"
#include "surface/PictureBox.h"

namespace ink {

class TextRenderer;

struct RulerWindowState {
  bool loaded = false;
  int width = 0;  // client size in pixels, set when the window loads
  int height = 0;
  std::string caption;
  PictureBox scale;         // the scale, drawn in centimetres; kept while loaded
  bool scaleDrawn = false;  // drawn when the window is first shown, not while it stays hidden
  LineOverlay baseLine;     // centimetres
  LineOverlay marker;       // follows the pointer, centimetres
  unsigned revision = 0;    // changes whenever something shown changes
};

struct RulerState {
  RulerWindowState horizontal;
  RulerWindowState vertical;
  // Where the pointer last was over the canvas, in centimetres: the markers follow it.
  double pointerX = 0, pointerY = 0;
  // The font engine that writes the numbers; none in headless use.
  TextRenderer* numbers = nullptr;
};

}  // namespace ink
