// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/PenPressure.h"

#include <algorithm>

#include "surface/Numbers.h"
#include "tools/CanvasEvent.h"

namespace ink {

// Pressure is clamped first, so the width stays between 1 and the slider's: slider 4 at pressure
// 0.5 gives 2.5, rounded to 2.
int PenPressureWidth(int sliderWidth, double pressure) {
  const double p = std::clamp(pressure, 0.0, 1.0);
  return std::max(1, static_cast<int>(RoundHalfEven(1 + p * (sliderWidth - 1))));
}

ColourValue StrokeColour(const Editor& editor, int button) {
  return button == MouseButton::Right || editor.tools.pen.eraser ? editor.colours.right : editor.colours.left;
}

// The old width is saved even without an active pen, because the destructor restores it
// unconditionally.
PenWidth::PenWidth(Editor& editor) : canvas_(editor.canvas), kept_(editor.canvas.DrawWidth) {
  if (editor.tools.pen.active) canvas_.DrawWidth = PenPressureWidth(editor.tools.lineWidth, editor.tools.pen.pressure);
}

}  // namespace ink
