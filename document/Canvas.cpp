// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Canvas.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/Editor.h"
#include "core/Layout.h"
#include "core/StatusBar.h"
#include "document/PictureNames.h"
#include "document/Undo.h"
#include "document/UnsavedChanges.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

int CanvasWidthTwips(const Editor& editor) { return editor.canvas.width() * static_cast<int>(TwipsPerPixel); }
int CanvasHeightTwips(const Editor& editor) { return editor.canvas.height() * static_cast<int>(TwipsPerPixel); }

// The largest size New accepts: the canvas (size + 4) must stay within the twip limit.
constexpr int MaxNewPictureSide = layout::CanvasTwipsLimit / static_cast<int>(TwipsPerPixel) - 4;  // 2180

// A scroll bar's range or step, rounded halves to even. Within the canvas
// limit at 100 % it fits 16 bits; an enlarged view needs more.
int ScrollRange(double twips) {
  return static_cast<int>(std::clamp<long long>(RoundHalfEven(twips), -32768, 0x3FFFFFFF));
}

// A length of the canvas in twips as the view shows it at the zoom.
double ShownTwips(ZoomLevel zoom, double canvasTwips) {
  if (zoom.actualSize()) return canvasTwips;
  return ShownLength(zoom, static_cast<int>(RoundHalfEven(canvasTwips / TwipsPerPixel))) * TwipsPerPixel;
}

void ClearCanvas(Editor& editor) {
  editor.canvas.clearPicture();
  editor.canvas.Cls();
}

void HideScrollBar(ScrollBarState& bar, int& canvasOffset) {
  bar.enabled = false;
  bar.visible = false;
  // A hidden bar cannot bring a shifted canvas back, so the canvas returns to the edge.
  bar.value = 0;
  canvasOffset = 0;
}

// The typed size of a new picture: nullopt on Cancel, an empty answer, or one
// that is no size at all. A size over the limit is taken (capped far beyond
// it): the canvas limit refuses it once both sides are known.
std::optional<long long> AskPictureSide(Editor& editor, const std::string& prompt, const std::string& title,
                                        const std::string& defaultText, const std::string& side) {
  std::optional<std::string> answer = editor.platform.inputBox(prompt, title, defaultText);
  if (!answer || answer->empty()) return std::nullopt;
  std::string text = *answer;
  auto first = text.find_first_not_of(" \t");
  auto last = text.find_last_not_of(" \t");
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const std::string range = "from 1 to " + std::to_string(MaxNewPictureSide);
  if (!digits) {
    editor.platform.messageBox("The " + side + " must be a whole number of pixels, " + range + ".", "Error",
                               MessageButtons::Ok, MessageIcon::Warning);
    return std::nullopt;
  }
  text.erase(0, std::min(text.find_first_not_of('0'), text.size()));
  long long value = text.size() > 9 ? 1000000000LL : (text.empty() ? 0 : std::stoll(text));
  if (value < 1) {
    editor.platform.messageBox("The " + side + " must be a whole number of pixels, " + range + ".", "Error",
                               MessageButtons::Ok, MessageIcon::Warning);
    return std::nullopt;
  }
  return value;
}

}  // namespace

int LargestCanvasSide() { return layout::CanvasTwipsLimit / static_cast<int>(TwipsPerPixel); }

