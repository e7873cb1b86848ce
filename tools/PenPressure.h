// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tablet pen on the canvas, as the pencil and the brush take it: the width
// follows the pen's pressure and the eraser end paints in the right colour.
#include "core/Editor.h"

namespace ink {

// The pencil's and the brush's width under a tablet pen: from 1 at no
// pressure up to the slider's width at full pressure, rounded halves to even.
int PenPressureWidth(int sliderWidth, double pressure);

// The colour a stroke of this button paints: the right button's, or the
// pen's eraser end whatever the button, paints in the right colour.
ColourValue StrokeColour(const Editor& editor, int button);

// While a tablet pen draws, the stroke's width follows its pressure for the
// event (PenPressureWidth); the canvas's own width comes back afterwards.
class PenWidth {
 public:
  explicit PenWidth(Editor& editor);
  ~PenWidth() { canvas_.DrawWidth = kept_; }
  PenWidth(const PenWidth&) = delete;
  PenWidth& operator=(const PenWidth&) = delete;

 private:
  PictureBox& canvas_;
  int kept_;
};

}  // namespace ink
