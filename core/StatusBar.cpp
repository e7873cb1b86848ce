#include "core/StatusBar.h"

#include <utility>

#include "core/Editor.h"
#include "core/Rulers.h"

namespace ink {

void RefreshColourPanels(Editor& editor) {
  editor.shell.LBPIC.BackColor = editor.shared.LeftButtonColour;
  editor.shell.LBPIC.Cls();
  editor.shell.RBPIC.BackColor = editor.shared.RightButtonColour;
  editor.shell.RBPIC.Cls();
}

ColourValue ColourDialogColour(Editor& editor) {
  if (std::optional<ColourValue> chosen = editor.platform.chooseColour()) editor.shell.lastDialogColour = *chosen;
  return editor.shell.lastDialogColour;
}

void StatusPanelClick(Editor& editor, int panel) {
  Module1& shared = editor.shared;
  switch (panel) {
    case PanelSwap: std::swap(shared.LeftButtonColour, shared.RightButtonColour); break;
    case PanelLeftColour: shared.LeftButtonColour = ColourDialogColour(editor); break;
    case PanelRightColour: shared.RightButtonColour = ColourDialogColour(editor); break;
    default: break;
  }
  RefreshColourPanels(editor);
  editor.overlays.TextPic.colour = shared.LeftButtonColour;
}

namespace {
// Writes an item's state only when it differs, so an idle tick changes nothing.
void SetEnabled(Editor& editor, const char* item, bool enabled) {
  if (editor.menu.get(item).enabled != enabled) editor.menu[item].enabled = enabled;
}
}  // namespace

void TimerTick(Editor& editor) {
  bool selection = editor.overlays.CopyBox.visible;
  SetEnabled(editor, "CutPic", selection);
  SetEnabled(editor, "CopyPic", selection);
  SetEnabled(editor, "PastePic", editor.platform.clipboardHasImage());
  MoveRulerMarkers(editor);
}

}  // namespace ink