void ResetPicture(Editor& editor, ResetMode mode) {
  if (mode == ResetMode::AskFirst) {
    if (editor.platform.messageBox("Are You Sure", "User Reminder", MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
      return;
    if (!MayDiscardChanges(editor, Leaving::ForAnotherPicture)) return;
  }
  if (mode != ResetMode::KeepCanvas) {
    ClearCanvas(editor);
    int width = editor.canvas.width();
    // Only the height is reset; a width that broke the limit comes back to the design width.
    if (CanvasWidthTwips(editor) > layout::CanvasTwipsLimit || width < 1)
      width = layout::CanvasDesignWidth / static_cast<int>(TwipsPerPixel);
    editor.canvas.resize(width, layout::ResetCanvasHeightPixels);
  }
  FitScrollBarsToCanvas(editor);

  editor.panels[PanelFileName] = UntitledPictureName;
  editor.panels[PanelSize] =
      std::to_string(editor.canvas.width() - 4) + "," + std::to_string(editor.canvas.height() - 4);

  editor.colours.left = Black;
  editor.colours.right = White;
  RefreshColourPanels(editor);

  // The line-width sample and the canvas's pen follow the slider.
  ApplyLineWidth(editor);
  ResetHistory(editor);
}

void ApplyLineWidth(Editor& editor) {
  PictureBox& sample = editor.tools.lineWidthSample;
  int width = editor.tools.lineWidth;
  sample.Cls();
  sample.DrawWidth = width;
  double middle = sample.ScaleHeight() / 2;
  sample.Line(LineFirstPoint | LineColour, 0, middle, 7000, middle, Black);
  editor.canvas.DrawWidth = width;
}

void FitScrollBars(Editor& editor, double width, double height) {
  if (width > layout::CanvasTwipsLimit || height > layout::CanvasTwipsLimit) {
    editor.platform.messageBox("The Picture is too large to load", "Memory Error", MessageButtons::Ok,
                               MessageIcon::Error);
    ResetPicture(editor, ResetMode::WithoutAsking);
    return;
  }
  ShellState& shell = editor.shell;
  // The canvas as shown: its size at the view's zoom.
  width = ShownTwips(shell.view.zoom(), width);
  height = ShownTwips(shell.view.zoom(), height);
  // canvasViewport follows the window; its bars lie along its right and bottom edges.
  double viewWidth = shell.view.viewportWidth - layout::ScrollBarThickness;
  double viewHeight = shell.view.viewportHeight - layout::ScrollBarThickness;
  if (width < viewWidth) viewWidth = width;

  for (ScrollBarState* bar : {&shell.horizontalScroll, &shell.verticalScroll}) {
    bar->enabled = true;
    bar->visible = true;
  }

  bool verticalInUse = height > viewHeight;
  if (verticalInUse) {
    shell.verticalScroll.max = ScrollRange(height - viewHeight);
    if (shell.verticalScroll.value > shell.verticalScroll.max) VerticalScrollChange(editor, shell.verticalScroll.max);
  } else {
    HideScrollBar(shell.verticalScroll, shell.canvasTop);
  }
  if (!verticalInUse) viewWidth += 280;

  if (width > viewWidth) {
    shell.horizontalScroll.max = ScrollRange(width - viewWidth);
    if (shell.horizontalScroll.value > shell.horizontalScroll.max)
      HorizontalScrollChange(editor, shell.horizontalScroll.max);
  } else {
    HideScrollBar(shell.horizontalScroll, shell.canvasLeft);
  }

  shell.horizontalScroll.largeChange = ScrollRange(viewWidth / 25);
  shell.horizontalScroll.smallChange = ScrollRange(viewWidth / 100);
  shell.verticalScroll.largeChange = ScrollRange(viewHeight / 25);
  shell.verticalScroll.smallChange = ScrollRange(viewHeight / 10);
  editor.canvas.markAllDirty();
}

void FitScrollBarsToCanvas(Editor& editor) {
  FitScrollBars(editor, CanvasWidthTwips(editor), CanvasHeightTwips(editor));
}

void NewPicture(Editor& editor) {
  if (!MayDiscardChanges(editor, Leaving::ForAnotherPicture)) return;
  std::optional<long long> width = AskPictureSide(editor, "Enter Picture Width", "Width (Pixels)", "640", "width");
  if (!width) return;
  std::optional<long long> height = AskPictureSide(editor, "Enter Picture Height", "Height (Pixels)", "400", "height");
  if (!height) return;
  ClearCanvas(editor);
  const long long canvasWidth = *width + 4, canvasHeight = *height + 4;
  if (canvasWidth > LargestCanvasSide() || canvasHeight > LargestCanvasSide()) {
    // Too large: refused as any picture over the limit is, with a blank canvas
    // in its place, as wide as asked where that width fits. The canvas is never
    // made at the size refused.
    const int kept = canvasWidth <= LargestCanvasSide() ? static_cast<int>(canvasWidth)
                                                        : layout::CanvasDesignWidth / static_cast<int>(TwipsPerPixel);
    editor.canvas.resize(kept, layout::ResetCanvasHeightPixels);
    FitScrollBars(editor, static_cast<double>(canvasWidth) * TwipsPerPixel,
                  static_cast<double>(canvasHeight) * TwipsPerPixel);
    return;
  }
  editor.canvas.resize(static_cast<int>(canvasWidth), static_cast<int>(canvasHeight));
  ResetPicture(editor, ResetMode::KeepCanvas);
}

void HorizontalScrollChange(Editor& editor, int value) {
  editor.shell.horizontalScroll.value = value;
  editor.shell.canvasLeft = -value;
}

void VerticalScrollChange(Editor& editor, int value) {
  editor.shell.verticalScroll.value = value;
  editor.shell.canvasTop = -value;
}

}  // namespace ink
