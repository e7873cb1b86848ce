#pragma once
// The "&Twain" submenu's commands, over whatever scanner layer editor.scanner holds.
namespace ink {

class Editor;

void SelectSource(Editor& editor);  // SelSrc
void AcquireImage(Editor& editor);  // AquImge
// Whether the "&Twain" submenu may be enabled.
bool ScanningAvailable(Editor& editor);

}  // namespace ink
