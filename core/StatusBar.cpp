// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StatusBar.h"

#include <utility>

#include "core/Editor.h"
#include "core/Rulers.h"

namespace ink {

// Carries the two button colours into the swatches and the text frame, and keeps the edit commands
// and ruler markers current. A panel click changes the colours first, then repaints both swatches
// from them. The timer tick works separately, reading the selection frame and the clipboard afresh
// each time.
void RefreshColourPanels(Editor& editor) {
  editor.shell.leftColourSwatch.BackColor = editor.colours.left;
  editor.shell.leftColourSwatch.Cls();
  editor.shell.rightColourSwatch.BackColor = editor.colours.right;
  editor.shell.rightColourSwatch.Cls();
}

ColourValue ColourDialogColour(Editor& editor) {
  if (std::optional<ColourValue> chosen = editor.platform.chooseColour()) editor.shell.lastDialogColour = *chosen;
  return editor.shell.lastDialogColour;
}

void StatusPanelClick(Editor& editor, int panel) {
  ButtonColours& colours = editor.colours;
  switch (panel) {
    case PanelSwap: std::swap(colours.left, colours.right); break;
    case PanelLeftColour: colours.left = ColourDialogColour(editor); break;
    case PanelRightColour: colours.right = ColourDialogColour(editor); break;
    default: break;
  }
  // Runs for every panel number; one without a case just repaints the same colours.
  RefreshColourPanels(editor);
  // The frame follows the left colour, so a swap recolours it too.
  editor.overlays.textFrame.colour = colours.left;
}

namespace {
// Writes an item's state only when it differs, so an idle tick changes nothing.
void SetEnabled(Editor& editor, Command item, bool enabled) {
  if (editor.menu.get(item).enabled != enabled) editor.menu[item].enabled = enabled;
}
}  // namespace

void TimerTick(Editor& editor) {
  // Cut and Copy depend on the frame being visible, Paste only on the clipboard.
  bool selection = editor.overlays.selectionFrame.visible;
  SetEnabled(editor, Command::Cut, selection);
  SetEnabled(editor, Command::Copy, selection);
  SetEnabled(editor, Command::Paste, editor.platform.clipboardHasImage());
  MoveRulerMarkers(editor);
}

}  // namespace ink
