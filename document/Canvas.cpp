#include "document/Canvas.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/Editor.h"
#include "core/Layout.h"
#include "core/StatusBar.h"
#include "document/Undo.h"
#include "surface/Numbers.h"
#include "tools/Toolbox.h"

namespace ink {

namespace {

int CanvasWidthTwips(const Editor& editor) { return editor.MainPic.width() * static_cast<int>(TwipsPerPixel); }
int CanvasHeightTwips(const Editor& editor) { return editor.MainPic.height() * static_cast<int>(TwipsPerPixel); }

// The largest size New accepts: the canvas (size + 4) must stay within the twip limit.
constexpr int MaxNewPictureSide = layout::CanvasTwipsLimit / static_cast<int>(TwipsPerPixel) - 4;  // 2180

void ClearCanvas(Editor& editor) {
  editor.MainPic.clearPicture();
  editor.MainPic.Cls();
}

void HideScrollBar(ScrollBarState& bar, int& canvasOffset) {
  bar.enabled = false;
  bar.visible = false;
  // A hidden bar cannot bring a shifted canvas back, so the canvas returns to the edge.
  bar.value = 0;
  canvasOffset = 0;
}

// The typed size of a new picture: nullopt on Cancel, an empty answer, or a refused one.
std::optional<int> AskPictureSide(Editor& editor, const std::string& prompt, const std::string& title,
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
  long long value = text.size() > 9 ? MaxNewPictureSide + 1LL : (text.empty() ? 0 : std::stoll(text));
  if (value < 1) {
    editor.platform.messageBox("The " + side + " must be a whole number of pixels, " + range + ".", "Error",
                               MessageButtons::Ok, MessageIcon::Warning);
    return std::nullopt;
  }
  if (value > MaxNewPictureSide) {
    editor.platform.messageBox("The Picture is too large to load. A new picture may be " + range +
                                   " pixels wide and high.",
                               "Memory Error", MessageButtons::Ok, MessageIcon::Error);
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

int LargestCanvasSide() { return layout::CanvasTwipsLimit / static_cast<int>(TwipsPerPixel); }

void ResetPicture(Editor& editor, int mode) {
  if (mode != 1 && mode != 2) {
    if (editor.platform.messageBox("Are You Sure", "User Reminder", MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
      return;
  }
  if (mode != 2) {
    ClearCanvas(editor);
    int width = editor.MainPic.width();
    // Only the height is reset; a width that broke the limit comes back to the design width.
    if (CanvasWidthTwips(editor) > layout::CanvasTwipsLimit || width < 1)
      width = layout::MainPicDesignWidth / static_cast<int>(TwipsPerPixel);
    editor.MainPic.resize(width, layout::ResetCanvasHeightPixels);
  }
  FitScrollBarsToCanvas(editor);

  editor.shared.CurrentFileName = "Untitled.BMP";
  editor.panels[PanelFileName] = editor.shared.CurrentFileName;
  editor.panels[PanelSize] =
      std::to_string(editor.MainPic.width() - 4) + "," + std::to_string(editor.MainPic.height() - 4);

  editor.shared.LeftButtonColour = Black;
  editor.shared.RightButtonColour = White;
  RefreshColourPanels(editor);

  // The line-width sample and the canvas's pen follow the slider.
  ApplyLineWidth(editor);
  FillUndoBoxes(editor);
}

void FitScrollBars(Editor& editor, double width, double height) {
  if (width > layout::CanvasTwipsLimit || height > layout::CanvasTwipsLimit) {
    editor.platform.messageBox("The Picture is too large to load", "Memory Error", MessageButtons::Ok,
                               MessageIcon::Error);
    ResetPicture(editor, 1);
    return;
  }
  ShellState& shell = editor.shell;
  double viewWidth = layout::PicYScrollLeft;
  double viewHeight = layout::PicXScrollTop;
  if (width < viewWidth) viewWidth = width;

  for (ScrollBarState* bar : {&shell.PicXScroll, &shell.PicYScroll}) {
    bar->enabled = true;
    bar->visible = true;
  }

  bool verticalInUse = height > viewHeight;
  if (verticalInUse) {
    shell.PicYScroll.max = ToInt16(height - viewHeight);
    if (shell.PicYScroll.value > shell.PicYScroll.max) PicYScrollChange(editor, shell.PicYScroll.max);
  } else {
    HideScrollBar(shell.PicYScroll, shell.canvasTop);
  }
  if (!verticalInUse) viewWidth += 280;

  if (width > viewWidth) {
    shell.PicXScroll.max = ToInt16(width - viewWidth);
    if (shell.PicXScroll.value > shell.PicXScroll.max) PicXScrollChange(editor, shell.PicXScroll.max);
  } else {
    HideScrollBar(shell.PicXScroll, shell.canvasLeft);
  }

  shell.PicXScroll.largeChange = ToInt16(viewWidth / 25);
  shell.PicXScroll.smallChange = ToInt16(viewWidth / 100);
  shell.PicYScroll.largeChange = ToInt16(viewHeight / 25);
  shell.PicYScroll.smallChange = ToInt16(viewHeight / 10);
  editor.MainPic.markAllDirty();
}

void FitScrollBarsToCanvas(Editor& editor) {
  FitScrollBars(editor, CanvasWidthTwips(editor), CanvasHeightTwips(editor));
}

void NewImg(Editor& editor) {
  std::optional<int> width = AskPictureSide(editor, "Enter Picture Width", "Width (Pixels)", "640", "width");
  if (!width) return;
  std::optional<int> height = AskPictureSide(editor, "Enter Picture Height", "Height (Pixels)", "400", "height");
  if (!height) return;
  ClearCanvas(editor);
  editor.MainPic.resize(*width + 4, *height + 4);
  ResetPicture(editor, 2);
}

void PicXScrollChange(Editor& editor, int value) {
  editor.shell.PicXScroll.value = value;
  editor.shell.canvasLeft = -value;
}

void PicYScrollChange(Editor& editor, int value) {
  editor.shell.PicYScroll.value = value;
  editor.shell.canvasTop = -value;
}

}  // namespace ink
