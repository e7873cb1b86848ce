// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics calls the program makes on a surface (BitBlt, StretchBlt, SetPixelV,
// GetPixel, ExtFloodFill): a documented drawing interface with exact pixel rules.
// Coordinates are whole pixels; everything is clipped to the surfaces.
#include "surface/Colour.h"
#include "surface/Rect.h"
#include "surface/Surface.h"

namespace ink {

class PictureBox;

inline constexpr unsigned SRCCOPY = 0x00CC0020;
inline constexpr unsigned SRCINVERT = 0x00660046;
inline constexpr int FLOODFILLBORDER = 0;
inline constexpr int FLOODFILLSURFACE = 1;

// Inline: whole-canvas loops call these once per pixel.
inline ColourValue GetPixel(const Surface& dc, int x, int y) { return dc.pixel(x, y); }              // NoColour outside
inline void SetPixelV(Surface& dc, int x, int y, ColourValue colour) { dc.setPixel(x, y, colour); }  // ignored outside

// Copies a w x h block from (sx, sy) of src to (x, y) of dst; SRCCOPY copies,
// SRCINVERT XORs the source into the destination. src and dst may be the same
// surface, overlapping: the result is as if copied through a temporary.
// Returns the changed rectangle of dst.
Rect BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, unsigned rop);

// Scales the (sx, sy, sw, sh) block of src into (x, y, w, h) of dst, nearest
// neighbour. A negative w or h mirrors: the block then covers x+w .. x-1 (or
// the same vertically), so a copy to (W, 0) with width -W puts source column c
// at W-1-c. Source pixels off the source leave the destination alone.
Rect StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                unsigned rop);

// Paints the 4-connected area of exactly `colour` that holds (x, y) with the
// box's fill (FillColor in FillStyle; hatch lines in FillColor over the area's
// own pixels). Scanline based: never recursive. Returns the changed rectangle.
// Nothing happens from a point outside the box or with a transparent fill.
// fillType 0 (FLOODFILLBORDER) fills out to a border of `colour` instead.
Rect ExtFloodFill(PictureBox& box, int x, int y, ColourValue colour, int fillType = FLOODFILLSURFACE);

}  // namespace ink
