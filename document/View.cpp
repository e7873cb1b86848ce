// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/View.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// A new zoom or view size changes no pixel of the canvas: the bars are
// refitted, and only what changed before stays marked as changed (the view
// repaints itself whole), so kept reductions stay as good as they were.
void RefitScrollBarsToView(Editor& editor) {
  const Rect changedBefore = editor.canvas.dirty();
  FitScrollBarsToCanvas(editor);
  editor.canvas.takeDirty();
  editor.canvas.markDirty(changedBefore);
}

}  // namespace

void CanvasViewportResize(Editor& editor, int widthTwips, int heightTwips) {
  ViewState& view = editor.shell.view;
  if (view.viewportWidth == widthTwips && view.viewportHeight == heightTwips) return;
  view.viewportWidth = widthTwips;
  view.viewportHeight = heightTwips;
  ++view.revision;
  RefitScrollBarsToView(editor);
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
    RefitScrollBarsToView(editor);
    const double after = view.zoom().factor();
    HorizontalScrollChange(editor, ClampToBar(shell.horizontalScroll, (canvasX * after - viewX) * TwipsPerPixel));
    VerticalScrollChange(editor, ClampToBar(shell.verticalScroll, (canvasY * after - viewY) * TwipsPerPixel));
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

namespace {

Rect TileRect(const Reduction& r, int tile) {
  const int t = Reduction::Tile;
  return Rect{tile % r.tilesAcross * t, tile / r.tilesAcross * t, t, t}.intersected(r.pixels.bounds());
}

// The tiles of r that meet `area` of the reduced picture, as [first, last] columns and rows.
template <class Each>
void ForTilesMeeting(const Reduction& r, Rect area, Each each) {
  area = area.intersected(r.pixels.bounds());
  if (area.empty()) return;
  const int t = Reduction::Tile;
  for (int ty = area.y / t; ty <= (area.bottom() - 1) / t; ++ty)
    for (int tx = area.x / t; tx <= (area.right() - 1) / t; ++tx) each(ty * r.tilesAcross + tx);
}

// The canvas pixels of a rectangle of the reduced picture, and back (every block that meets it).
Rect CanvasOf(const Reduction& r, Rect reduced) {
  return {reduced.x * r.factor, reduced.y * r.factor, reduced.w * r.factor, reduced.h * r.factor};
}
Rect ReducedOf(const Reduction& r, Rect canvas) {
  if (canvas.empty()) return {};
  const int f = r.factor;
  const int x = canvas.x / f, y = canvas.y / f;
  return {x, y, (canvas.right() - 1) / f - x + 1, (canvas.bottom() - 1) / f - y + 1};
}

void MarkStale(Reduction& r, Rect canvasArea) {
  ForTilesMeeting(r, ReducedOf(r, canvasArea), [&r](int tile) {
    if (r.stale[static_cast<std::size_t>(tile)]) return;
    r.stale[static_cast<std::size_t>(tile)] = true;
    ++r.staleCount;
  });
}

void ReduceTile(const Surface& canvas, Reduction& r, int tile) {
  if (!r.stale[static_cast<std::size_t>(tile)]) return;
  AverageBlocks(canvas, r.factor, CanvasOf(r, TileRect(r, tile)), r.pixels);
  r.stale[static_cast<std::size_t>(tile)] = false;
  --r.staleCount;
}

Reduction FreshReduction(const Surface& canvas, int factor) {
  Reduction r;
  r.factor = factor;
  r.pixels = Surface::Unfilled(ReducedLength(canvas.width(), factor), ReducedLength(canvas.height(), factor));
  const int t = Reduction::Tile;
  r.tilesAcross = (r.pixels.width() + t - 1) / t;
  r.staleCount = r.tilesAcross * ((r.pixels.height() + t - 1) / t);
  r.stale.assign(static_cast<std::size_t>(r.staleCount), true);
  return r;
}

bool Fits(const Reduction& r, const Surface& canvas) {
  return r.pixels.width() == ReducedLength(canvas.width(), r.factor) &&
         r.pixels.height() == ReducedLength(canvas.height(), r.factor);
}

// The reduced picture of the current factor, from the kept ones when it was
// shown before (the current one is kept in turn); a canvas of a new size
// drops them all.
void ChooseReduction(ViewState& view, const Surface& canvas, int factor) {
  std::vector<Reduction>& kept = view.keptReductions;
  if (!view.reduced.pixels.empty()) kept.push_back(std::move(view.reduced));
  view.reduced = Reduction{};
  std::erase_if(kept, [&canvas](const Reduction& r) { return !Fits(r, canvas); });
  if (factor == 1) return;
  auto it = std::find_if(kept.begin(), kept.end(), [factor](const Reduction& r) { return r.factor == factor; });
  if (it == kept.end()) {
    view.reduced = FreshReduction(canvas, factor);
  } else {
    view.reduced = std::move(*it);
    kept.erase(it);
  }
}

// The part of the reduced picture the view shows (view pixels).
Rect ShownReducedArea(const Editor& editor) {
  auto pixels = [](double twips) { return static_cast<int>(std::floor(twips / TwipsPerPixel)); };
  return {pixels(-editor.shell.canvasLeft), pixels(-editor.shell.canvasTop), pixels(ViewWidthTwips(editor)) + 2,
          pixels(ViewHeightTwips(editor)) + 2};
}

}  // namespace

Rect UpdateReducedPicture(Editor& editor, Rect changed) {
  ViewState& view = editor.shell.view;
  const ZoomLevel zoom = view.zoom();
  const Surface& canvas = editor.canvas.image();
  const int factor = zoom.reduce;
  if (view.reduced.factor != factor || (factor > 1 && !Fits(view.reduced, canvas)))
    ChooseReduction(view, canvas, factor);
  changed = changed.intersected(canvas.bounds());
  if (changed.empty()) return {};
  for (Reduction& r : view.keptReductions) MarkStale(r, changed);
  if (factor > 1) {
    // What the view shows of the change is reduced now, exactly; a tile the
    // change meets outside the view waits until it is shown.
    Reduction& r = view.reduced;
    const Rect shownCanvas = CanvasOf(r, ShownReducedArea(editor));
    const Rect now = changed.intersected(shownCanvas);
    if (now != changed) {
      ForTilesMeeting(r, ReducedOf(r, changed), [&](int tile) {
        const Rect tileCanvas = CanvasOf(r, TileRect(r, tile));
        if (tileCanvas.intersected(shownCanvas) != tileCanvas.intersected(canvas.bounds()) &&
            !r.stale[static_cast<std::size_t>(tile)]) {
          r.stale[static_cast<std::size_t>(tile)] = true;
          ++r.staleCount;
        }
      });
    }
    // A stale tile is reduced whole; the others only where the change is.
    bool upToDateTileMet = false;
    ForTilesMeeting(r, ReducedOf(r, now), [&](int tile) {
      if (r.stale[static_cast<std::size_t>(tile)])
        ReduceTile(canvas, r, tile);
      else
        upToDateTileMet = true;
    });
    if (upToDateTileMet) AverageBlocks(canvas, factor, now, r.pixels);
  }
  return ShownRect(zoom, changed);
}

void ReduceShown(Editor& editor, Rect shown) {
  Reduction& r = editor.shell.view.reduced;
  if (r.factor == 1 || r.staleCount == 0) return;
  shown = shown.intersected(r.pixels.bounds());
  if (shown.empty()) return;
  const Surface& canvas = std::as_const(editor.canvas).image();
  // Each run of stale tiles side by side in a row of tiles is reduced at
  // once, so the canvas is read in long rows, as the memory streams it best.
  const int t = Reduction::Tile;
  for (int ty = shown.y / t; ty <= (shown.bottom() - 1) / t; ++ty) {
    const int last = (shown.right() - 1) / t;
    for (int tx = shown.x / t; tx <= last;) {
      auto stale = [&](int column) { return r.stale[static_cast<std::size_t>(ty) * r.tilesAcross + column]; };
      if (!stale(tx)) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end <= last && stale(end)) {
        r.stale[static_cast<std::size_t>(ty) * r.tilesAcross + end] = false;
        --r.staleCount;
        ++end;
      }
      const Rect run = Rect{tx * t, ty * t, (end - tx) * t, t}.intersected(r.pixels.bounds());
      AverageBlocks(canvas, r.factor, CanvasOf(r, run), r.pixels);
      tx = end;
    }
  }
}

void RegisterViewCommands(Commands& commands) {
  commands.add(Command::ZoomIn, ZoomIn);
  commands.add(Command::ZoomOut, ZoomOut);
  commands.add(Command::ActualSize, ZoomActualSize);
  commands.add(Command::FitWholePicture, ZoomFitPicture);
}

}  // namespace ink
