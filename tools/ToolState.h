#pragma once
// Private values of the canvas tools (the main window's, in the classic design).
#include <string>

#include "surface/PictureBox.h"

namespace ink {

struct ToolState {
  double PencilLastX = 0, PencilLastY = 0;
  int BrushStrokeStart = 0;
  std::string PolygonSides;  // what the person typed, or the clamp's number; empty when unset
  int StampSize = 0;
  int FilledShapes = 0;
  int FillPattern = 0;
  int CloneSourceSet = 0;
  int Slider1 = 1;        // the line-width slider's value, 1..20
  PictureBox SampleLine;  // the line-width sample strip
};

}  // namespace ink
