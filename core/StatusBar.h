#pragma once
// The status bar's colour panels, panel clicks and the 50 ms timer.
namespace ink {

class Editor;

void RefreshColourPanels(Editor& editor);
void StatusPanelClick(Editor& editor, int panel);
void TimerTick(Editor& editor);

}  // namespace ink
