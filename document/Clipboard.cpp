#include "document/Clipboard.h"

#include <optional>
#include <string>

#include "core/Commands.h"
#include "core/Editor.h"
#include "document/Canvas.h"
#include "document/PictureNames.h"
#include "document/Undo.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

int WholePixel(double v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace

void CopySelection(Editor& editor, int cutFlag) {
  const BoxOverlay& frame = editor.overlays.CopyBox;
  const int left = WholePixel(frame.left), top = WholePixel(frame.top);
  const int width = WholePixel(frame.width), height = WholePixel(frame.height);
  Surface& clip = editor.document.ClipDataPic;
  clip = Surface();
  // A frame narrower than a pixel holds no picture: nothing to copy or cut.
  if (width >= 1 && height >= 1) {
    clip = Surface(width, height, White);
    BitBlt(clip, 0, 0, width, height, editor.MainPic.image(), left, top, SRCCOPY);
    if (cutFlag == 1) {
      TakeUndoSnapshot(editor);
      editor.MainPic.Line(LineFirstPoint | LineColour | LineFilled, frame.left, frame.top,
                          frame.left + frame.width - 1, frame.top + frame.height - 1,
                          editor.shared.RightButtonColour);
    }
  }
  editor.overlays.CopyBox.visible = false;
  if (!clip.empty()) editor.platform.setClipboardImage(clip);
}

void PastePicture(Editor& editor) {
  editor.setSelectedToolName("Paste");
  PictureOverlay& paste = editor.overlays.PasteBox;
  // Text or nothing on the clipboard leaves the box empty; its drop then paints nothing.
  paste.picture = editor.platform.clipboardImage().value_or(Surface());
  paste.width = paste.picture.width();
  paste.height = paste.picture.height();
}

void CaptureScreen(Editor& editor) {
  // The platform minimises the main window around the grab and then shows it
  // maximised with the focus.
  std::optional<Surface> shot = editor.platform.grabScreen();
  if (!shot || shot->empty()) {
    editor.platform.messageBox("The screen could not be captured", "Error", MessageButtons::Ok,
                               MessageIcon::Error);
    return;
  }
  editor.platform.setClipboardImage(*shot);
  // The canvas takes the clipboard's picture, and its size.
  editor.MainPic.setPicture(editor.platform.clipboardImage().value_or(*shot));

  editor.shared.CurrentFileName = CapturedPictureName;
  editor.panels[PanelFileName] = editor.shared.CurrentFileName;
  editor.panels[PanelSize] =
      std::to_string(editor.MainPic.width() - 4) + "," + std::to_string(editor.MainPic.height() - 4);
  // A screen beyond the canvas limit is refused here, leaving a blank canvas.
  FitScrollBarsToCanvas(editor);
  FillUndoBoxes(editor);
}

void RegisterClipboardCommands(Commands& commands) {
  commands.add("CutPic", [](Editor& editor) { CopySelection(editor, 1); });
  commands.add("CopyPic", [](Editor& editor) { CopySelection(editor, 0); });
  commands.add("PastePic", PastePicture);
  commands.add("CapScre", CaptureScreen);
}

}  // namespace ink
