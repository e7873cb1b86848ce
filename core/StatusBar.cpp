#include "core/StatusBar.h"

#include <utility>

#include "core/Editor.h"
#include "core/Rulers.h"

namespace ink {

void RefreshColourPanels(Editor& editor) {
  editor.shell.leftColourSwatch.BackColor = editor.shared.LeftButtonColour;
  editor.shell.leftColourSwatch.Cls();
  editor.shell.rightColourSwatch.BackColor = editor.shared.RightButtonColour;
  editor.shell.rightColourSwatch.Cls();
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
  editor.overlays.textFrame.colour = shared.LeftButtonColour;
}

void TimerTick(Editor& editor) {
  bool selection = editor.overlays.selectionFrame.visible;
  editor.menu[Command::Cut].enabled = selection;
  editor.menu[Command::Copy].enabled = selection;
  editor.menu[Command::Paste].enabled = editor.platform.clipboardHasImage();
  MoveRulerMarkers(editor);
}

}  // namespace ink
