#pragma once
// The canvas tools' own values and the drawing settings of the option panels.
#include <array>
#include <optional>

#include "core/PanelLayout.h"
#include "surface/PictureBox.h"
#include "core/TraceWindowState.h"
#include "core/ZoomWindowState.h"

namespace ink {

// The line-width sample strip: a white strip measured in twips, so the sample
// stroke runs from 0 to 7000 whatever its pixel width.
inline PictureBox MakeLineWidthSample() {
  PictureBox strip(104, 24, White);
  strip.setScaleMode(ScaleUnit::Twips);
  return strip;
}

// A stamp placed freely that can still be dragged: the picture under its
// square is kept so a move can put it back.
struct FloatingStamp {
  bool active = false;
  bool dragging = false;
  int left = 0, top = 0;      // its square's top-left corner on the canvas
  int width = 0, height = 0;  // its square
  int grabX = 0, grabY = 0;   // the pointer's place in the square while dragging
  int index = -1;             // the stamp
  Surface under;              // the canvas under the square before it landed
};

// A tablet pen on the canvas, for the event being handled.
struct PenState {
  bool active = false;    // the event came from a pen
  double pressure = 1.0;  // 0..1
  bool eraser = false;    // the pen's eraser end: paints in the right colour
};

struct ToolState {
  // Freehand tools.
  double PencilLastX = 0, PencilLastY = 0;
  bool brushStrokeStarting = false;       // the next dab begins a stroke (and takes the undo snapshot)
  int brushTip = 0;                       // the brush tip 0..11
  double brushLastX = 0, brushLastY = 0;  // the last dab, where a joined stroke goes on from
  PenState pen;

  // Shape tools. ShapeStart keeps the rectangle or ellipse drag's first corner;
  // the polygon's centre and running angle keep their last values between drags.
  double ShapeStartX = 0, ShapeStartY = 0;
  double PolygonCentreX = 0, PolygonCentreY = 0;
  double PolygonAngle = 0;
  // The polygon's side count, 3 to 20 once the prompt has been answered; it may
  // be fractional ("4.5" lays out four sides and leaves the outline open).
  std::optional<double> PolygonSides;

  // Stamps: the square a stamp copies, and which stamp the last stamp button armed.
  int StampSize = 0;
  int StampIndex = -1;
  bool stampArmed = false;  // a stamp button was clicked and no other button since
  // The drawable source of each stamp picture (empty: none recorded), and the
  // grid cell under the pointer at the last move while a stamp was armed.
  std::array<Surface, 9> stampSources;
  int StampCellX = 0, StampCellY = 0;
  FloatingStamp floatingStamp;

  // A command or a dialog cut into the drag under way: its moves and release do
  // nothing until the next press (core/CanvasDrag.h).
  bool dragEnded = false;

  // Select Area: where the frame's drag began.
  double SelectStartX = 0, SelectStartY = 0;
  // Clone Tool: the source point chosen with Alt, and the offset from it to the
  // brush, measured at the first painting move after the choice (CloneStep 1
  // until then, 2 after).
  double CloneSourceX = 0, CloneSourceY = 0;
  int CloneStep = 1;
  double CloneOffsetX = 0, CloneOffsetY = 0;

  // Drawing settings of the option panels.
  bool filledShapes = false;    // rectangles and ellipses filled with the right colour
  int FillPattern = 0;          // FillStyle used by the Fill Region tool
  bool cloneSourceSet = false;  // once a clone source has been chosen
  int lineWidth = 1;            // the line-width slider's value, 1..20
  PictureBox lineWidthSample = MakeLineWidthSample();

  // The last layout "Panel Layout..." drew, where its dialog starts.
  PanelLayout panelLayout;

  // The zoom and trace windows.
  ZoomWindowState zoom;
  TraceWindowState trace;
};

}  // namespace ink
