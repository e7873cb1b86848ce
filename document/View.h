// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main view: canvasViewport following the window's size, scrolling by the wheel,
// and the zoom commands. Positions in the view are pixels of canvasViewport.
#include "core/ViewTransform.h"
#include "surface/Rect.h"

namespace ink {

class Editor;

// canvasViewport was given a new size (twips): the scroll bars fit the new view.
void CanvasViewportResize(Editor& editor, int widthTwips, int heightTwips);

// Moves the view by the given twips, as the scroll bars would (clamped to
// their range; a hidden bar does not move).
void ScrollViewBy(Editor& editor, double horizontalTwips, double verticalTwips);

// Shows the canvas at ZoomLevels[step], keeping the canvas point under
// (viewX, viewY) where it is as far as the scroll bars allow. Refits the scroll
// bars, shows the zoom in status panel 7 (empty at 100 %) and the zoom items' states.
void SetZoom(Editor& editor, int step, double viewX, double viewY);
// One step in (+1) or out (-1) about a point of the view, as Ctrl+wheel does.
void ZoomStepAbout(Editor& editor, int steps, double viewX, double viewY);
// The menu's commands: a step in or out about the view's middle, 100 %, and
// the largest level that shows the whole picture without scroll bars.
void ZoomIn(Editor& editor);
void ZoomOut(Editor& editor);
void ZoomActualSize(Editor& editor);
void ZoomFitPicture(Editor& editor);
int FitPictureStep(const Editor& editor);

// The canvas coordinate under a point of the view (canvasViewport pixels), through
// the scroll position and the zoom.
float CanvasXAt(const Editor& editor, double viewX);
float CanvasYAt(const Editor& editor, double viewY);

// While the zoom reduces, brings the reduced picture up to date with the
// canvas's changed rectangle (the whole of it when its size changed) and
// returns the view pixels to repaint; otherwise returns the changed
// rectangle in view pixels.
Rect UpdateReducedPicture(Editor& editor, Rect changed);

}  // namespace ink
