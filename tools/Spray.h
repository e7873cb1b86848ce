// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Spray, stipple and smudge: small routines run once per press and per move.
// Spray and stipple draw their randomness from the editor's one generator, in
// a fixed order, and spread wider as the line width grows.
namespace ink {

class Editor;

// Four dots two pixels wide, each less than width + 6 pixels from (x, y).
void SprayDab(Editor& editor, float x, float y);
// One thin stroke from (x, y), 1 to width + 10 pixels along each axis.
void StippleDab(Editor& editor, float x, float y);
// Spreads the colour under (x, y) one pixel each way; paints nothing outside the picture.
void SmudgeDab(Editor& editor, float x, float y);

}  // namespace ink
