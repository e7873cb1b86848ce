// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/View.h"

#include <algorithm>
#include <cmath>

#include "core/Commands.h"
#include "core/Editor.h"
#include "document/Canvas.h"
#include "surface/Numbers.h"
#include "surface/Reduce.h"

namespace ink {

namespace {

// The view is the part of canvasViewport left of the vertical bar and above the horizontal one.
double ViewWidthTwips(const Editor& editor) { return editor.shell.view.viewportWidth - layout::ScrollBarThickness; }
double ViewHeightTwips(const Editor& editor) { return editor.shell.view.viewportHeight - layout::ScrollBarThickness; }

// Sets a bar's value within its range; a hidden bar keeps the canvas at the edge.
int ClampToBar(const ScrollBarState& bar, double twips) {
  if (!bar.visible || !bar.enabled) return 0;
  return static_cast<int>(std::clamp<long long>(RoundHalfEven(twips), 0, bar.max));
}

void ShowZoomState(Editor& editor) {
  const ViewState& view = editor.shell.view;
  editor.panels[PanelEmpty] = view.zoom().actualSize() ? std::string() : ZoomText(view.zoom());
  const bool canEnlarge = view.zoomStep<LargestZoomStep, canReduce = view.zoomStep> 0;
  if (editor.menu.get(Command::ZoomIn).enabled != canEnlarge) editor.menu[Command::ZoomIn].enabled = canEnlarge;
  if (editor.menu.get(Command::ZoomOut).enabled != canReduce) editor.menu[Command::ZoomOut].enabled = canReduce;
}

}  // namespace

void CanvasViewportResize(Editor& editor, int widthTwips, int heightTwips) {
  ViewState& view = editor.shell.view;
  if (view.viewportWidth == widthTwips && view.viewportHeight == heightTwips) return;
  view.viewportWidth = widthTwips;
  view.viewportHeight = heightTwips;
  ++view.revision;
  FitScrollBarsToCanvas(editor);
}

void ScrollViewBy(Editor& editor, double horizontalTwips, double verticalTwips) {
  ShellState& shell = editor.shell;
  if (horizontalTwips != 0) {
    int value = ClampToBar(shell.horizontalScroll, shell.horizontalScroll.value + horizontalTwips);
    if (value != shell.horizontalScroll.value) HorizontalScrollChange(editor, value);
  }
  if (verticalTwips != 0) {
    int value = ClampToBar(shell.verticalScroll, shell.verticalScroll.value + verticalTwips);
    if (value != shell.verticalScroll.value) VerticalScrollChange(editor, value);
  }
}

void SetZoom(Editor& editor, int step, double viewX, double viewY) {
  step = std::clamp(step, 0, LargestZoomStep);
  ShellState& shell = editor.shell;
  ViewState& view = shell.view;
  if (step != view.zoomStep) {
    // The canvas point under the anchor, in canvas pixels (fractions kept).
    const double before = view.zoom().factor();
    const double canvasX = (viewX - shell.canvasLeft / TwipsPerPixel) / before;
    const double canvasY = (viewY - shell.canvasTop / TwipsPerPixel) / before;
    view.zoomStep = step;
    ++view.revision;
    FitScrollBarsToCanvas(editor);
    const double after = view.zoom().factor();
    HorizontalScrollChange(editor, ClampToBar(shell.horizontalScroll, (canvasX * after - viewX) * TwipsPerPixel));
    VerticalScrollChange(editor, ClampToBar(shell.verticalScroll, (canvasY * after - viewY) * TwipsPerPixel));
    editor.canvas.markAllDirty();
  }
  ShowZoomState(editor);
}

void ZoomStepAbout(Editor& editor, int steps, double viewX, double viewY) {
  SetZoom(editor, editor.shell.view.zoomStep + steps, viewX, viewY);
}

namespace {
void ZoomAboutMiddle(Editor& editor, int step) {
  SetZoom(editor, step, ViewWidthTwips(editor) / TwipsPerPixel / 2, ViewHeightTwips(editor) / TwipsPerPixel / 2);
}
}  // namespace

void ZoomIn(Editor& editor) { ZoomAboutMiddle(editor, editor.shell.view.zoomStep + 1); }
void ZoomOut(Editor& editor) { ZoomAboutMiddle(editor, editor.shell.view.zoomStep - 1); }
void ZoomActualSize(Editor& editor) { ZoomAboutMiddle(editor, ActualSizeStep); }

int FitPictureStep(const Editor& editor) {
  const double width = ViewWidthTwips(editor), height = ViewHeightTwips(editor);
  for (int step = LargestZoomStep; step > 0; --step) {
    const ZoomLevel zoom = ZoomLevels[static_cast<std::size_t>(step)];
    if (ShownLength(zoom, editor.canvas.width()) * TwipsPerPixel <= width &&
        ShownLength(zoom, editor.canvas.height()) * TwipsPerPixel <= height)
      return step;
  }
  return 0;
}

void ZoomFitPicture(Editor& editor) { SetZoom(editor, FitPictureStep(editor), 0, 0); }

float CanvasXAt(const Editor& editor, double viewX) {
  return CanvasCoordinate(editor.shell.view.zoom(), viewX - editor.shell.canvasLeft / TwipsPerPixel);
}
float CanvasYAt(const Editor& editor, double viewY) {
  return CanvasCoordinate(editor.shell.view.zoom(), viewY - editor.shell.canvasTop / TwipsPerPixel);
}

Rect UpdateReducedPicture(Editor& editor, Rect changed) {
  ViewState& view = editor.shell.view;
  const ZoomLevel zoom = view.zoom();
  if (zoom.reduce == 1) {
    if (!view.reduced.empty()) view.reduced = Surface();
    return ShownRect(zoom, changed);
  }
  const Surface& canvas = editor.canvas.image();
  const int width = ReducedLength(canvas.width(), zoom.reduce), height = ReducedLength(canvas.height(), zoom.reduce);
  if (view.reduced.width() != width || view.reduced.height() != height || view.reducedFactor != zoom.reduce) {
    view.reduced = Surface::Unfilled(width, height);
    view.reducedFactor = zoom.reduce;
    changed = canvas.bounds();
  }
  AverageBlocks(canvas, zoom.reduce, changed, view.reduced);
  return ShownRect(zoom, changed);
}

void RegisterViewCommands(Commands& commands) {
  commands.add(Command::ZoomIn, ZoomIn);
  commands.add(Command::ZoomOut, ZoomOut);
  commands.add(Command::ActualSize, ZoomActualSize);
  commands.add(Command::FitWholePicture, ZoomFitPicture);
}

}  // namespace ink
