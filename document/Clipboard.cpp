// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Clipboard.h"

#include <optional>
#include <string>

#include "core/Commands.h"
#include "core/Editor.h"
#include "document/UnsavedChanges.h"
#include "document/Canvas.h"
#include "document/PictureNames.h"
#include "document/Undo.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

int WholePixel(double v) { return static_cast<int>(RoundHalfEven(v)); }

constexpr const char* SilentClipboardText = "The clipboard could not be read: the program holding it does not answer";

}  // namespace

void CopySelection(Editor& editor, int cutFlag) {
  const BoxOverlay& frame = editor.overlays.selectionFrame;
  const int left = WholePixel(frame.left), top = WholePixel(frame.top);
  const int width = WholePixel(frame.width), height = WholePixel(frame.height);
  Surface& clip = editor.document.clipboardPicture;
  clip = Surface();
  // A frame narrower than a pixel holds no picture: nothing to copy or cut.
  if (width >= 1 && height >= 1) {
    clip = Surface(width, height, White);
    BitBlt(clip, 0, 0, width, height, editor.canvas.image(), left, top, SRCCOPY);
    if (cutFlag == 1) {
      TakeUndoSnapshot(editor);
      editor.canvas.Line(LineFirstPoint | LineColour | LineFilled, frame.left, frame.top, frame.left + frame.width - 1,
                         frame.top + frame.height - 1, editor.colours.right);
    }
  }
  editor.overlays.selectionFrame.visible = false;
  if (!clip.empty()) editor.platform.setClipboardImage(clip);
}

void PastePicture(Editor& editor) {
  std::optional<Surface> picture = editor.platform.clipboardImage();
  if (!picture && editor.platform.clipboardOwnerSilent()) {
    editor.platform.messageBox(SilentClipboardText, "Error", MessageButtons::Ok, MessageIcon::Error);
    return;
  }
  editor.selectTool(Tool::Paste);
  PictureOverlay& paste = editor.overlays.pastedPicture;
  // Text or nothing on the clipboard leaves the box empty; its drop then paints nothing.
  paste.picture = std::move(picture).value_or(Surface());
  paste.width = paste.picture.width();
  paste.height = paste.picture.height();
}

void CaptureScreen(Editor& editor) {
  // Asked before the window goes out of the way, so the question is not in the shot.
  if (!MayDiscardChanges(editor, Leaving::ForAnotherPicture)) return;
  // The platform minimises the main window around the grab and then shows it
  // maximised with the focus.
  std::optional<Surface> shot = editor.platform.grabScreen();
  if (!shot || shot->empty()) {
    const std::string why = editor.platform.screenGrabFailure();
    editor.platform.messageBox("The screen could not be captured" + (why.empty() ? "" : ": " + why), "Error",
                               MessageButtons::Ok, MessageIcon::Error);
    return;
  }
  editor.platform.setClipboardImage(*shot);
  // The canvas takes the clipboard's picture, and its size.
  editor.canvas.setPicture(editor.platform.clipboardImage().value_or(*shot));

  editor.panels[PanelFileName] = CapturedPictureName;
  editor.panels[PanelSize] =
      std::to_string(editor.canvas.width() - 4) + "," + std::to_string(editor.canvas.height() - 4);
  // A screen beyond the canvas limit is refused here, leaving a blank canvas.
  FitScrollBarsToCanvas(editor);
  ResetHistory(editor);
}

void RegisterClipboardCommands(Commands& commands) {
  commands.add(Command::Cut, [](Editor& editor) { CopySelection(editor, 1); });
  commands.add(Command::Copy, [](Editor& editor) { CopySelection(editor, 0); });
  commands.add(Command::Paste, PastePicture);
  commands.add(Command::CaptureScreen, CaptureScreen);
}

}  // namespace ink
