#pragma once
// The freehand tools: pencil, brush, fill region and steal colour, with the
// canvas side of Insert Text.
#include "tools/CanvasEvent.h"

namespace ink {

class Editor;

void PencilStart(Editor& editor, const CanvasEvent& e);   // press, left or right button
void PencilExtend(Editor& editor, const CanvasEvent& e);  // move with exactly that button

// Paints the tip of BrushOption at (x, y) in the left colour; a press
// (brushStrokeStarting) takes an undo snapshot first.
void BrushDab(Editor& editor, float x, float y);

// A move of the brush: with "Join brush dabs" the tip is painted on every
// pixel step from the last dab to (x, y), else once at (x, y).
void BrushDabAlong(Editor& editor, float x, float y);

// The pencil's and the brush's width under a tablet pen: from 1 at no
// pressure up to the slider's width at full pressure, rounded halves to even.
int PenPressureWidth(int sliderWidth, double pressure);

// Flood-fills the area under (x, y) with the canvas's fill brush: FillPattern
// in the colour of the button (left or right; any other button keeps the last
// fill colour). The canvas keeps that brush afterwards.
void FillRegion(Editor& editor, const CanvasEvent& e);

// Takes the colour under the pointer for the button; outside the picture the
// colour stays as it was.
void StealColour(Editor& editor, const CanvasEvent& e);

void TextFrameShow(Editor& editor, const CanvasEvent& e);
void TextFrameMove(Editor& editor, const CanvasEvent& e);
void TextDialogOpen(Editor& editor, const CanvasEvent& e);

}  // namespace ink
