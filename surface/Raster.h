// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixel rules behind the picture box's drawing, as plain functions on a
// surface. Coordinates are whole pixels held in doubles (so far-away points
// cannot overflow); everything is clipped to the surface, and every function
// returns the rectangle it may have changed.
//
// Rules a caller may rely on:
// - A dot of width w is a filled disc of diameter w: the pixels whose centres
//   lie within w/2 of the point (for an even w the point is taken half a pixel
//   up and left, so the dot is exactly w pixels across).
// - A wide line is every pixel within w/2 of the segment: round, natural ends;
//   a line with equal ends is one dot.
// - A width-1 line paints both end points; it is the same set of pixels in
//   either direction.
// - An ellipse with semi-axes a, b covers the pixels whose centres lie strictly
//   inside the ellipse with semi-axes a + 1/2, b + 1/2, so a circle of whole
//   radius r is 2r + 1 pixels across. Its outline is the covered pixels that
//   have a horizontal or vertical neighbour outside. An ellipse marked even
//   across has its centre half-way between two columns (the middle of a box
//   an even number of pixels across) and covers both alike.
// - Hatches lie on an 8-pixel grid anchored at the surface's top-left corner,
//   so neighbouring fills line up; only the hatch lines are painted.
#include <cstdint>

#include "surface/Colour.h"
#include "surface/Rect.h"
#include "surface/Surface.h"

namespace ink::raster {

// A fill: a FillStyle (solid, transparent or one of the six hatches) in one colour.
struct Brush {
  ColourValue colour = Black;
  int style = 0;  // FillStyles
};

// True when the hatch of `style` paints pixel (x, y); solid paints every pixel,
// transparent none.
bool HatchCovers(int style, int x, int y);

// The on/off runs of a DrawStyle at width 1, starting with a dash.
struct DashPattern {
  const std::uint8_t* runs;
  int count;
  int period;
  bool on(long long position) const;  // is the pixel at this distance along the stroke painted?
};
// nullptr for solid (and for any style that is not a dash style).
const DashPattern* DashFor(int drawStyle);

// Paints x0..x1 (inclusive, either order) of row y with the brush.
Rect FillSpan(Surface& s, int y, double x0, double x1, const Brush& brush);
// Paints the inclusive rectangle between two corners given in any order.
Rect FillBox(Surface& s, double x1, double y1, double x2, double y2, const Brush& brush);

Rect Dot(Surface& s, double x, double y, int width, ColourValue colour);

// Width 1; with a dash pattern the pixel k steps from (x1, y1) is painted when
// dash->on(phase + k). Returns the rectangle of the pixels it changed: a
// line's pixels that already had its colour (the end the stroke's last
// segment drew) are left out, so the next segment of a stroke repaints only
// what is new.
Rect ThinLine(Surface& s, double x1, double y1, double x2, double y2, ColourValue colour,
              const DashPattern* dash = nullptr, long long phase = 0);
// Number of steps from one end to the other (the pixel count minus one).
long long LineSteps(double x1, double y1, double x2, double y2);
// Wider than 1, with round ends; returns the rectangle of the pixels it changed.
Rect WideLine(Surface& s, double x1, double y1, double x2, double y2, int width, ColourValue colour);
// Any width: width 1 uses ThinLine, wider ones WideLine.
Rect LineOfWidth(Surface& s, double x1, double y1, double x2, double y2, int width, ColourValue colour);

// The outline of the box between two corners (any order). A wide outline is
// centred on the box's edges with square corners; a dashed one (width 1) runs
// its pattern once round the box, corners always painted.
Rect BoxOutline(Surface& s, double x1, double y1, double x2, double y2, int width, ColourValue colour,
                const DashPattern* dash = nullptr);

// Ellipse centred on (cx, cy) with semi-axes a (across) and b (down). Its
// rows are measured from cy wherever it lies; its columns from the pixel cx,
// or, when evenAcross, from the two columns either side of cx (a half).
struct Ellipse {
  double cx = 0, cy = 0;
  double a = 0, b = 0;
  bool evenAcross = false;
};
// The inside, painted with the brush.
Rect FillEllipse(Surface& s, const Ellipse& e, const Brush& brush);
// The outline, `width` pixels thick, centred on the ellipse.
Rect EllipseOutline(Surface& s, const Ellipse& e, int width, ColourValue colour);
// Part of the outline: the pixels whose direction from the centre lies on the
// counter-clockwise turn from `start` to `end` (radians, 0 pointing right, y up
// on screen); a full turn when `full`. At width 1 a dash pattern runs along it.
Rect EllipseArc(Surface& s, const Ellipse& e, int width, ColourValue colour, double start, double end, bool full,
                const DashPattern* dash);

}  // namespace ink::raster
