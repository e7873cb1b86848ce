// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/OnSelection.h"

#include <algorithm>
#include <iterator>

#include "core/Editor.h"
#include "document/Undo.h"
#include "surface/Gdi.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

constexpr Command WholePictureOnly[] = {Command::Rotate, Command::Wave, Command::Lighting,
                                        // a window whose Done recolours the picture later
                                        Command::ReplaceColour};

// The frame's pixels on the picture, rounded as Cut and Copy round them.
Rect FramedPart(const Editor& editor) {
  const BoxOverlay& f = editor.overlays.selectionFrame;
  auto whole = [](double v) {
    return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), -1000000000LL, 1000000000LL));
  };
  return Rect{whole(f.left), whole(f.top), whole(f.width), whole(f.height)}.intersected(editor.canvas.image().bounds());
}

bool SamePixels(const Surface& a, const Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  if (a.sharesPixelsWith(b)) return true;
  for (int y = 0; y < a.height(); ++y)
    if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y))) return false;
  return true;
}

// The command runs on a picture of the framed part alone, its own snapshot
// left out; when it changed something the whole picture takes one undo step
// and the changed part goes back in its place.
void RunOnFramedPart(Editor& editor, Rect part, void (*run)(Editor&)) {
  PictureBox& canvas = editor.canvas;
  const Surface whole = canvas.image();
  const Surface assigned = canvas.picture();
  Surface framed(part.w, part.h, White);
  BitBlt(framed, 0, 0, part.w, part.h, whole, part.x, part.y, SRCCOPY);

  const bool keepHistory = editor.document.keepHistory;
  editor.document.keepHistory = false;
  canvas.setImage(framed);
  run(editor);
  editor.document.keepHistory = keepHistory;
  const Surface result = canvas.image();
  const bool pictureAssigned = !canvas.picture().sharesPixelsWith(assigned) && !canvas.picture().empty();

  if (pictureAssigned) canvas.setPicture(assigned);  // as it was: Undo must not see the part
  canvas.setImage(whole);
  if (SamePixels(result, framed)) return;  // asked and cancelled, or nothing to change

  TakeUndoSnapshot(editor);
  Surface composed = whole;
  BitBlt(composed, part.x, part.y, std::min(part.w, result.width()), std::min(part.h, result.height()), result, 0, 0,
         SRCCOPY);
  canvas.setImage(composed);
  if (pictureAssigned) canvas.setPicture(composed);
  canvas.markDirty(part);
}

}  // namespace

bool WorksOnSelection(Command command) {
  return std::find(std::begin(WholePictureOnly), std::end(WholePictureOnly), command) == std::end(WholePictureOnly);
}

void RunOperation(Editor& editor, Command command, void (*run)(Editor&)) {
  if (editor.preferences.filtersOnSelection && editor.overlays.selectionFrame.visible && WorksOnSelection(command)) {
    const Rect part = FramedPart(editor);
    if (!part.empty()) {
      RunOnFramedPart(editor, part, run);
      return;
    }
  }
  run(editor);
}

}  // namespace ink
