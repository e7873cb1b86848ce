// SPDX-License-Identifier: GPL-3.0-or-later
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
  Surface laid;               // the square just after: anything drawn there since drops the stamp
};

// A tablet pen on the canvas, for the event being handled.
struct PenState {
  bool active = false;    // the event came from a pen
  double pressure = 1.0;  // 0..1
  bool eraser = false;    // the pen's eraser end: paints in the right colour
};

// Each tool's own values, under the tool's name.
struct PencilState {
  double lastX = 0, lastY = 0;  // where the last press or move drew to
};

struct BrushState {
  bool strokeStarting = false;  // the next dab begins a stroke (and takes the undo snapshot)
  int tip = 0;                  // the brush tip 0..11
  double lastX = 0, lastY = 0;  // the last dab, where a joined stroke goes on from
};

// The rectangle or ellipse drag's first corner.
struct ShapeState {
  double startX = 0, startY = 0;
};

// The polygon's centre and running angle keep their last values between drags.
struct PolygonState {
  double centreX = 0, centreY = 0;
  double angle = 0;
  // The side count, 3 to 20 once the prompt has been answered; it may be
  // fractional ("4.5" lays out four sides and leaves the outline open).
  std::optional<double> sides;
};

struct StampState {
  int size = 0;        // the square a stamp copies
  int index = -1;      // which stamp the last stamp button armed
  bool armed = false;  // a stamp button was clicked and no other button since
  // The drawable source of each stamp picture (empty: none recorded), and the
  // grid cell under the pointer at the last move while a stamp was armed.
  std::array<Surface, 9> sources;
  int cellX = 0, cellY = 0;
  FloatingStamp floating;  // a stamp placed freely, while it can still be dragged
};

// Where the Select Area frame's drag began.
struct SelectAreaState {
  double startX = 0, startY = 0;
};

// The source point chosen with Alt, and the offset from it to the brush,
// measured at the first painting move after the choice (step 1 until then, 2
// after).
struct CloneState {
  double sourceX = 0, sourceY = 0;
  int step = 1;
  double offsetX = 0, offsetY = 0;
  bool sourceSet = false;  // once a source has been chosen
};

struct ToolState {
  PencilState pencil;
  BrushState brush;
  ShapeState shape;
  PolygonState polygon;
  StampState stamp;
  SelectAreaState selectArea;
  CloneState clone;
  PenState pen;

  // A command or a dialog cut into the drag under way: its moves and release do
  // nothing until the next press (core/CanvasDrag.h).
  bool dragEnded = false;

  // Drawing settings of the option panels.
  bool filledShapes = false;  // rectangles and ellipses filled with the right colour
  int fillPattern = 0;        // FillStyle used by the Fill Region tool
  int lineWidth = 1;          // the line-width slider's value, 1..20
  PictureBox lineWidthSample = MakeLineWidthSample();

  // The last layout "Panel Layout..." drew, where its dialog starts.
  PanelLayout panelLayout;

  // The zoom and trace windows.
  ZoomWindowState zoom;
  TraceWindowState trace;
};

}  // namespace ink
