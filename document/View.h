// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main view: canvasViewport following the window's size, scrolling by the wheel,
// and the zoom commands. Positions in the view are pixels of canvasViewport.
#include "core/ViewTransform.h"
#include "surface/Rect.h"

namespace ink {

class Commands;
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

// Takes in the canvas's changed rectangle: while the zoom reduces, the
// reduced picture is brought up to date where the view shows it, the rest
// (and every kept factor's) is left stale until it is shown. Returns the
// view pixels to repaint (the changed rectangle in view pixels).
Rect UpdateReducedPicture(Editor& editor, Rect changed);
// Before the reduced picture is painted: reduces its stale tiles that meet
// `shown` (view pixels, which at a reduced zoom are the reduced picture's).
void ReduceShown(Editor& editor, Rect shown);

// The View menu's zoom commands.
void RegisterViewCommands(Commands& commands);

}  // namespace ink
